/*
 * Turns a job's manifest into lines of text and reads such text back. The text is seven fixed
 * lines, then a line per file with its patches right after it, then an end line, with free text
 * percent-encoded so that a space or line break inside it cannot split a field. Reading goes by
 * line and word; numbers, hex bytes and encoded text are decoded, encoded again and compared, so a
 * second spelling of the same value is refused. Rules that need a file's patches are checked last,
 * once every line is read. A refusal is thrown as an error, so a caller never gets half a
 * manifest.
 */
#include "history/job_manifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QList>
#include <QRegularExpression>
#include <set>

#include "history/history_texts.h"
#include "platform/error.h"

namespace history {

namespace {

constexpr char kHeader[] = "glyphkiln-rosterpen history 1";
constexpr char kEnd[] = "end";
// Stands for an absent digest or kept name. It cannot be mistaken for either: a digest has 64 hex
// digits and a kept name starts with "old-".
constexpr char kNone[] = "-";
constexpr char kTimeFormat[] = "yyyy-MM-ddTHH:mm:ssZ";
// A spacing patch changes one byte at a few offsets; nothing of ours patches more in one place.
constexpr qsizetype kMostPatchBytes = 4096;

const char* KindWord(JobKind kind) {
    switch (kind) {
        case JobKind::Undo:
            return "undo";
        case JobKind::Redo:
            return "redo";
        case JobKind::Change:
            break;
    }
    return "change";
}

// Spaces, slashes and "%" are escaped too: "save/a b" becomes "save%2Fa%20b", one word on the
// line.
QByteArray Encoded(const QString& text) { return text.toUtf8().toPercentEncoding(); }

QByteArray DigestField(const QByteArray& digest) { return digest.isEmpty() ? kNone : digest; }

[[noreturn]] void Refuse(const QString& why) { throw platform::Error(why); }

[[noreturn]] void RefuseLine(qsizetype line) {
    Refuse(HistoryTexts::tr("line %1 is not what a history manifest holds").arg(line + 1));
}

QString Decoded(const QByteArray& word, qsizetype line) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(word);
    const QString text = QString::fromUtf8(bytes);
    // Text that does not survive the round trip was not written by ManifestText.
    if (text.toUtf8() != bytes || Encoded(text) != word) RefuseLine(line);
    return text;
}

// Writing the value again refuses spellings such as "007" or "+7", which parse but are not what
// `QByteArray::number` gives; a number too large for 64 bits fails in `toLongLong`.
qint64 Number(const QByteArray& word, qsizetype line, qint64 least) {
    bool ok = false;
    const qint64 value = word.toLongLong(&ok);
    if (!ok || value < least || QByteArray::number(value) != word) RefuseLine(line);
    return value;
}

QByteArray DigestFrom(const QByteArray& word, qsizetype line) {
    if (word == kNone) return {};
    if (!IsDigest(word)) RefuseLine(line);
    return word;
}

std::string BytesFrom(const QByteArray& word, qsizetype line) {
    // `fromHex` skips characters that are not hex digits, so only the comparison with `toHex`
    // shows that the word was clean, lowercase and of even length.
    const QByteArray bytes = QByteArray::fromHex(word);
    if (word.isEmpty() || word.size() > 2 * kMostPatchBytes || bytes.toHex() != word)
        RefuseLine(line);
    return bytes.toStdString();
}

// A path a manifest may give: relative without "." or ".." parts, or absolute and clean.
bool IsCleanPath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)) || path.contains(u'\\')) return false;
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.mid(absolute ? 1 : 0).split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// The pattern has no slash or dot, so a kept name cannot lead out of the job's folder.
bool IsKeptName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^old-[1-9][0-9]{0,3}$"));
    return pattern.match(name).hasMatch();
}

// Four shapes pass: replaced (both digests, kept copy), removed (no `after`, kept copy), created
// (no `before`, no copy) and patched (both digests, no copy, patches).
void CheckFile(const FileChange& file, qsizetype line, const GameFileRule& isGameFile) {
    if (!IsCleanPath(file.path) || !isGameFile(file.path)) {
        Refuse(
            HistoryTexts::tr("it names \"%1\", which is none of the game's files").arg(file.path));
    }
    if (file.before.isEmpty() && file.after.isEmpty()) RefuseLine(line);
    if (!file.patches.empty()) {
        // Patched in place: the file was there before and after, and only its bytes are kept.
        if (file.before.isEmpty() || file.after.isEmpty() || !file.kept.isEmpty()) RefuseLine(line);
        return;
    }
    // A replaced or removed file keeps its old content; a created one has none to keep.
    if (file.before.isEmpty() != file.kept.isEmpty()) RefuseLine(line);
}

}  // namespace

// Empty content still has a digest, so an empty file differs from a missing one, whose digest
// field is empty.
QByteArray DigestOf(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex();
}

bool IsDigest(const QByteArray& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(QString::fromLatin1(text)).hasMatch();
}

std::string ManifestText(const JobManifest& manifest) {
    QByteArray text = QByteArray(kHeader) + '\n';
    text += "job " + QByteArray::number(manifest.number) + '\n';
    text += "program " + Encoded(manifest.program) + '\n';
    text += "what " + Encoded(manifest.what) + '\n';
    // Written in UTC to the whole second; fractions of a second are dropped.
    text += "time " + manifest.time.toUTC().toString(QLatin1String(kTimeFormat)).toLatin1() + '\n';
    text += "user " + QByteArray::number(manifest.uid) + ' ' + Encoded(manifest.user) + '\n';
    text += QByteArray("kind ") + KindWord(manifest.kind);
    if (manifest.kind != JobKind::Change) text += ' ' + QByteArray::number(manifest.target);
    text += '\n';
    for (const FileChange& file : manifest.files) {
        text += "file " + Encoded(file.path) + ' ' + DigestField(file.before) + ' ' +
                DigestField(file.after) + ' ' +
                (file.kept.isEmpty() ? QByteArray(kNone) : Encoded(file.kept)) + '\n';
        for (const BytePatch& patch : file.patches) {
            text += "patch " + QByteArray::number(patch.offset) + ' ' +
                    QByteArray::fromStdString(patch.oldBytes).toHex() + ' ' +
                    QByteArray::fromStdString(patch.newBytes).toHex() + '\n';
        }
    }
    return (text + kEnd + '\n').toStdString();
}

