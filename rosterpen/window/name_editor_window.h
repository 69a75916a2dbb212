#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "platform/prompts.h"
#include "rosterpen/namechange/name_change.h"
#include "rosterpen/saveslot/name_pairs.h"

class QLineEdit;
class QPushButton;

namespace rosterpen {

/// The application title, also the window's caption.
inline constexpr char kApplicationTitle[] = "Rosterpen";

/// rosterpen's one window: select a save, type new names for the nine characters, apply them.
/// It holds the selection between the two clicks; each handler is a short script over the
/// name-change module:
/// - onSelectSaveClicked: SelectSave (namechange), the table and then the chosen save file;
/// - onChangeNamesClicked: ApplyNames (namechange), which assigns the name rows, saves the table,
///   writes the name fields and the slot checksum and writes the save back.
/// The controls keep their designer names as object names, which accessibility tools and tests look
/// for; the constructor and the tables at the top of name_editor_window.cpp set them.
class NameEditorWindow : public QWidget {
    Q_OBJECT
public:
    /// The window; files are read from `workFolder` and the table is saved in `executableFolder`.
    NameEditorWindow(platform::Prompts& prompts, QString workFolder, QString executableFolder,
                     QWidget* parent = nullptr);

    /// Whether a save is selected.
    bool IsSaveSelected() const { return saveSelected_ == kSaveSelected; }

public slots:
    /// "选择纪录": loads the table and the chosen save file.
    void onSelectSaveClicked();
    /// "更改名字": applies the names to the table and the save.
    void onChangeNamesClicked();

private:
    static constexpr int kSaveSelected = 10;
    static constexpr int kNoSaveSelected = 0;

    void CreateControls();
    NameTexts TypedNames() const;

    platform::Prompts& prompts_;
    const QString workFolder_;
    const QString executableFolder_;
    std::optional<Selection> selection_;
    int saveSelected_ = kNoSaveSelected;

    QPushButton* selectSaveButton_ = nullptr;
    QPushButton* changeNamesButton_ = nullptr;
    std::array<QLineEdit*, kCharacterCount> nameEdits_{};  // one per character k
};

}  // namespace rosterpen
