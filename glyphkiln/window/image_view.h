#pragma once

#include <QImage>
#include <QWidget>

namespace glyphkiln {

/// An image control: shows a picture owned by the window at its top-left corner, and nothing
/// while the picture is null. Call `update()` after the picture changes.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(const QImage& picture, QWidget* parent = nullptr);

    /// The picture shown.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& picture_;
};

}  // namespace glyphkiln
