/*
 * Checks the character table of a game and the cells drawn from it, and returns what is wrong or
 * worth knowing as a flat list of findings. The row checks need the table alone: the form and
 * order of its keys, the codes of the build's walk without a row, the values, and the
 * name-character area. The glyph and cell checks add a style and a painter. The folder check reads
 * the table file, runs them in turn over one search for missing glyphs and one ink scan, and sorts
 * errors before notes at the end. The texts of findings are translated, while their keys stay in
 * fixed words that later steps split and parse again.
 */
#include "glyphkiln/proofing/table_check.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "chartable/char_table.h"
#include "chartable/name_area.h"
#include "chartable/table_key.h"
#include "chartable/table_text_check.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/proofing/proofing_texts.h"
#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/cell_ink_scan.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fit_remedy.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/gbk.h"
#include "platform/session/whole_file.h"

namespace glyphkiln {

namespace {

using Kind = Finding::Kind;
using Topic = Finding::Topic;

// Passed to QString::left, so it counts UTF-16 units of the decoded text, not bytes of the row.
constexpr qsizetype kShownRowLength = 40;  // a row quoted in a finding is cut to this

QString LineOf(int row) { return ProofingTexts::tr("line %1").arg(row + 1); }
// The same as the key of a finding: fixed words in every UI language.
QString LineKey(int row) { return QStringLiteral("line %1").arg(row + 1); }
// A key or a name of the table as the user reads it.
QString KeyText(const std::string& text) { return platform::GbkToQString(text); }

// The values of a table as text, one after the other: opening the codec costs many times the
// decoding of a value, so one decoder serves every value that decodes without a fault.
class GbkValues {
public:
    // None where the bytes are not GBK text.
    std::optional<QString> Text(std::string_view bytes) {
        // Each value is a text of its own, so no state of the one before may carry over into it.
        decoder_.resetState();
        QString text = decoder_.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (decoder_.hasError()) {
            // The error stays with the decoder: the values after it get a fresh one.
            decoder_ = Decoder();
            return std::nullopt;
        }
        // A replacement character in the result counts as a fault too, even where the decoder
        // reports no error, so the caller gets no text with U+FFFD in it. The decoder itself is
        // still good here and is kept.
        if (text.contains(QChar::ReplacementCharacter)) return std::nullopt;
        return text;
    }

private:
    // Stateless, because each call hands over a whole value and not a piece that the next call
    // goes on with.
    static QStringDecoder Decoder() {
        return QStringDecoder("GBK", QStringConverter::Flag::Stateless);
    }
    QStringDecoder decoder_ = Decoder();
};

// Counts code points and not UTF-16 units: a surrogate pair counts at its high half and is passed
// over at its low half, so a character above U+FFFF adds 1 although size() gives 2 for it.
qsizetype CharacterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate()) ++count;
    return count;
}

// Gathers the findings of all row checks in one list. The table is held by reference and must
// outlive the object, and one object serves one run, because Run moves the list out.
class RowCheck {
public:
    explicit RowCheck(const chartable::CharTable& table) : table_(table) {}

    // The order of the calls is the order of the findings. Each check goes through the table anew
    // and skips unusable rows by itself, so none depends on what an earlier one accepted.
    std::vector<Finding> Run() {
        CheckKeys();
        CheckWalk();
        CheckValues();
        SummariseNameArea();
        return std::move(findings_);
    }

private:
    // Only the codes missing from the walk are added with a topic of their own; the other row
    // findings keep Topic::Table.
    void Add(Kind kind, QString keys, QString text, Topic topic = Topic::Table) {
        findings_.push_back({kind, std::move(keys), std::move(text), topic});
    }

