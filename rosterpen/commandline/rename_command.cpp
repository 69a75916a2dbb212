/*
 * Gives characters of one save slot new names, or with the dry-run option prints what that would
 * change. The reader turns the --name values into a Renaming and throws UsageError for a bad one,
 * so a job starts with checked names. The job then hands the same folder, save, slot, names and
 * kept folders either to RenameInFolder, which makes the change, or to PreviewRename, whose answer
 * is printed. In the names passed along, an empty entry means that the character keeps its name.
 */
#include <QCoreApplication>

#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/gbk.h"
#include "rosterpen/commandline/command_line.h"
#include "rosterpen/commandline/command_line_texts.h"
#include "rosterpen/commandline/save_arguments.h"
#include "rosterpen/namechange/name_change.h"
#include "rosterpen/namerows/table_file.h"

namespace rosterpen {

namespace {

using platform::UsageError;

// The character a key names: its number 1 to 9 or its label, letter case aside; -1 for none.
int CharacterOf(const QString& key) {
    // The flag is needed because toInt gives 0 for text that is no number, which would look like a
    // typed 0.
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    // Turns the number typed into an index from 0: "1" gives 0 and "9" gives 8. A number out of
    // range, such as "0" or "10", gives -1 at once and is not tried as a label.
    if (isNumber) return number >= 1 && number <= kCharacterCount ? number - 1 : -1;
    for (int k = 0; k < kCharacterCount; ++k) {
        if (key.compare(QString::fromLatin1(kCharacterLabels[std::size_t(k)]),
                        Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

// The window's limits: text GBK can encode, short enough for the name field.
std::string NameBytes(const QString& given, const QString& text) {
    // Empty text cannot pass, because an empty entry in the names means "keep": the old name would
    // stay while the result listed the character as renamed.
    if (text.isEmpty()) {
        throw UsageError(RosterpenCommandLineTexts::tr(
                             "--name \"%1\": the name is empty; a character left out keeps "
                             "its name")
                             .arg(given));
    }
    // The whole text is converted in one go; the search for the offending character is needed just
    // for the message when that fails.
    const std::optional<std::string> bytes = platform::QStringToGbk(text);
    if (!bytes) {
        QString character;
        // Stops at the first character that does not convert. The index moves on by the size of
        // the piece taken, since a character outside the basic plane fills two UTF-16 units;
        // CharacterAt must not return an empty piece here, or the loop would not end.
        for (qsizetype i = 0; i < text.size() && character.isEmpty();) {
            const QString c = CharacterAt(text, i);
            i += c.size();
            if (!platform::QStringToGbk(c)) character = c;
        }
        // Both values go in through one arg call, so a "%2" typed inside the name is not taken for
        // a place to fill.
        QString message = RosterpenCommandLineTexts::tr(
                              "--name \"%1\": \"%2\" is a character outside GBK, which the "
                              "game's table cannot hold")
                              .arg(given, character);
        // The hint is added just for a character that has a full-width form. A plain "C" does not
        // come this way: GBK encodes it, so it is left to CheckNameText.
        if (const std::optional<QString> fullWidth = FullWidthForm(character))
            message += RosterpenCommandLineTexts::tr(" (write its full-width form \"%1\")")
                           .arg(*fullWidth);
        throw UsageError(message);
    }
    // CheckNameText reports a refused name as a general error. It is thrown again with the same
    // text as a UsageError, so that every refusal in this function is a mistake in the arguments.
    try {
        CheckNameText(*bytes);
    } catch (const platform::Error& error) {
        throw UsageError(error.Text());
    }
    return *bytes;
}

// The checked --name values. RenamingFrom fills both members in the same step, so each label in
// the list has a non-empty entry in the names.
struct Renaming {
    NameTexts names;      // empty for the characters not named: they keep their names
    QStringList renamed;  // their labels
};

// Takes the values in the order given and stops at the first bad one.
Renaming RenamingFrom(const QStringList& values) {
    if (values.isEmpty())
        throw UsageError(RosterpenCommandLineTexts::tr("Give at least one --name K=TEXT."));
    Renaming renaming;
    for (const QString& given : values) {
        // The first equals sign splits the value, so later ones belong to the name. For "3=兀" it
        // stands at 1: the key "3" gives index 2 and the text is "兀". Spaces around the key are
        // dropped, those in the text are kept.
        const qsizetype equals = given.indexOf(u'=');
        const int k = equals < 0 ? -1 : CharacterOf(given.left(equals).trimmed());
        // A value without an equals sign and an unknown key both arrive here as -1 and share one
        // message.
        if (k < 0) {
            throw UsageError(RosterpenCommandLineTexts::tr(
                                 "--name \"%1\": expected K=TEXT, K a number from 1 to %2 "
                                 "or one of %3")
                                 .arg(given)
                                 .arg(kCharacterCount)
                                 .arg(QStringList(kCharacterLabels.begin(), kCharacterLabels.end())
                                          .join(QStringLiteral(", "))));
        }
        const QString label = QString::fromLatin1(kCharacterLabels[std::size_t(k)]);
        // Compared by label and not by the key typed, so a number and a label that mean the same
        // character count as naming it twice. Without this the later name would silently replace
        // the earlier one.
        if (renaming.renamed.contains(label))
            throw UsageError(RosterpenCommandLineTexts::tr("--name: %1 is named twice").arg(label));
        renaming.names[std::size_t(k)] = NameBytes(given, given.mid(equals + 1));
        renaming.renamed << label;
    }
    return renaming;
}

// Makes the change, then reports it. If RenameInFolder throws, neither message below is printed.
void Rename(const SaveArguments& arguments, const Renaming& renaming, const QStringList& keepSaves,
            platform::Prompts& prompts) {
    const QStringList kept = RenameInFolder(arguments.gameFolder, arguments.savePath,
                                            arguments.slot, renaming.names, keepSaves, &prompts);
    // Only where saves are kept outside the game folder can another folder's saves use the table.
    if (KeptOutsideGameFolder(kept, arguments.gameFolder)) {
        // The rename is already done at this point, so this is a notice and does not stop the
        // command. The join supplies the inner quotes and the outer pair is added around it:
        // folders a and b read "a", "b".
        platform::PrintError(
            RosterpenCommandLineTexts::tr(
                "The names of the saves in these folders were kept: %1. A save in any other "
                "folder that uses this table may now show other characters: name its folder with "
                "--keep-saves DIR.")
                .arg(QStringLiteral("\"") + kept.join(QStringLiteral("\", \"")) + u'"'));
    }
    // The two paths are filled in by one arg call, so a "%4" within the save's path stays as it
    // is.
    platform::PrintResult(
        RosterpenCommandLineTexts::tr(
            "Renamed %1 in slot %2 of \"%3\". The table \"%4\" holds the names' characters: "
            "build the fonts again (glyphkiln build) for the game to show them.")
            .arg(renaming.renamed.join(QStringLiteral(", ")))
            .arg(arguments.slot)
            .arg(platform::FullPath(arguments.savePath),
                 platform::FullPath(TableFilePath(arguments.gameFolder))));
}

// The text for a missing name stands without quotes, which tells it apart from a real name.
QString NameText(const std::optional<std::string>& name) {
    return name ? QStringLiteral("\"%1\"").arg(platform::GbkToQString(*name))
                : RosterpenCommandLineTexts::tr("(no name the table can show)");
}

// Prints what the rename would change: the slot's names, the table's name rows, the files and the
// saves that keep their names.
void PrintRenamePlan(const SaveArguments& arguments, const Renaming& renaming,
                     const QStringList& keepSaves) {
    // Takes the arguments RenameInFolder would get, apart from the prompts, so the plan is for the
    // same change.
    const RenamePreview preview = PreviewRename(arguments.gameFolder, arguments.savePath,
                                                arguments.slot, renaming.names, keepSaves);
    for (int k = 0; k < kCharacterCount; ++k) {
        const auto& before = preview.before[std::size_t(k)];
        const auto& after = preview.after[std::size_t(k)];
        const QString label = QString::fromLatin1(kCharacterLabels[std::size_t(k)]);
        // Every character gets a line, named or not. Two missing names compare equal too, so a
        // field that reads as no name before and after is shown as unchanged.
        platform::PrintResult(before == after
                                  ? RosterpenCommandLineTexts::tr("Slot %1, %2: %3, unchanged")
                                        .arg(arguments.slot)
                                        .arg(label, NameText(before))
                                  : RosterpenCommandLineTexts::tr("Slot %1, %2: %3 -> %4")
                                        .arg(arguments.slot)
                                        .arg(label, NameText(before), NameText(after)));
    }
    const auto rowText = [](const RenamePreview::Row& row) {
        return QStringLiteral("%1 (%2)").arg(row.index).arg(QString::fromLatin1(row.key));
    };
    const auto value = [](const std::string& bytes) { return platform::GbkToQString(bytes); };
    // Only the given rows show two values. Freed and kept rows show the old one, as their text
    // stays in the table.
    for (const RenamePreview::Row& row : preview.given) {
        platform::PrintResult(RosterpenCommandLineTexts::tr("Row %1 given: \"%2\" -> \"%3\"")
                                  .arg(rowText(row), value(row.oldValue), value(row.newValue)));
    }
    for (const RenamePreview::Row& row : preview.freed) {
        platform::PrintResult(
            RosterpenCommandLineTexts::tr("Row %1 freed: \"%2\" stays, for the next change to "
                                          "take")
                .arg(rowText(row), value(row.oldValue)));
    }
    for (const RenamePreview::Row& row : preview.kept) {
        platform::PrintResult(RosterpenCommandLineTexts::tr("Row %1 kept: \"%2\"")
                                  .arg(rowText(row), value(row.oldValue)));
    }
    for (const platform::PlannedWrite& file : preview.files)
        platform::PrintResult(platform::PlannedWriteText(file));
    // The plan lists these folders every time, while Rename mentions them just when one lies
    // outside the game folder.
    platform::PrintResult(
        RosterpenCommandLineTexts::tr("The names of the saves in these folders would be kept: %1.")
            .arg(QStringLiteral("\"") + preview.keptFolders.join(QStringLiteral("\", \"")) + u'"'));
    // Comes last, so it is printed only when the whole plan was worked out and shown.
    platform::PrintResult(platform::NothingWrittenText());
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareRename(QCommandLineParser& parser) {
    const SaveOptions options(parser);
    const QCommandLineOption name(
        QStringLiteral("name"),
        RosterpenCommandLineTexts::tr(
            "A new name: K is the character's number 1 to 9 or its label (Cloud, Barret, "
            "Tifa, Aeris, \"Red XIII\", Yuffie, \"Cait Sith\", Vincent, Cid), TEXT at most "
            "%1 Chinese characters of GBK (double-byte characters only: full-width \"Ｃ\", not "
            "\"C\"). Give it once per character; the others keep "
            "their names.")
            .arg(kMaxNameCharacters),
        RosterpenCommandLineTexts::tr("K=TEXT"));
    const QCommandLineOption keepSaves(
        QStringLiteral("keep-saves"),
        RosterpenCommandLineTexts::tr(
            "A folder of saves that use the game folder's table; the names of its saves keep "
            "their rows. Give it once per folder. The saves in SAVE's own folder and in the game "
            "folder's \"save\" folder are always kept."),
        RosterpenCommandLineTexts::tr("DIR"));
    const QCommandLineOption dryRun = platform::DryRunOption();
    parser.addOptions({name, keepSaves, dryRun});
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        // The names are checked here in the reader, before the dry-run choice, so a dry run
        // refuses the same bad values as a real one.
        const Renaming renaming = RenamingFrom(parsed.values(name));
        const SaveArguments save = options.From(parsed);
        const QStringList keep = parsed.values(keepSaves);
        // The plan asks nothing, so its job holds copies alone; the job below also keeps a
        // reference to prompts.
        if (parsed.isSet(dryRun)) return [=] { PrintRenamePlan(save, renaming, keep); };
        return [save, renaming, keep, &prompts] { Rename(save, renaming, keep, prompts); };
    };
}

}  // namespace

// The parser has no notion of a required option, so a command line without --name is refused by
// RenamingFrom.
platform::Command RenameCommand() {
    return {QStringLiteral("rename"),
            RosterpenCommandLineTexts::tr("[options] SAVE --name K=TEXT ..."),
            RosterpenCommandLineTexts::tr(
                "Renames characters in the slot as \"更改名字\" does: their characters get "
                "rows in the game folder's \"ffff.tbl\", which is saved there, the names go "
                "into the slot with its checksum, and the save is written back whole after a "
                "pristine copy (SAVE.bak) is kept the first time. Names not given are kept "
                "as the slot holds them. Only the chosen slot changes. The characters of the names "
                "that other saves hold keep their rows: those of every save in SAVE's folder, "
                "in the game folder's \"save\" folder and in each --keep-saves folder."),
            DeclareRename,
            1,
            1};
}

}  // namespace rosterpen
