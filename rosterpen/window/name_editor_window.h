#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "rosterpen/namechange/name_change.h"
#include "rosterpen/saveslot/name_text.h"

namespace platform {
class Prompts;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rosterpen {

class NameValidator;

/// The application title, also the window's caption.
inline constexpr char kApplicationTitle[] = "Rosterpen";

/// What the window says after a change: the success message; the folders whose saves kept their
/// names and that saves elsewhere may now read otherwise, when a kept folder lies outside the game
/// folder (see `KeptOutsideGameFolder`); and that the fonts need a build with glyphkiln.
QString ChangedMessage(const QStringList& keptFolders, const QString& gameFolder,
                       const QString& historyFolder);

/// rosterpen's one window: select a save, type new names for the nine characters, apply them.
/// It holds the selection between the two clicks; each handler is a short script over the
/// name-change module:
/// - onSelectSaveClicked: SelectSave (namechange), the table and then the chosen save file; then
///   the chosen slot's names (SlotNames) in the edits;
/// - onSlotChosen: the newly chosen slot's names in the edits, dropping what was typed;
/// - onChangeNamesClicked: ApplyNames (namechange) on the chosen slot, which assigns the name rows,
///   saves the table, writes the slot's name fields and checksum and writes the save back.
/// The controls keep their designer names as object names, which accessibility tools and tests look
/// for; the constructor and the tables at the top of name_editor_window.cpp set them.
class NameEditorWindow : public QWidget {
    Q_OBJECT
public:
    /// The window; files are read from `workFolder` and the table is saved in `executableFolder`.
    NameEditorWindow(platform::Prompts& prompts, QString workFolder, QString executableFolder,
                     QWidget* parent = nullptr);

    /// Whether a save is selected.
    bool IsSaveSelected() const { return selection_.has_value(); }

public slots:
    /// "选择纪录": loads the table and the chosen save file.
    void onSelectSaveClicked();
    /// "更改名字": applies the names to the table and the chosen slot of the save.
    void onChangeNamesClicked();
    /// "纪录": shows the names the newly chosen slot holds.
    void onSlotChosen();

private:
    void CreateControls();
    void CreateSlotChooser();
    NameTexts TypedNames() const;
    int ChosenSlot() const;
    /// Shows the selected save's path under the chooser.
    void ShowSavePath();
    /// Marks the slots of the selected save that hold no saved game in the chooser.
    void MarkSlots();
    /// The chosen slot's names as the selection's table reads them; empty edits without one.
    void ShowSlotNames();

    platform::Prompts& prompts_;
    const QString workFolder_;
    const QString executableFolder_;
    std::optional<Selection> selection_;  // none before a selection and after a change

    QPushButton* selectSaveButton_ = nullptr;
    QPushButton* changeNamesButton_ = nullptr;
    std::array<QLineEdit*, kCharacterCount> nameEdits_{};           // one per character k
    std::array<NameValidator*, kCharacterCount> nameValidators_{};  // each knows its slot's name
    QComboBox* slotChooser_ = nullptr;
    QLabel* savePathLabel_ = nullptr;
};

}  // namespace rosterpen
