/*
 * Loads a game folder's table, settings and two sheets into one set of members and fills the
 * controls from them. Reload runs the check first, then loads the sheet bytes and pictures and
 * derives the cell marks, and only then refreshes the list, the canvas and the text line. The
 * findings tree, the find box and a click on the canvas all end in ChooseCells, which scrolls to
 * the first cell, describes it and frames the whole choice. File changes come back to Reload
 * through a watcher and a short timer, so the finding indices kept in tree items and marks are
 * renewed together with the findings. Platform errors from the check, the sheets and the save
 * become lines of text, so one unreadable file leaves the other parts working.
 */
#include "glyphkiln/window/proof_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "chartable/table_key.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/proofing/cell_search.h"
#include "glyphkiln/proofing/save_picture.h"
#include "glyphkiln/proofing/text_picture.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "glyphkiln/window/sheet_canvas.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/prompts.h"
#include "platform/session/whole_file.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace glyphkiln {

namespace {

constexpr int kKeyRole = Qt::UserRole;          // a child item's code
constexpr int kFindingRole = Qt::UserRole + 1;  // a top item's index in the findings
constexpr int kReloadDelayMs = 300;
constexpr int kStartZoom = 2;
constexpr int kSwatchSize = 12;
constexpr int kPictureGap = 8;  // between the text line and the save's names

// A filled square used as an icon, which ties a check box or a finding to the colour of its marks
// on the canvas. The alpha of `color` is ignored, so the square is opaque.
QIcon Swatch(QRgb color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(QColor::fromRgb(color));
    return QIcon(pixmap);
}

// What the window watches, with what tells a new file from the old: a replaced file has a new
// change time even where its size and modification time were kept.
QString Stamp(const QString& path) {
    // The stamps are only compared for equality, never taken apart. A missing file gets "-", which
    // no existing file can give, so creating or deleting a file changes its stamp as well.
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("-");
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

// Makes one word of a POSIX shell command out of any path. Text of plain ASCII path characters
// passes unchanged; anything else, also an empty text or a Chinese folder name, is put in single
// quotes.
QString ShellWord(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+-]+$"));
    if (plain.match(text).hasMatch()) return text;
    QString quoted = text;
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// Both ends are inclusive, as QRect counts them: a box at x 0 with a width of 24 reads "x 0 to
// 23".
QString BoxText(const QRect& box) {
    return ProofWindow::tr("x %1 to %2, y %3 to %4")
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom());
}

}  // namespace

// `prompts` is kept by reference and must outlive the window. The controls have to exist before
// the first Reload, which writes into nearly all of them without testing for null.
ProofWindow::ProofWindow(platform::Prompts& prompts, QString gameFolder, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), gameFolder_(std::move(gameFolder)) {
    setObjectName(QStringLiteral("ProofWindow"));
    setWindowTitle(tr("Glyphkiln view: %1").arg(platform::FullPath(gameFolder_)));
    CreateControls();
    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(kReloadDelayMs);
    connect(&reloadTimer_, &QTimer::timeout, this, &ProofWindow::Reload);
    // Starting a running timer begins its delay again, so Reload waits until the files have been
    // quiet for 300 ms: changes at 0, 100 and 200 ms give one reload at about 500 ms.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reloadTimer_.start(); });
    Reload();
}

ProofWindow::~ProofWindow() = default;

