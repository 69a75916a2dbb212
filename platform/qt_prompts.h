#pragma once

#include <QString>
#include <utility>

#include "platform/prompts.h"

class QWidget;

namespace platform {

/// The real Qt dialogs, captioned with the application title. Only the programs link them, so the
/// logic and its tests stay free of Qt Widgets.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QString title, QWidget* parent = nullptr)
        : title_(std::move(title)), parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void ShowMessage(const QString& text) override;
    void ShowLongMessage(const QString& text, const QString& details) override;
    void ShowError(const QString& text) override;
    bool ChooseFont(QFont& font) override;
    std::optional<QString> ChooseOpenFile(const QStringList& nameFilters) override;

private:
    QString title_;
    QWidget* parent_;
};

}  // namespace platform
