#pragma once

#include <QFont>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/prompts.h"
#include "platform/testing/qt_printers.h"

namespace platform::testing {

/// A scripted stand-in for the dialogs: records every box in order and answers the choosers from
/// queues (an empty queue or a `std::nullopt` entry means the user cancelled).
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Error };
    struct Shown {
        Kind kind;
        QString text;
        QString details;  // the whole list of a long message
    };

    void ShowMessage(const QString& text) override;
    void ShowLongMessage(const QString& text, const QString& details) override;
    void ShowError(const QString& text) override;
    bool ChooseFont(QFont& font) override;
    std::optional<QString> ChooseOpenFile(const QStringList& nameFilters) override;

    /// The texts of the message boxes, in order.
    QStringList Messages() const;
    /// The texts of the error boxes, in order.
    QStringList Errors() const;

    std::vector<Shown> shown;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::vector<QFont> fontRequests;  // the font each chooser started from
    int fileRequests = 0;
    QStringList fileFilters;  // the name filters the latest file dialog offered
    /// Runs when a message box is shown, as if the user acted while it is open.
    std::function<void(const QString&)> onMessage;
};

}  // namespace platform::testing