// Builds the whole widget tree, then connects the signals, then sets the start zoom. Values set
// before the connections run no handler, which matters because the handlers use controls created
// further down.
void ProofWindow::CreateControls() {
    auto* toolBar = addToolBar(tr("View"));
    toolBar->setObjectName(QStringLiteral("viewBar"));
    toolBar->setMovable(false);
    toolBar->addWidget(new QLabel(tr("Zoom:"), toolBar));
    zoomBox_ = new QSpinBox(toolBar);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setRange(SheetCanvas::kMinZoom, SheetCanvas::kMaxZoom);
    zoomBox_->setSuffix(QStringLiteral("x"));
    toolBar->addWidget(zoomBox_);
    gridBox_ = new QCheckBox(tr("Cell grid"), toolBar);
    gridBox_->setObjectName(QStringLiteral("gridBox"));
    toolBar->addWidget(gridBox_);
    toolBar->addSeparator();
    toolBar->addWidget(new QLabel(tr("Find:"), toolBar));
    findEdit_ = new QLineEdit(toolBar);
    findEdit_->setObjectName(QStringLiteral("findEdit"));
    findEdit_->setPlaceholderText(tr("character, key (C0A5) or U+554A"));
    findEdit_->setClearButtonEnabled(true);
    findEdit_->setMaximumWidth(220);
    toolBar->addWidget(findEdit_);
    findResult_ = new QLabel(toolBar);
    findResult_->setObjectName(QStringLiteral("findResult"));
    toolBar->addWidget(findResult_);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    staleBar_ = new QLabel(central);
    staleBar_->setObjectName(QStringLiteral("staleBar"));
    staleBar_->setWordWrap(true);
    staleBar_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    staleBar_->setStyleSheet(
        QStringLiteral("QLabel { background: #fff1b8; color: #3d2e00; border: 1px solid #d9b84a; "
                       "padding: 4px; }"));
    layout->addWidget(staleBar_);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    layout->addWidget(splitter, 1);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The canvas is given the members themselves. Reload assigns new pictures and marks to them
    // and afterwards only asks for a repaint, so these three must stay the objects the canvas
    // draws from. The scroll area takes ownership of the canvas in setWidget.
    canvas_ = new SheetCanvas(sheetA_, sheetB_, marks_);
    canvas_->setObjectName(QStringLiteral("sheetCanvas"));
    scrollArea_ = new QScrollArea(left);
    scrollArea_->setObjectName(QStringLiteral("sheetScroll"));
    scrollArea_->setWidget(canvas_);
    scrollArea_->setFocusPolicy(Qt::StrongFocus);
    leftLayout->addWidget(scrollArea_, 1);

    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(new QLabel(tr("Text:"), left));
    textEdit_ = new QLineEdit(left);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    textEdit_->setPlaceholderText(tr("a line of text, drawn from the sheets as the game shows it"));
    lineRow->addWidget(textEdit_, 1);
    lineRow->addWidget(new QLabel(tr("Spacing:"), left));
    spacingBox_ = new QComboBox(left);
    spacingBox_->setObjectName(QStringLiteral("spacingBox"));
    // The letters stand at the same indices as kSpacingChoices, which ChosenSpacing looks up by
    // the box's index. A change to one list needs the same change in the other.
    spacingBox_->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                           QStringLiteral("D"), QStringLiteral("E")});
    // Starts the box on the spacing found for this game folder. Where no choice has that value,
    // the box stays on its first item.
    const int menuSpacing = MenuPreviewSpacing(gameFolder_);
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        if (kSpacingChoices[i].previewFar == menuSpacing) {
            spacingBox_->setCurrentIndex(int(i));
            break;
        }
    lineRow->addWidget(spacingBox_);
    auto* saveButton = new QPushButton(tr("Save's names..."), left);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    lineRow->addWidget(saveButton);
    leftLayout->addLayout(lineRow);
    lineProblem_ = new QLabel(left);
    lineProblem_->setObjectName(QStringLiteral("lineProblem"));
    lineProblem_->setWordWrap(true);
    leftLayout->addWidget(lineProblem_);
    auto* pictureScroll = new QScrollArea(left);
    linePicture_ = new QLabel;
    linePicture_->setObjectName(QStringLiteral("linePicture"));
    linePicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureScroll->setWidget(linePicture_);
    pictureScroll->setWidgetResizable(true);
    pictureScroll->setMaximumHeight(220);
    leftLayout->addWidget(pictureScroll);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    for (const MarkKind kind : kMarkKinds) {
        auto* box = new QCheckBox(MarkKindName(kind), right);
        box->setObjectName(QStringLiteral("kind%1").arg(int(kind)));
        box->setIcon(Swatch(MarkColor(kind)));
        // Checked before the connection is made: onKindToggled reads the boxes of all kinds, and
        // those of the later kinds are still null while this loop runs.
        box->setChecked(true);
        kindBoxes_[std::size_t(kind)] = box;
        rightLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &ProofWindow::onKindToggled);
    }
    countsLabel_ = new QLabel(right);
    countsLabel_->setObjectName(QStringLiteral("countsLabel"));
    countsLabel_->setWordWrap(true);
    countsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rightLayout->addWidget(countsLabel_);
    findingsTree_ = new QTreeWidget(right);
    findingsTree_->setObjectName(QStringLiteral("findingsTree"));
    findingsTree_->setHeaderLabels({tr("Keys"), tr("Kind"), tr("Finding")});
    findingsTree_->setUniformRowHeights(true);
    findingsTree_->header()->setStretchLastSection(true);
    rightLayout->addWidget(findingsTree_, 1);
    cellInfo_ = new QLabel(right);
    cellInfo_->setObjectName(QStringLiteral("cellInfo"));
    cellInfo_->setWordWrap(true);
    cellInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cellInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for seven lines is kept from the start, so the findings list above does not change
    // height as the pointer moves between cells with short descriptions.
    cellInfo_->setMinimumHeight(fontMetrics().lineSpacing() * 7);
    rightLayout->addWidget(cellInfo_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("statusBar"));

    connect(zoomBox_, &QSpinBox::valueChanged, this, &ProofWindow::onZoomChanged);
    connect(gridBox_, &QCheckBox::toggled, canvas_, &SheetCanvas::SetGrid);
    connect(findEdit_, &QLineEdit::textEdited, this, &ProofWindow::onFindEdited);
    connect(findEdit_, &QLineEdit::returnPressed, this, &ProofWindow::onFindEdited);
    connect(findingsTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { onFindingChosen(item); });
    connect(canvas_, &SheetCanvas::cellPointed, this, &ProofWindow::onCellPointed);
    connect(canvas_, &SheetCanvas::cellClicked, this, &ProofWindow::onCellClicked);
    // A zoom step asked for on the canvas goes through the spin box, which holds it within the
    // zoom range and passes it to onZoomChanged like a typed value.
    connect(canvas_, &SheetCanvas::zoomStepAsked, this,
            [this](int step) { zoomBox_->setValue(zoomBox_->value() + step); });
    connect(textEdit_, &QLineEdit::textChanged, this, &ProofWindow::RedrawTextLine);
    connect(spacingBox_, &QComboBox::currentIndexChanged, this, &ProofWindow::RedrawTextLine);
    connect(saveButton, &QPushButton::clicked, this, &ProofWindow::onSaveClicked);
    auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
    connect(zoomIn, &QShortcut::activated, zoomBox_, &QSpinBox::stepUp);
    // Zooms in with Ctrl and the equals key too, for keyboards where plus needs Shift.
    auto* zoomInToo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
    connect(zoomInToo, &QShortcut::activated, zoomBox_, &QSpinBox::stepUp);
    auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
    connect(zoomOut, &QShortcut::activated, zoomBox_, &QSpinBox::stepDown);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, findEdit_, [this] {
        findEdit_->setFocus();
        findEdit_->selectAll();
    });

    zoomBox_->setValue(kStartZoom);
    // The spin box signals only a changed value. Setting the canvas directly makes the two agree
    // even if the box already stood at the start zoom.
    canvas_->SetZoom(kStartZoom);
    resize(1180, 820);
    scrollArea_->setFocus();
}

