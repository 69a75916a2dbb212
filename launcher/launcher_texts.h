#pragma once

#include <QCoreApplication>

/// The translation context of this module's texts: `LauncherTexts::tr("...")`. It stands outside
/// the module's namespace, so lupdate and the program name the context alike wherever it is called.
class LauncherTexts {
    Q_DECLARE_TR_FUNCTIONS(LauncherTexts)
};
