#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "launcher/launch_request.h"

namespace launcher {

/// The launcher's two questions to the user; the launcher uses `QtFolderPrompts`, tests a fake.
class FolderPrompts {
public:
    virtual ~FolderPrompts() = default;
    /// A folder chooser opening in `start` (empty: wherever the chooser opened last); the chosen
    /// folder, or nothing on cancel.
    virtual std::optional<QString> ChooseFolder(const QString& start) = 0;
    /// Asks whether to start the tool in a folder without the game's executable.
    virtual bool ConfirmOtherFolder(const QString& folder) = 0;
};

/// The folder to start the tool in, or nothing when the user gave up. A folder named on the command
/// line is used as it is; otherwise the user chooses one, starting in `currentFolder` when that is
/// a game folder. A folder without the game's executable is used only once the user confirms it.
std::optional<QString> ChooseGameFolder(const LaunchRequest& request, const QString& currentFolder,
                                        FolderPrompts& prompts);

/// The real dialogs, captioned with the tool's title.
class QtFolderPrompts : public FolderPrompts {
public:
    explicit QtFolderPrompts(QString tool) : tool_(std::move(tool)) {}
    std::optional<QString> ChooseFolder(const QString& start) override;
    bool ConfirmOtherFolder(const QString& folder) override;

private:
    QString tool_;
};

}  // namespace launcher