// Loads each sheet by itself, so a failure of one still shows the other. Each failure adds a line
// to `problems`.
void ProofWindow::LoadSheets(QStringList& problems) {
    const auto load = [&](const char* file, std::string& bytes, QImage& picture) {
        const QString path = gamefolder::GamePath(gameFolder_, file);
        try {
            bytes = platform::ReadWholeFile(path, kSheetFileBytes);
            picture = PictureOfSheetFile(bytes, path).image;
        } catch (const platform::Error& error) {
            problems << error.Text();
            // Bytes and picture are replaced together: the text line is drawn from the bytes and
            // the save's names from the pictures. If the bytes were read but could not be turned
            // into a picture, they are dropped too, and a blank sheet of full size keeps the
            // canvas usable.
            bytes.clear();
            picture = QImage(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
            picture.fill(kBackgroundColor);
        }
    };
    load(gamefolder::kSheetAFile, sheetABytes_, sheetA_);
    load(gamefolder::kSheetBFile, sheetBBytes_, sheetB_);
}

// The order matters: the marks are made from the new check, the list needs both, and the text line
// needs the new table and sheets. Problems are collected on the way and shown together in the bar.
void ProofWindow::Reload() {
    QStringList problems;
    GlyphStyle style;
    try {
        style = StyleChoices{}.StyleFor(gameFolder_, settingsSource_);
    } catch (const platform::Error& error) {
        problems << error.Text();
        // Settings that cannot be used do not stop the view: the check runs with the default
        // style, and settingsSource_ is filled again to name what was really used.
        StyleChoices defaults;
        defaults.defaults = true;
        style = defaults.StyleFor(gameFolder_, settingsSource_);
    }
    checkProblem_.clear();
    try {
        // The view writes nothing, not even the ink cache a check keeps.
        check_ = CheckGameFolder(gameFolder_, style, GlyphInkCache::Use::TakeOnly);
    } catch (const platform::Error& error) {
        problems << error.Text();
        checkProblem_ = error.Text();
        // An empty check keeps findings of the former state from standing beside the new sheets.
        // checkProblem_ then takes the place of the counts below the kinds.
        check_ = {};
    }
    LoadSheets(problems);
    marks_ = MarksOfCheck(check_);
    if (const std::optional<QString> stale = StaleSheetsWarning(gameFolder_)) problems << *stale;
    if (problems.isEmpty()) {
        staleBar_->hide();
    } else {
        // The build command follows every kind of problem, not only outdated sheets. The folder is
        // given in full and quoted, so the line can be copied into a shell opened anywhere.
        problems << tr("To build the sheets again: %1")
                        .arg(QStringLiteral("glyphkiln build -C ") +
                             ShellWord(platform::FullPath(gameFolder_)));
        staleBar_->setText(problems.join(u'\n'));
        staleBar_->show();
    }
    FillFindings();
    // The frames carry ink boxes of the former check, so they are dropped. A search still standing
    // in the find box is run again below and frames its cells anew, which also scrolls to the
    // first of them.
    canvas_->SetChosen({});
    canvas_->update();
    RedrawTextLine();
    if (!findEdit_->text().isEmpty()) onFindEdited();
    WatchFiles();
}

// Rebuilds the list and the numbers beside the kinds from check_ and marks_. Signals are blocked,
// since a change of the current item during the rebuild would run onFindingChosen and move the
// view.
void ProofWindow::FillFindings() {
    const QSignalBlocker blocker(findingsTree_);
    findingsTree_->clear();
    // A cell counts once under each kind it has, so the numbers can add up to more than the marked
    // cells: one cell with two kinds adds one to both.
    std::array<int, kMarkKindCount> cellsOfKind{};
    for (const CellMark& mark : marks_)
        for (const MarkKind kind : kMarkKinds)
            if (mark.kinds & BitOf(kind)) ++cellsOfKind[std::size_t(kind)];
    for (const MarkKind kind : kMarkKinds)
        kindBoxes_[std::size_t(kind)]->setText(
            tr("%1 (%n cell(s))", nullptr, cellsOfKind[std::size_t(kind)]).arg(MarkKindName(kind)));

    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < check_.findings.size(); ++i) {
        const Finding& finding = check_.findings[i];
        const std::vector<std::string> keys = finding.CellKeys();
        // Named as check names them: many keys as ranges of the walk.
        const QString shown = GroupedKeys(finding.keys);
        auto* item = new QTreeWidgetItem(
            {shown, finding.kind == Finding::Kind::Error ? tr("error") : tr("note"), finding.text});
        // Top items stand in the order of check_.findings. This index leads from an item to its
        // finding, and onCellClicked uses the same order to go from a finding to its item; sorting
        // the tree would break the second way.
        item->setData(0, kFindingRole, int(i));
        item->setToolTip(2, finding.Line());
        // A finding without cells has no mark on the sheets and so gets no colour. Children are
        // added only for two or more keys, as the top item already leads to a single one.
        if (!keys.empty()) item->setIcon(0, Swatch(MarkColor(MarkKindOf(finding.topic))));
        if (keys.size() > 1)
            for (const std::string& key : keys) {
                auto* child = new QTreeWidgetItem(item, {QString::fromStdString(key)});
                child->setData(0, kKeyRole, QString::fromStdString(key));
            }
        items.append(item);
    }
    findingsTree_->addTopLevelItems(items);
    findingsTree_->resizeColumnToContents(1);
    // No count line where nothing was checked: it would read as a table without findings.
    countsLabel_->setText(
        !checkProblem_.isEmpty()
            ? tr("Not checked: %1").arg(checkProblem_)
            : FindingCounts(check_.findings, platform::FullPath(gamefolder::GamePath(
                                                 gameFolder_, gamefolder::kTableFile))) +
                  GlyphkilnCommandLineTexts::tr(", with %1.").arg(settingsSource_));
}

