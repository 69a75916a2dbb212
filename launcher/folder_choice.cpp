/*
 * Settles which folder the tool starts in. A folder named in the request is judged once; without
 * one, the chooser comes up in a loop until a folder is accepted or the user cancels. Both ways go
 * through GameFolderOf and HoldsGame, and the questions go through FolderPrompts, so the decision
 * itself needs no window.
 */
#include "launcher/folder_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "launcher/launcher_texts.h"

namespace launcher {

std::optional<QString> ChooseGameFolder(const LaunchRequest& request, const QString& currentFolder,
                                        FolderPrompts& prompts) {
    if (!request.folder.isEmpty()) {
        const QString folder = GameFolderOf(request.folder);
        if (HoldsGame(folder) || prompts.ConfirmOtherFolder(folder)) return folder;
        return std::nullopt;
    }
    const QString start = HoldsGame(currentFolder) ? currentFolder : QString();
    // A refused folder brings the chooser back, so a wrong click costs no restart.
    while (const std::optional<QString> chosen = prompts.ChooseFolder(start)) {
        // A folder deleted since it was picked makes GameFolderOf throw, which ends the loop
        // instead of asking again.
        const QString folder = GameFolderOf(*chosen);
        if (HoldsGame(folder) || prompts.ConfirmOtherFolder(folder)) return folder;
    }
    return std::nullopt;
}

std::optional<QString> QtFolderPrompts::ChooseFolder(const QString& start) {
    const QString caption = LauncherTexts::tr("%1: choose the game's folder").arg(ToolTitle(tool_));
    const QString folder = QFileDialog::getExistingDirectory(nullptr, caption, start);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

bool QtFolderPrompts::ConfirmOtherFolder(const QString& folder) {
    // One arg() call fills in both values. With two chained calls, a folder named "a%2" would have
    // the tool's name put into its own.
    const QString text = LauncherTexts::tr(
                             "%1 holds no FF7.exe; it may not be the "
                             "game's folder.\n\nStart %2 there anyway?")
                             .arg(QDir::toNativeSeparators(folder), tool_);
    QMessageBox box(QMessageBox::Question, ToolTitle(tool_), text,
                    QMessageBox::Yes | QMessageBox::No);
    // Otherwise Qt could take markup in a folder name for rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace launcher