    // One pass tests the form and order of each key and gathers the rows of the well-formed ones;
    // keys on several rows are reported after it, in the order of the map and not of the file. A
    // row without "=" or with a malformed key takes no part in the order and duplicate tests, so
    // it causes no further findings there.
    void CheckKeys() {
        std::map<std::string, std::vector<int>> rowsOfKey;
        std::optional<chartable::TableKey> previous;  // the last well-formed key, in file order
        for (int row = 0; row < table_.Count(); ++row) {
            const std::string& text = table_.Row(row);
            if (text.find('=') == std::string::npos) {
                Add(Kind::Error, LineKey(row),
                    ProofingTexts::tr("the row has no \"=\": \"%1\"")
                        .arg(platform::GbkToQString(text).left(kShownRowLength)));
                continue;
            }
            const std::string key = table_.RowName(row);
            const std::optional<chartable::TableKey> parsed = chartable::TableKey::Parse(key);
            if (!parsed) {
                Add(Kind::Error, KeyText(key),
                    ProofingTexts::tr("%1: the key is not four upper-case hexadecimal digits")
                        .arg(LineOf(row)));
                continue;
            }
            rowsOfKey[key].push_back(row);
            // Strictly less, because an equal key is not out of order: it is a duplicate and is
            // reported below.
            if (previous && *parsed < *previous)
                Add(Kind::Error, KeyText(key),
                    ProofingTexts::tr("%1: out of ascending order, after %2")
                        .arg(LineOf(row), KeyText(previous->Text())));
            // Moves on after a fault as well, so a row is compared with the well-formed key just
            // before it and not with the highest so far. The keys C003, C001, C002 give one
            // finding, at C001, and none at C002.
            previous = parsed;
        }
        for (const auto& [key, rows] : rowsOfKey) {
            if (rows.size() < 2) continue;
            QStringList lines;
            // The rows were gathered in file order, so the first line listed is the one the build
            // uses.
            for (int row : rows) lines.append(QString::number(row + 1));
            Add(Kind::Error, KeyText(key),
                ProofingTexts::tr("the key stands on %1 lines: %2; the build uses the first")
                    .arg(rows.size())
                    .arg(lines.join(u", ")));
        }
    }

    // The codes the build walks and reports as "Wrong:", found as its walk finds them: from C000 to
    // the last row's key, every code but the skip slots without a row.
    void CheckWalk() {
        // Must come before anything that names the last row: with no rows, Count() - 1 would be
        // -1.
        if (table_.Count() == 0) {
            Add(Kind::Error, QStringLiteral("table"), ProofingTexts::tr("the table has no rows"));
            return;
        }
        // The last row's key is where the walk ends. If that row gives the walk no end, the table
        // gets this one finding and is not walked at all. The reason is worded to follow "the last
        // row" in the sentence.
        if (const std::optional<QString> fault = UnendingWalk(table_)) {
            Add(Kind::Error, LineKey(table_.Count() - 1),
                ProofingTexts::tr("the build refuses the table: the last row %1").arg(*fault));
            return;
        }
        // An index of -1 means that no row has this code. Skip slots are exempt, as the walk
        // expects no row for them.
        ForEachWalkCode(table_, [&](int, int trail, const std::string& key, int index) {
            if (index == -1 && !IsSkipSlot(trail))
                Add(Kind::Error, KeyText(key),
                    ProofingTexts::tr(
                        "no row; the build reports \"Wrong: %1\" and repeats the character before")
                        .arg(KeyText(key)),
                    Topic::MissingKey);
        });
    }

    // The value marks a placeholder only from the first row of the name area on. An earlier row
    // with the same value is treated like any other, also when repeated characters are sought.
    bool IsPlaceholderRow(int row) const {
        return row >= chartable::kNameAreaFirstRow &&
               table_.RowValue(row) == chartable::kPlaceholderValue;
    }

