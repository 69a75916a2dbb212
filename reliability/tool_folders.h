#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/testing/scripted_prompts.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/window/name_editor_window.h"

namespace reliability {

inline constexpr std::int64_t kExeBytes = 5'900'000;      // past the last spacing offset
inline constexpr std::int64_t kArchiveBytes = 9'100'000;  // past the last font area
inline constexpr std::size_t kSaveBytes = rosterpen::kSaveFileBytes;  // longer than the table
inline constexpr int kTableRows = 2600;            // a name-character area of 133 rows
inline constexpr char16_t kFirstName[] = u"张云";  // the first character's new name
inline constexpr char16_t kThirdName[] = u"王";    // the third character's new name

/// Stamps one pixel at each drawing's corner instead of rasterising text: the sheets still differ
/// from a cleared sheet where codes were drawn, and a build takes milliseconds.
class StampPainter : public glyphkiln::TextPainter {
public:
    void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                 const QString& text) override;
};

/// The folders both tools work in, made in a temporary folder:
///   game/   ffff.tbl, FF7.exe, data/menu/menu_us.lgp, and a.bin and b.bin of an earlier build
///   exe/    ffff.tbl saved by an earlier change (rosterpen's executable folder)
///   saves/  save00.ff7
/// The tool steps run as their handlers run them: inside the standard error box wrapper, with the
/// scripted prompts.
class ToolFolders {
public:
    explicit ToolFolders(std::size_t saveBytes = kSaveBytes);
    ~ToolFolders();

    QString Root() const { return root_.path(); }
    QString Game() const { return PathOf("game"); }
    QString Exe() const { return PathOf("exe"); }
    QString Save() const { return PathOf("saves/save00.ff7"); }
    /// A path below the root.
    QString PathOf(const QString& relative) const;

    /// Runs a handler's work inside the standard error box wrapper; whether it ran through.
    bool Run(const std::function<void()>& work);
    /// glyphkiln "写全部字": the sheet build and export. Returns whether it ran through.
    bool BuildSheets();
    /// glyphkiln "写入菜单": the sheets into the archive's menu font.
    bool WriteMenuFont();
    /// glyphkiln "剧情间距" choosing option `option`: the story spacing patch.
    bool PatchStorySpacing(int option);
    /// Keeps the spacing a spacing patch leaves and notes it at each redraw, as the window does.
    glyphkiln::SpacingPreview Preview();

    /// rosterpen "选择纪录" answering the dialog with the save.
    void SelectSave();
    /// rosterpen "更改名字" with the two fixture names typed in.
    void ChangeNames();
    /// Whether rosterpen holds a selected save.
    bool SaveSelected() const { return form_->IsSaveSelected(); }

    platform::testing::ScriptedPrompts prompts;
    int previewSpacing = 0;
    std::vector<int> redraws;  // PreviewSpacing at each preview redraw

private:
    QTemporaryDir root_;
    StampPainter painter_;
    glyphkiln::SheetBuilder builder_{painter_};
    std::unique_ptr<rosterpen::NameEditorWindow> form_;
};

}  // namespace reliability
