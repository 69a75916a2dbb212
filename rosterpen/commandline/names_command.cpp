#include <QCoreApplication>

#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/whole_file.h"
#include "rosterpen/commandline/command_line.h"
#include "rosterpen/commandline/save_arguments.h"
#include "rosterpen/namechange/name_change.h"

namespace rosterpen {

namespace {

// A name that does not decode shows the bytes of its whole field.
QString FieldInHex(const SaveData& saveData, int slot, int k) {
    const std::string_view field =
        std::string_view(saveData).substr(NameFieldOffset(slot, k), kNameFieldBytes);
    QStringList bytes;
    for (const char byte : field)
        bytes << QStringLiteral("%1").arg(uint(std::uint8_t(byte)), 2, 16, QChar(u'0')).toUpper();
    return u'[' + bytes.join(u' ') + u']';
}

void RequireSlot(const Selection& selection, int slot) {
    if (selection.saveData.size() >= SlotEnd(slot)) return;
    throw platform::Error(
        QCoreApplication::translate("rosterpen::NamesCommand",
                                    "The save file \"%1\" is too short to hold save slot %2 (it "
                                    "needs at least %3 bytes)")
            .arg(platform::FullPath(selection.savePath.value_or(QString())))
            .arg(slot)
            .arg(SlotEnd(slot)));
}

void PrintNames(const SaveArguments& arguments) {
    const Selection selection = LoadSelection(arguments.gameFolder, arguments.savePath);
    RequireSlot(selection, arguments.slot);
    const DecodedNames names = SlotNames(selection, arguments.slot);
    for (int k = 0; k < kCharacterCount; ++k) {
        const std::optional<std::string>& name = names[std::size_t(k)];
        platform::PrintResult(QString::fromLatin1(kCharacterLabels[std::size_t(k)]) + u'\t' +
                              (name ? platform::GbkToQString(*name)
                                    : FieldInHex(selection.saveData, arguments.slot, k)));
    }
}

platform::Job PrepareNames(const platform::CommandArguments& arguments,
                           platform::Prompts& /*prompts*/) {
    QCommandLineParser parser;
    const SaveOptions options(parser);
    if (!arguments.Parse(parser, 1, 1)) return {};
    const SaveArguments save = options.From(parser);
    return [save] { PrintNames(save); };
}

}  // namespace

platform::Command NamesCommand() {
    return {QStringLiteral("names"),
            QCoreApplication::translate("rosterpen::NamesCommand", "[options] SAVE"),
            QCoreApplication::translate(
                "rosterpen::NamesCommand",
                "Prints the nine names the slot holds, one line each: the character's "
                "label, a tab and the name, read through the game folder's \"ffff.tbl\" as "
                "the window shows it. A name that does not read as Chinese characters shows "
                "the twelve bytes of its field in hexadecimal, in brackets."),
            PrepareNames};
}

}  // namespace rosterpen