    // Looks at every row that has an "=", even if CheckKeys found its key malformed, so one row
    // can have a finding from each. Rows without "=" are reported there and skipped here.
    void CheckValues() {
        // Grouped by the raw bytes of the value, so the notes on repeated characters come in byte
        // order of the values, while the keys within a note keep their row order.
        std::map<std::string, QStringList> keysOfValue;
        GbkValues values;
        for (int row = 0; row < table_.Count(); ++row) {
            if (table_.Row(row).find('=') == std::string::npos) continue;
            const std::string value = table_.RowValue(row);
            const QString key = KeyText(table_.RowName(row));
            const std::optional<QString> decoded = values.Text(value);
            if (!decoded) {
                Add(Kind::Error, key,
                    ProofingTexts::tr("%1: the value holds bytes that are not GBK text")
                        .arg(LineOf(row)));
                // A value that does not decode has no character count and joins no group of equal
                // values.
                continue;
            }
            const QString& text = *decoded;
            const qsizetype characters = CharacterCount(text);
            if (characters == 0)
                Add(Kind::Note, key, ProofingTexts::tr("the value is empty; the cell stays empty"));
            else if (characters > 1)
                Add(Kind::Note, key,
                    ProofingTexts::tr(
                        "the value \"%1\" holds %2 characters; the cell shows what fits")
                        .arg(text.left(kShownRowLength))
                        .arg(characters));
            // Empty values and placeholders stay out of the groups; otherwise a table with several
            // of them would get a note that lists them all as one repeated character.
            if (characters > 0 && !IsPlaceholderRow(row)) keysOfValue[value].append(key);
        }
        for (const auto& [value, keys] : keysOfValue) {
            if (keys.size() < 2) continue;
            // The keys are joined by spaces because GroupedKeys and CellKeys split them at spaces
            // again.
            Add(Kind::Note, keys.join(u' '),
                ProofingTexts::tr("the same character \"%1\" in %2 rows")
                    .arg(platform::GbkToQString(value).left(kShownRowLength))
                    .arg(keys.size()));
        }
    }

    // Adds exactly one note: either that the table ends before the area, or the counts of the
    // area.
    void SummariseNameArea() {
        const int first = chartable::kNameAreaFirstRow;
        // Rows count from 0, so a table of exactly `first` rows ends just before the area and has
        // none.
        if (table_.Count() <= first) {
            Add(Kind::Note, QStringLiteral("name area"),
                ProofingTexts::tr("the table has no name-character area (it starts on line %1)")
                    .arg(first + 1));
            return;
        }
        int placeholders = 0;
        int characters = 0;
        for (int row = first; row < table_.Count(); ++row) {
            // A row with an empty value falls in neither count, so the two can add up to less than
            // the number of rows: of ten rows with six placeholders and one empty value, the note
            // gives 10, 6 and 3.
            if (IsPlaceholderRow(row))
                ++placeholders;
            else if (!table_.RowValue(row).empty())
                ++characters;
        }
        Add(Kind::Note,
            KeyText(table_.RowName(first)) + u' ' + KeyText(table_.RowName(table_.Count() - 1)),
            ProofingTexts::tr(
                "the name-character area, lines %1 to %2: %3 rows, %4 placeholders, %5 holding "
                "characters")
                .arg(first + 1)
                .arg(table_.Count())
                .arg(table_.Count() - first)
                .arg(placeholders)
                .arg(characters));
    }

    const chartable::CharTable& table_;
    std::vector<Finding> findings_;
};

}  // namespace

namespace {

// A finding names its keys one by one up to this many; more are named as ranges, the first few.
constexpr qsizetype kKeysNamedOneByOne = 8;
// Limits ranges and not codes: a long run takes up one of these places, just as a lone code does.
constexpr std::size_t kRangesNamed = 8;

// Whether `next` is the code the walk takes right after `key`.
bool FollowsInTheWalk(const chartable::TableKey& key, const chartable::TableKey& next) {
    // After the last trail of a lead comes trail 0 of the next lead, so a range can run on across
    // the border between two leads.
    return key.Trail() + 1 < kTrailsPerLead
               ? next.Lead() == key.Lead() && next.Trail() == key.Trail() + 1
               : next.Lead() == key.Lead() + 1 && next.Trail() == 0;
}

}  // namespace

// Shortens a long list of codes: keys that follow one another in the walk become "first-last", a
// lone key stays as it is, and the keys beyond the ranges shown are given as a number. Lists of up
// to kKeysNamedOneByOne words come back unchanged. The keys are taken in the order given and are
// not sorted, so only neighbours in the list can join.
QString GroupedKeys(const QString& keys) {
    const QStringList named = keys.split(u' ', Qt::SkipEmptyParts);
    if (named.size() <= kKeysNamedOneByOne) return keys;
    struct Range {
        QString first, last;
        qsizetype codes = 0;
    };
    std::vector<Range> ranges;
    std::optional<chartable::TableKey> previous;
    for (const QString& key : named) {
        const std::optional<chartable::TableKey> parsed =
            chartable::TableKey::Parse(key.toStdString());
        if (!parsed) return keys;  // not codes: lines or names, named as they are
        // `previous` is set in the same pass that adds the first range, so once it holds a key,
        // back() has a range to extend.
        if (previous && FollowsInTheWalk(*previous, *parsed)) {
            ranges.back().last = key;
            ++ranges.back().codes;
        } else {
            ranges.push_back({key, key, 1});
        }
        previous = parsed;
    }
    QStringList shown;
    qsizetype codesShown = 0;
    for (std::size_t i = 0; i < std::min(ranges.size(), kRangesNamed); ++i) {
        shown << (ranges[i].codes == 1 ? ranges[i].first : ranges[i].first + u'-' + ranges[i].last);
        // Sums codes and not ranges, so that the rest is a number of keys: twelve codes with no
        // two in sequence show eight of them and "and 4 more".
        codesShown += ranges[i].codes;
    }
    // Fixed words, as the keys are, for scripts in every UI language.
    if (codesShown < named.size())
        shown << QStringLiteral("and %1 more").arg(named.size() - codesShown);
    return shown.join(u' ');
}