// Runs at the end of each reload, because QFileSystemWatcher stops watching a file once it has
// been removed or replaced. The folder itself is added once and stays watched.
void ProofWindow::WatchFiles() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (watcher_.directories().isEmpty()) watcher_.addPath(gameFolder_);
    QStringList files;
    for (const char* file :
         {gamefolder::kTableFile, gamefolder::kSheetAFile, gamefolder::kSheetBFile})
        files << gamefolder::GamePath(gameFolder_, file);
    files << SettingsPath(gameFolder_);
    QStringList stamps;
    for (const QString& file : files) {
        stamps << Stamp(file);
        // A missing file cannot be watched. Its "-" stamp is kept all the same, so the folder's
        // signal notices when it appears.
        if (QFileInfo::exists(file)) watcher_.addPath(file);
    }
    // A change in the folder that leaves these files as they were (a build's record written, a
    // spacing patch) does not reload.
    disconnect(&watcher_, &QFileSystemWatcher::directoryChanged, this, nullptr);
    // The handler holds its own copy of the stamps, so the former one is disconnected first.
    // Otherwise each reload would leave behind a handler with outdated stamps, which would start
    // the timer at any change in the folder.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this, files, stamps] {
        QStringList now;
        for (const QString& file : files) now << Stamp(file);
        if (now != stamps) reloadTimer_.start();
    });
}

