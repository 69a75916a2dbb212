#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include "rosterpen/saveslot/save_layout.h"

namespace platform {
class Prompts;
}

namespace rosterpen {

/// What both commands take: the save, the slot and the game folder.
struct SaveArguments {
    QString savePath;
    int slot = 1;
    QString gameFolder;
};

/// Finishes or undoes what a stopped job left in the save's folder and the game folder, saying so
/// through the prompts (see `platform::FolderSession::Begin`).
void Recover(const SaveArguments& arguments, platform::Prompts& prompts);

/// The options and the argument that name a save and its slot.
class SaveOptions {
public:
    /// Adds `SAVE`, `--slot N` and `-C DIR` to the parser.
    explicit SaveOptions(QCommandLineParser& parser);
    /// What the parsed arguments name; a slot that is not 1 to 15 or a game folder that does not
    /// exist is a usage error.
    SaveArguments From(const QCommandLineParser& parser) const;
    /// Whether `--slot` was given.
    bool SlotGiven(const QCommandLineParser& parser) const { return parser.isSet(slot_); }

private:
    QCommandLineOption slot_;
    QCommandLineOption folder_;
};

}  // namespace rosterpen
