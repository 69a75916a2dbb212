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

/// The name editor's one window: select a save, type new names, apply them.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// The window; files are read from `workFolder` and the table is saved in `executableFolder`.
    TForm1(platform::Prompts& prompts, QString workFolder, QString executableFolder,
           QWidget* parent = nullptr);

    /// Whether a save is selected.
    bool IsSaveSelected() const { return SaveSelected == kSaveSelected; }

public slots:
    /// "选择纪录": loads the table and the chosen save file.
    void Button1Click();
    /// "更改名字": applies the names to the table and the save.
    void Button2Click();

private:
    static constexpr int kSaveSelected = 10;
    static constexpr int kNoSaveSelected = 0;

    void CreateControls();
    NameTexts EditNames() const;

    platform::Prompts& prompts_;
    const QString workFolder_;
    const QString executableFolder_;
    std::optional<Selection> selection_;
    int SaveSelected = kNoSaveSelected;

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    std::array<QLineEdit*, kCharacterCount> edits_{};  // Edit1 to Edit9
};

}  // namespace rosterpen