// Runs for every change of the spin box. Scroll positions and the old zoom are read before the
// canvas takes the new zoom.
void ProofWindow::onZoomChanged(int zoom) {
    // The sheet point in the middle of the view stays in the middle.
    QScrollBar* horizontal = scrollArea_->horizontalScrollBar();
    QScrollBar* vertical = scrollArea_->verticalScrollBar();
    const QSize viewport = scrollArea_->viewport()->size();
    // Where the canvas fitted the view, its left or top edge stays at the view's.
    const double old = canvas_->Zoom();
    const auto middle = [&](const QScrollBar* bar, int side) {
        // Gives the middle of the view in sheet pixels. At zoom 2 with a view 600 wide and the bar
        // at 400 it is (400 + 300) / 2 = 350; at zoom 3 the bar then goes to 350 * 3 - 300 = 750.
        // With nothing to scroll, dividing by the new zoom makes the later sum come out at 0.
        return bar->maximum() == 0 ? side / 2.0 / zoom : (bar->value() + side / 2.0) / old;
    };
    const QPointF kept(middle(horizontal, viewport.width()), middle(vertical, viewport.height()));
    canvas_->SetZoom(zoom);
    // Set after the canvas has its new zoom, since a scroll bar cuts a value down to its present
    // range.
    horizontal->setValue(int(kept.x() * zoom - viewport.width() / 2.0));
    vertical->setValue(int(kept.y() * zoom - viewport.height() / 2.0));
    // The text line is drawn at the canvas's zoom and must follow it.
    RedrawTextLine();
}