// Both places are filled by one arg() call, so a "%2" that happens to stand in the keys is not
// taken for the place of the text.
QString Finding::Line(KeysNamed named) const {
    // The keys, "error" and "note" read the same in every UI language, so that a script can take
    // them; the text after them is for people.
    return (kind == Kind::Error ? QStringLiteral("%1: error: %2") : QStringLiteral("%1: note: %2"))
        .arg(named == KeysNamed::Every ? keys : GroupedKeys(keys), text);
}

// Takes the joined keys apart again and keeps those that stand for a cell. Words that do not parse
// as a key, such as "table" or "cells", drop out, and so do codes for which CellOf finds no cell.
// Order and repeats stay as they were, and the result may be empty.
std::vector<std::string> Finding::CellKeys() const {
    std::vector<std::string> cellKeys;
    for (const QString& word : keys.split(u' ', Qt::SkipEmptyParts)) {
        const std::string key = word.toStdString();
        const std::optional<chartable::TableKey> parsed = chartable::TableKey::Parse(key);
        if (parsed && CellOf(parsed->Lead(), parsed->Trail())) cellKeys.push_back(key);
    }
    return cellKeys;
}

QString FindingCounts(const std::vector<Finding>& findings, const QString& tablePath) {
    const auto errors = std::ranges::count(findings, Kind::Error, &Finding::kind);
    const auto notes = qsizetype(findings.size()) - qsizetype(errors);
    // The path goes in last, so a "%1" inside it is not taken for a place still to be filled.
    return QStringLiteral("Errors: %1, notes: %2 in \"%3\"").arg(errors).arg(notes).arg(tablePath);
}

std::vector<Finding> CheckTableRows(const chartable::CharTable& table) {
    return RowCheck(table).Run();
}

namespace {

// Apart from CheckGlyphs because CheckGameFolder needs the same list twice, for the findings and
// for its cells, and can so make do with one search.
std::vector<Finding> FindingsOfMissingGlyphs(const std::vector<MissingGlyph>& missing) {
    std::vector<Finding> findings;
    for (const MissingGlyph& glyph : missing) {
        findings.push_back(
            {Kind::Error, KeyText(glyph.key),
             ProofingTexts::tr("\"%1\" (U+%2) is not in its font; it is drawn in %3")
                 .arg(QString::fromUcs4(&glyph.code, 1), CodePointDigits(glyph.code),
                      glyph.drawnBy.isEmpty() ? ProofingTexts::tr("none") : glyph.drawnBy),
             Topic::MissingGlyph});
    }
    return findings;
}

}  // namespace

std::vector<Finding> CheckGlyphs(const chartable::CharTable& table, const GlyphStyle& style) {
    return FindingsOfMissingGlyphs(FindMissingGlyphs(table, style));
}

namespace {

// The codes of `outside` whose ink of this part leaves the cell, grouped by how far on which sides.
std::map<QString, QStringList> GroupOutside(const std::vector<OutsideInk>& outside, bool glyph) {
    std::map<QString, QStringList> keysOf;
    // Each code goes to one part only. If its glyph leaves the cell, it is listed with the glyphs,
    // whatever its shadow does; the shadow pass takes it only if the glyph stays inside. A code
    // with both outside is thus one error and not also a note.
    for (const OutsideInk& code : outside) {
        if (glyph ? !code.ink.glyph.Any() : (code.ink.glyph.Any() || !code.ink.shadow.Any()))
            continue;
        // The description serves as the key of the group, so codes that leave the cell in the same
        // way share one finding.
        keysOf[DescribeOverflow(glyph ? code.ink.glyph : code.ink.shadow)].append(
            QString::fromLatin1(code.key));
    }
    return keysOf;
}

}  // namespace

