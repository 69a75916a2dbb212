#pragma once

#include <QCoreApplication>

/// The translation context of this module's texts: `SaveSlotTexts::tr("...")`. It stands outside
/// the module's namespace, so lupdate and the program name the context alike wherever it is called.
class SaveSlotTexts {
    Q_DECLARE_TR_FUNCTIONS(SaveSlotTexts)
};