JobManifest ParseManifest(std::string_view text, const GameFileRule& isGameFile) {
    if (std::int64_t(text.size()) > kMostManifestBytes)
        Refuse(HistoryTexts::tr("it is larger than any history manifest"));
    // The smallest count that passes below is 9: header, six fixed lines, end line and the empty
    // last piece. Such a text names no file and is refused after the loop.
    const QList<QByteArray> lines = QByteArray(text.data(), qsizetype(text.size())).split('\n');
    // The text ends with a line break, so the last piece is empty.
    if (lines.size() < 9 || lines.first() != kHeader || lines[lines.size() - 2] != kEnd ||
        !lines.last().isEmpty())
        Refuse(HistoryTexts::tr("it is not a history manifest of these tools"));

    JobManifest manifest;
    // The fixed lines, in their order: a word and its fields.
    const auto fields = [&](qsizetype line, const char* word, qsizetype count) {
        // A doubled space yields an extra empty word and fails the count, while an empty text
        // field passes: "what " splits into "what" and "".
        QList<QByteArray> words = lines[line].split(' ');
        if (words.size() != count + 1 || words.first() != word) RefuseLine(line);
        words.removeFirst();
        return words;
    };
    manifest.number = int(Number(fields(1, "job", 1)[0], 1, 1));
    manifest.program = Decoded(fields(2, "program", 1)[0], 2);
    manifest.what = Decoded(fields(3, "what", 1)[0], 3);
    const QByteArray time = fields(4, "time", 1)[0];
    manifest.time = QDateTime::fromString(QString::fromLatin1(time), QLatin1String(kTimeFormat));
    // The "Z" is matched as a plain letter, so the parsed time counts as local; this relabels it
    // as UTC without moving the clock.
    manifest.time.setTimeSpec(Qt::UTC);
    if (!manifest.time.isValid() ||
        manifest.time.toString(QLatin1String(kTimeFormat)).toLatin1() != time)
        RefuseLine(4);
    const QList<QByteArray> user = fields(5, "user", 2);
    manifest.uid = Number(user[0], 5, 0);
    manifest.user = Decoded(user[1], 5);
    const QList<QByteArray> kind = lines[6].split(' ');
    if (kind.size() == 2 && kind == QList<QByteArray>{"kind", "change"}) {
        manifest.kind = JobKind::Change;
    } else if (kind.size() == 3 && kind[0] == "kind" && (kind[1] == "undo" || kind[1] == "redo")) {
        manifest.kind = kind[1] == "undo" ? JobKind::Undo : JobKind::Redo;
        manifest.target = int(Number(kind[2], 6, 1));
        // A job can undo or redo only an earlier one: job 5 may name 4, not 5.
        if (manifest.target >= manifest.number) RefuseLine(6);
    } else {
        RefuseLine(6);
    }

    // A path or kept copy named twice would leave two answers to what a file held before, so a
    // failed insert refuses the line.
    std::set<QString> paths;
    std::set<QString> kept;
    // Runs parallel to `manifest.files`, so the late check can still name the line of the file at
    // fault.
    std::vector<qsizetype> fileLines;
    // Stops before the end line and the empty last piece: with 10 pieces only index 7 is read.
    for (qsizetype i = 7; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        if (words.first() == "file" && words.size() == 5) {
            FileChange file;
            file.path = Decoded(words[1], i);
            file.before = DigestFrom(words[2], i);
            file.after = DigestFrom(words[3], i);
            if (words[4] != kNone) {
                file.kept = Decoded(words[4], i);
                if (!IsKeptName(file.kept) || !kept.insert(file.kept).second) RefuseLine(i);
            }
            if (!paths.insert(file.path).second) RefuseLine(i);
            manifest.files.push_back(std::move(file));
            fileLines.push_back(i);
        } else if (words.first() == "patch" && words.size() == 4 && !manifest.files.empty()) {
            BytePatch patch;
            patch.offset = Number(words[1], i, 0);
            patch.oldBytes = BytesFrom(words[2], i);
            patch.newBytes = BytesFrom(words[3], i);
            // Equal lengths mean a patch never shifts the bytes after it.
            if (patch.oldBytes.size() != patch.newBytes.size()) RefuseLine(i);
            // Patches belong to the latest file line. After 4 bytes at offset 100, the next may
            // start at 104 but not at 103.
            std::vector<BytePatch>& patches = manifest.files.back().patches;
            // In file order and apart, so putting the old bytes back is one answer.
            if (!patches.empty() &&
                patches.back().offset + std::int64_t(patches.back().oldBytes.size()) > patch.offset)
                RefuseLine(i);
            patches.push_back(std::move(patch));
        } else {
            RefuseLine(i);
        }
    }
    if (manifest.files.empty()) Refuse(HistoryTexts::tr("it names no file"));
    // Waits until here because a file's patch lines come after its own line, and whether a missing
    // kept copy is right depends on them.
    for (std::size_t k = 0; k < manifest.files.size(); ++k)
        CheckFile(manifest.files[k], fileLines[k], isGameFile);
    return manifest;
}

}  // namespace history
