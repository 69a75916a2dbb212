#pragma once

#include "platform/prompts.h"

// Answers every box at once and counts the messages; choosers are cancelled.
class CountingPrompts : public platform::Prompts {
public:
    void ShowMessage(const QString&) override { ++messages; }
    void ShowError(const QString&) override { ++errors; }
    bool ChooseFont(QFont&) override { return false; }
    std::optional<QString> ChooseOpenFile(const QStringList&) override { return std::nullopt; }
    int messages = 0;
    int errors = 0;
};
