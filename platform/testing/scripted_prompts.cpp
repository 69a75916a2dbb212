/*
 * Each call notes its request before it looks at a queue, so a cancelled chooser still leaves a
 * trace. The choosers take one answer from the front per call, and an empty queue counts as a
 * cancel. Messages and errors share one list, which keeps their order relative to each other.
 */
#include "platform/testing/scripted_prompts.h"

namespace platform::testing {

void ScriptedPrompts::ShowMessage(const QString& text) {
    shown.push_back({Kind::Message, text, {}});
    // Called after the push, so the callback already finds this box in `shown`.
    if (onMessage) onMessage(text);
}

void ScriptedPrompts::ShowLongMessage(const QString& text, const QString& details) {
    shown.push_back({Kind::Message, text, details});
    if (onMessage) onMessage(text);
}

void ScriptedPrompts::ShowError(const QString& text) { shown.push_back({Kind::Error, text, {}}); }

bool ScriptedPrompts::ChooseFont(QFont& font) {
    fontRequests.push_back(font);
    if (fontAnswers.empty()) return false;
    const std::optional<QFont> answer = fontAnswers.front();
    fontAnswers.pop_front();
    if (!answer) return false;
    font = *answer;
    return true;
}

std::optional<QString> ScriptedPrompts::ChooseOpenFile(const QStringList& nameFilters) {
    ++fileRequests;
    fileFilters = nameFilters;
    if (fileAnswers.empty()) return std::nullopt;
    const std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QStringList ScriptedPrompts::Messages() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == Kind::Message) texts << s.text;
    return texts;
}

QStringList ScriptedPrompts::Errors() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == Kind::Error) texts << s.text;
    return texts;
}

}  // namespace platform::testing