// Builds the set of shown kinds afresh from all the boxes, so it does not matter which one was
// toggled.
void ProofWindow::onKindToggled() {
    MarkKinds shown = 0;
    for (const MarkKind kind : kMarkKinds)
        if (kindBoxes_[std::size_t(kind)]->isChecked()) shown |= BitOf(kind);
    canvas_->SetShownKinds(shown);
}

// A child item stands for one cell, a top item for all cells of its finding. Only children hold a
// key, so the key is tried first. The item is null when the tree has no current item.
void ProofWindow::onFindingChosen(QTreeWidgetItem* item) {
    if (!item) return;
    const QVariant key = item->data(0, kKeyRole);
    if (key.isValid()) {
        ChooseCells({key.toString().toStdString()});
        return;
    }
    const int index = item->data(0, kFindingRole).toInt();
    ChooseCells(check_.findings[std::size_t(index)].CellKeys());
}

// Keys that do not parse or have no place on the sheets are skipped. If none is left, the frames
// go away but the description of the last cell stays.
void ProofWindow::ChooseCells(const std::vector<std::string>& keys) {
    std::vector<CellMark> chosen;
    for (const std::string& key : keys) {
        const std::optional<chartable::TableKey> code = chartable::TableKey::Parse(key);
        const std::optional<SheetCell> cell =
            code ? CellOf(code->Lead(), code->Trail()) : std::nullopt;
        if (!cell) continue;
        CellMark mark;
        mark.key = key;
        mark.cell = *cell;
        // A cell the check did not scan is still framed, only without ink boxes.
        if (const auto scanned = std::ranges::find(check_.cells, key, &ScannedCell::key);
            scanned != check_.cells.end()) {
            mark.glyphBox = scanned->ink.glyphBox;
            mark.shadowBox = scanned->ink.shadowBox;
        }
        chosen.push_back(std::move(mark));
    }
    if (chosen.empty()) {
        canvas_->SetChosen({});
        return;
    }
    // The view and the description are set while `chosen` still holds its cells; the last line
    // moves them into the canvas. The first key was parsed in the loop above, so it has a value
    // here.
    ShowCell(chosen.front().cell);
    const std::optional<chartable::TableKey> first = chartable::TableKey::Parse(chosen.front().key);
    cellInfo_->setText(DescribeCell({first->Lead(), first->Trail()}));
    canvas_->SetChosen(std::move(chosen));
}

void ProofWindow::ShowCell(const SheetCell& cell) {
    // The margin is counted from the cell's centre, two cell sizes to each side, so neighbouring
    // cells come into view too. If that area is visible already, the view does not move.
    const QRect box = canvas_->CellRect(cell);
    scrollArea_->ensureVisible(box.center().x(), box.center().y(), box.width() * 2,
                               box.height() * 2);
}

