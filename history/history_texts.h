#pragma once

#include <QCoreApplication>

/// The translation context of the history's texts.
class HistoryTexts {
    Q_DECLARE_TR_FUNCTIONS(HistoryTexts)
};