// Handles glyphs first, as errors, then shadows, as notes. Each part gives one finding for every
// way of leaving the cell, with the codes as its keys, and then one under the fixed key "cells"
// with the total and a remedy. A part with nothing outside adds nothing and no remedy is sought
// for it.
std::vector<Finding> CheckCellFit(CellInkScan& scan, const GlyphStyle& style,
                                  TextPainter& painter) {
    std::vector<Finding> findings;
    const int glyphs = GlyphsOutside(scan.outside);
    const int shadows = ShadowsOutside(scan.outside);
    const int pixels = style.glyphFont.pixelSize();
    const QString fonts = DescribeStyleFonts(style);
    const QString cells = QStringLiteral("cells");
    if (glyphs > 0) {
        for (const auto& [sides, keys] : GroupOutside(scan.outside, true))
            findings.push_back(
                {Kind::Error, keys.join(u' '),
                 ProofingTexts::tr("glyph ink reaches %1 of its cell; the game shows it in the "
                                   "next cell")
                     .arg(sides),
                 Topic::GlyphOutside});
        const FitRemedy remedy = FindFitRemedy(scan.characters, style, painter, true);
        // A value above 0 is a pixel size at which the glyphs fit; otherwise the text says that no
        // size does.
        const int fit = remedy.glyphFitsAt;
        QString text = fit > 0 ? ProofingTexts::tr(
                                     "the glyph ink of %n code(s) leaves the cell in "
                                     "%1; every glyph of this table fits at %2 px "
                                     "or less",
                                     nullptr, glyphs)
                                     .arg(fonts)
                                     .arg(fit)
                               : ProofingTexts::tr(
                                     "the glyph ink of %n code(s) leaves the cell in "
                                     "%1; no size of the glyph font keeps every "
                                     "glyph inside",
                                     nullptr, glyphs)
                                     .arg(fonts);
        if (fit > 0 && !remedy.shadowsAtFit.isEmpty())
            text += ProofingTexts::tr("; at %1 px the shadows that fit as well: %2")
                        .arg(fit)
                        .arg(remedy.shadowsAtFit.join(u", "));
        // Independent of the size above: the margins apply at the present pixel size, so the text
        // can offer both ways, or a margin alone where no size fits.
        if (!remedy.margins.isEmpty()) {
            QStringList margins;
            for (int margin : remedy.margins) margins << QString::number(margin);
            text += ProofingTexts::tr("; at %1 px every glyph fits with a top margin of %2")
                        .arg(pixels)
                        .arg(margins.join(u", "));
        }
        findings.push_back({Kind::Error, cells, text, Topic::GlyphOutside});
    }
    if (shadows > 0) {
        for (const auto& [sides, keys] : GroupOutside(scan.outside, false))
            findings.push_back({Kind::Note, keys.join(u' '),
                                ProofingTexts::tr("only the shadow reaches %1 of its cell; the "
                                                  "game shows that dark edge in the next cell")
                                    .arg(sides),
                                Topic::ShadowOutside});
        const FitRemedy remedy = FindFitRemedy(scan.characters, style, painter, false);
        // Indexed by the number of the shadow mode, so the words must stand in the order of the
        // mode's values.
        const QString shadow = ShadowWords()[int(style.shadowMode)];
        // The first remedy that applies is named: another shadow at the present size, then a
        // smaller size with the present shadow, and if neither exists, that no size helps.
        const QString remedyText =
            !remedy.shadowsThatFit.isEmpty()
                ? ProofingTexts::tr("at %1 px the shadows that fit are: %2")
                      .arg(pixels)
                      .arg(remedy.shadowsThatFit.join(QStringLiteral(", ")))
            : remedy.shadowFitsAt > 0
                ? ProofingTexts::tr("with shadow %1 every glyph and shadow fits at %2 px or less")
                      .arg(shadow)
                      .arg(remedy.shadowFitsAt)
                : ProofingTexts::tr("no size keeps shadow %1 inside").arg(shadow);
        findings.push_back(
            {Kind::Note, cells,
             ProofingTexts::tr("only the shadow of %n code(s) leaves the cell in %1; %2", nullptr,
                               shadows)
                 .arg(fonts, remedyText),
             Topic::ShadowOutside});
    }
    return findings;
}