// Collects what the check knows of one cell, a line for each fact, ending with the findings that
// touch it. It reads check_ and marks_ only and draws nothing.
QString ProofWindow::DescribeCell(const SheetCode& code) const {
    const std::string key = CodeKey(code.lead, code.trail);
    const auto scanned = std::ranges::find(check_.cells, key, &ScannedCell::key);
    QStringList lines;
    if (scanned == check_.cells.end()) {
        lines << tr("%1: beyond the table's last row; the build leaves the cell empty")
                     .arg(QString::fromStdString(key));
        return lines.join(u'\n');
    }
    const ScannedCell& cell = *scanned;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF shows its real code point and not
    // half of it. Only the first code point is named.
    const QString character =
        cell.text.isEmpty()
            ? tr("nothing drawn")
            : tr("\"%1\" U+%2").arg(cell.text).arg(CodePointDigits(cell.text.toUcs4().value(0)));
    lines << QStringLiteral("%1  %2").arg(QString::fromStdString(key), character);
    if (cell.row < 0)
        lines << (cell.keyMissing ? tr("No row; nothing was drawn before it") : tr("No row"));
    else if (cell.keyMissing)
        lines << tr("No row: the build reports \"Wrong: %1\" and draws line %2 again")
                     .arg(QString::fromStdString(key))
                     .arg(cell.row + 1);
    else
        lines << tr("Line %1 of the table").arg(cell.row + 1);
    if (!cell.text.isEmpty()) {
        const QFontInfo face(cell.font);
        QString line = tr("Face: %1, %2 px").arg(face.family()).arg(cell.font.pixelSize());
        if (!cell.drawnInstead.isEmpty()) {
            QStringList faces;
            for (const QString& stand : cell.drawnInstead)
                faces << (stand.isEmpty() ? tr("none") : stand);
            // Duplicates go after the empty names have become "none", so a text whose characters
            // fell back to the same face names it once.
            faces.removeDuplicates();
            // Both texts are put in by one call. With two calls in a row, a face name containing
            // something like %2 would be taken for a placeholder.
            line =
                tr("%1, which lacks it; drawn in %2").arg(line, faces.join(QStringLiteral(", ")));
        }
        lines << line;
    }
    // The glyph decides: without glyph ink the cell reads as having none. The line saying that all
    // ink lies inside therefore also asks for a glyph box, or an empty cell would get both.
    if (cell.ink.glyphBox.isEmpty()) {
        lines << tr("No ink");
    } else {
        QString ink = tr("Ink: glyph %1").arg(BoxText(cell.ink.glyphBox));
        if (!cell.ink.shadowBox.isEmpty())
            ink += tr("; shadow %1").arg(BoxText(cell.ink.shadowBox));
        lines << ink;
    }
    if (cell.ink.glyph.Any())
        lines << tr("Glyph outside: %1").arg(DescribeOverflow(cell.ink.glyph));
    if (cell.ink.shadow.Any())
        lines << tr("Shadow outside: %1").arg(DescribeOverflow(cell.ink.shadow));
    if (!cell.ink.glyph.Any() && !cell.ink.shadow.Any() && !cell.ink.glyphBox.isEmpty())
        lines << tr("All its ink lies inside the cell");
    const auto mark = std::ranges::find(marks_, key, &CellMark::key);
    if (mark != marks_.end())
        for (const int index : mark->findings) lines << check_.findings[std::size_t(index)].Line();
    return lines.join(u'\n');
}

// Without a code only the status bar is cleared. The label keeps the last cell's text, so it can
// still be read and selected once the pointer has left the cells.
void ProofWindow::onCellPointed(std::optional<SheetCode> code) {
    if (!code) {
        statusBar()->clearMessage();
        return;
    }
    const QString text = DescribeCell(*code);
    // The status bar has a single line, so a copy with separators goes there and the label gets
    // the text with its line breaks.
    statusBar()->showMessage(QString(text).replace(u'\n', QStringLiteral("  |  ")));
    cellInfo_->setText(text);
}

void ProofWindow::onCellClicked(SheetCode code) {
    const std::string key = CodeKey(code.lead, code.trail);
    const auto mark = std::ranges::find(marks_, key, &CellMark::key);
    if (mark != marks_.end()) {
        // Blocked so that selecting the finding does not run onFindingChosen, which would frame
        // all cells of the finding; ChooseCells below frames just the clicked one.
        const QSignalBlocker blocker(findingsTree_);
        // A cell with several findings selects the first. A mark must hold at least one finding,
        // and its indices are those of the tree's top items.
        QTreeWidgetItem* item = findingsTree_->topLevelItem(mark->findings.front());
        findingsTree_->setCurrentItem(item);
        findingsTree_->scrollToItem(item);
    }
    ChooseCells({key});
}

