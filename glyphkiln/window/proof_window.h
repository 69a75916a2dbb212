#pragma once

#include <QFileSystemWatcher>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "glyphkiln/proofing/cell_marks.h"
#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/sheets/code_walk.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Prompts;
}

namespace glyphkiln {

class SheetCanvas;

/// The proofreader's view of a game folder's built sheets, resizable and read-only: both sheets
/// zoomed by whole steps, check's findings for the folder's settings marked on their cells and
/// listed beside them, a find box, a line of text or a save's names drawn from the sheets below
/// them, and a bar that says when the sheets are older than the table. It reloads when the sheets
/// or the table change on the disk. It takes no lock and writes nothing. Each handler is a short
/// script over the logic: Reload: CheckGameFolder, MarksOfCheck (proofing), PictureOfSheetFile,
/// StaleSheetsWarning (sheets); onFindEdited: FindCells (proofing); RedrawTextLine: PictureOfText,
/// PictureOfSaveNames (proofing).
class ProofWindow : public QMainWindow {
    Q_OBJECT

public:
    ProofWindow(platform::Prompts& prompts, QString gameFolder, QWidget* parent = nullptr);
    ~ProofWindow() override;

    /// The check shown, as last loaded.
    const FolderCheck& Check() const { return check_; }
    const std::vector<CellMark>& Marks() const { return marks_; }
    SheetCanvas& Canvas() const { return *canvas_; }
    QScrollArea& SheetScroll() const { return *scrollArea_; }

public slots:
    /// Reads the sheets, the table and the settings again and checks them.
    void Reload();
    void onZoomChanged(int zoom);
    void onKindToggled();
    void onFindingChosen(QTreeWidgetItem* item);
    void onCellPointed(std::optional<glyphkiln::SheetCode> code);
    void onCellClicked(glyphkiln::SheetCode code);
    void onFindEdited();
    void onSaveClicked();
    void RedrawTextLine();

private:
    void CreateControls();
    void LoadSheets(QStringList& problems);
    void FillFindings();
    void WatchFiles();
    // Frames the cells of these keys and shows the first.
    void ChooseCells(const std::vector<std::string>& keys);
    void ShowCell(const SheetCell& cell);
    QString DescribeCell(const SheetCode& code) const;
    int ChosenSpacing() const;

    platform::Prompts& prompts_;
    const QString gameFolder_;
    FolderCheck check_;
    QString checkProblem_;  // why the folder could not be checked; empty when it was
    std::vector<CellMark> marks_;
    std::string sheetABytes_;
    std::string sheetBBytes_;
    QImage sheetA_;
    QImage sheetB_;
    QString settingsSource_;
    std::optional<QString> savePath_;
    QFileSystemWatcher watcher_;
    QTimer reloadTimer_;  // a build replaces three files: one reload for all of them

    QLabel* staleBar_ = nullptr;
    QSpinBox* zoomBox_ = nullptr;
    QCheckBox* gridBox_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QLabel* findResult_ = nullptr;
    std::array<QCheckBox*, kMarkKindCount> kindBoxes_{};
    QLabel* countsLabel_ = nullptr;
    QTreeWidget* findingsTree_ = nullptr;
    QLabel* cellInfo_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    SheetCanvas* canvas_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    QComboBox* spacingBox_ = nullptr;
    QLabel* linePicture_ = nullptr;
    QLabel* lineProblem_ = nullptr;
};

}  // namespace glyphkiln