FolderCheck CheckGameFolder(const QString& gameFolder, const GlyphStyle& style,
                            TextPainter& painter) {
    const QString path = gamefolder::GamePath(gameFolder, gamefolder::kTableFile);
    const std::string text = platform::ReadWholeFile(path, chartable::kMaxTableBytes);
    FolderCheck check;
    std::vector<Finding>& findings = check.findings;
    // A table that is not GBK text is still read as the build would read it, so that the rows
    // before a zero byte are checked too.
    if (const std::optional<chartable::TableTextFault> fault =
            chartable::FindTableTextFault(text)) {
        // Only a zero byte is pinned to its row; other faults are listed under "table" as a whole.
        const bool zeroByte = fault->kind == chartable::TableTextFault::Kind::ZeroByte;
        // With a wrong encoding this stays the only finding, and the result goes back with its
        // table not loaded and without cells.
        findings.push_back({Kind::Error,
                            zeroByte ? LineKey(int(fault->row)) : QStringLiteral("table"),
                            fault->Text(path), Topic::Table});
        // Read in the wrong encoding, every row would be a follow-on fault of this one.
        if (fault->WrongEncoding()) return check;
    }
    check.table.LoadFromText(text);
    // Moves a check's findings to the end of the common list, which keeps the order of the checks
    // until ErrorsFirst regroups it.
    const auto append = [&findings](std::vector<Finding> more) {
        findings.insert(findings.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    };
    append(CheckTableRows(check.table));
    const std::vector<MissingGlyph> missing = FindMissingGlyphs(check.table, style);
    append(FindingsOfMissingGlyphs(missing));
    CellInkScan scan = ScanCellInk(check.table, style, painter);
    append(CheckCellFit(scan, style, painter));
    // Each cell names the faces that stand in for the characters its font lacks.
    std::map<std::string, ScannedCell*> cellOfKey;
    // The pointers lead into scan.cells, so that vector must not grow while the map is in use.
    // Where a key comes twice, emplace keeps the first cell.
    for (ScannedCell& cell : scan.cells) cellOfKey.emplace(cell.key, &cell);
    // One key can come up several times, and each time adds a face to its cell. A glyph whose key
    // has no scanned cell is passed over, as its finding is already in the list.
    for (const MissingGlyph& glyph : missing)
        if (const auto cell = cellOfKey.find(glyph.key); cell != cellOfKey.end())
            cell->second->drawnInstead.append(glyph.drawnBy);
    check.cells = std::move(scan.cells);
    findings = ErrorsFirst(std::move(findings));
    return check;
}

FolderCheck CheckGameFolder(const QString& gameFolder, const GlyphStyle& style,
                            GlyphInkCache::Use use) {
    // Declared before the painter, which is given its address, so that it is destroyed after the
    // painter.
    GlyphInkCache ink(GlyphInkCache::DefaultFolder(), use);
    CachedTextPainter painter;
    painter.KeepInkIn(&ink);
    return CheckGameFolder(gameFolder, style, painter);
}

std::vector<Finding> CheckGameTable(const QString& gameFolder, const GlyphStyle& style,
                                    TextPainter& painter) {
    // The table and the cells are made in full and then dropped, so this costs as much as the
    // folder check itself.
    return CheckGameFolder(gameFolder, style, painter).findings;
}

std::vector<Finding> CheckGameTable(const QString& gameFolder, const GlyphStyle& style) {
    return CheckGameFolder(gameFolder, style).findings;
}

// The partition is stable, so errors and notes each keep their order among themselves: error A,
// note B, error C becomes A, C, B. A plain partition could shuffle the keys and lines within a
// kind.
std::vector<Finding> ErrorsFirst(std::vector<Finding> findings) {
    std::stable_partition(findings.begin(), findings.end(),
                          [](const Finding& finding) { return finding.kind == Kind::Error; });
    return findings;
}

}  // namespace glyphkiln
