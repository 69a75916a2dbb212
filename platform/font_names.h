#pragma once

#include <QString>
#include <QStringList>

namespace platform {

/// Every name of the installed font family that `family` names under any of its names (English
/// or localized), letter case aside: the family's names as the system's font configuration holds
/// them, in the order of its fonts. Empty when no installed family has that name.
QStringList FamilyNames(const QString& family);

/// The English name of the installed family that `family` names under any of its names, as the
/// font configuration lists it (the name it marks "en", else the first it lists): one spelling
/// whatever the UI language. Empty when no installed family has that name.
QString EnglishFamilyName(const QString& family);

}  // namespace platform