// Return runs the same search again, which brings the found cell back after the view was scrolled
// away. After a failed check the table searched is empty.
void ProofWindow::onFindEdited() {
    const CellSearch search = FindCells(findEdit_->text(), check_.table);
    findResult_->setText(search.description);
    ChooseCells(search.keys);
}

void ProofWindow::onSaveClicked() {
    // A cancelled prompt gives no path and leaves the save chosen before in place.
    if (const std::optional<QString> path = prompts_.ChooseOpenFile(platform::SaveFileFilters())) {
        savePath_ = *path;
        RedrawTextLine();
    }
}

int ProofWindow::ChosenSpacing() const {
    // An empty box has index -1, which is taken as the first choice.
    return kSpacingChoices[std::size_t(std::max(0, spacingBox_->currentIndex()))].previewFar;
}

// Draws up to two pictures below each other, the typed line and the names from the chosen save.
// Each has its own error handling, so a typed text that cannot be drawn does not hide the names.
void ProofWindow::RedrawTextLine() {
    QStringList problems;
    std::vector<QImage> pictures;
    const QString text = textEdit_->text();
    if (!text.isEmpty()) {
        try {
            pictures.push_back(PictureOfText(
                text, check_.table, sheetABytes_,
                gamefolder::GamePath(gameFolder_, gamefolder::kSheetAFile), sheetBBytes_,
                gamefolder::GamePath(gameFolder_, gamefolder::kSheetBFile), ChosenSpacing()));
        } catch (const platform::Error& error) {
            problems << error.Text();
        }
    }
    if (savePath_) {
        try {
            // The save is read again at each redraw, so the names follow the file as it is now and
            // not as it was when chosen.
            const std::string save =
                platform::ReadWholeFile(*savePath_, std::int64_t(rosterpen::kSaveFileBytes));
            std::vector<int> slotNumbers;
            // Slots count from 1. The size is compared first, so the checksum is not worked out
            // over bytes a short file does not have; a slot whose checksum fails is left out.
            for (int slot = 1; slot <= rosterpen::kSlotCount; ++slot)
                if (save.size() >= rosterpen::SlotEnd(slot) &&
                    rosterpen::SlotChecksumMatches(save, slot))
                    slotNumbers.push_back(slot);
            if (slotNumbers.empty())
                problems << tr("No slot of \"%1\" holds a saved game")
                                .arg(platform::FullPath(*savePath_));
            else {
                SaveNamesPicture names = PictureOfSaveNames(save, slotNumbers, true, &check_.table,
                                                            sheetA_, sheetB_, ChosenSpacing());
                problems << names.notes;
                pictures.push_back(std::move(names.image));
            }
        } catch (const platform::Error& error) {
            problems << error.Text();
        }
    }
    lineProblem_->setText(problems.join(u'\n'));
    lineProblem_->setVisible(!problems.isEmpty());
    if (pictures.empty()) {
        // Clears the former picture, which would otherwise stay after the text was deleted or
        // could not be drawn.
        linePicture_->clear();
        return;
    }
    int width = 0;
    int height = 0;
    for (const QImage& picture : pictures) {
        width = std::max(width, picture.width());
        // The gap is added only between pictures: heights of 24 and 50 give 24 + 8 + 50 = 82.
        height += picture.height() + (height > 0 ? kPictureGap : 0);
    }
    const int zoom = canvas_->Zoom();
    QImage shown(width * zoom, height * zoom, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The window's colour fills the gap and the space to the
    // right of the narrower picture.
    shown.fill(palette().window().color());
    QPainter painter(&shown);
    int top = 0;
    for (const QImage& picture : pictures) {
        // Scaled by a whole factor without smoothing, so each sheet pixel becomes a sharp square,
        // 2 x 2 at zoom 2.
        painter.drawImage(QRect(0, top * zoom, picture.width() * zoom, picture.height() * zoom),
                          picture);
        top += picture.height() + kPictureGap;
    }
    painter.end();
    linePicture_->setPixmap(QPixmap::fromImage(shown));
}

}  // namespace glyphkiln
