#pragma once

#include <QString>
#include <QStringList>

namespace platform {

/// Every name of the installed font family that `family` names under any of its names (English
/// or localized), letter case aside: the family's names as the system's font configuration holds
/// them, in the order of its fonts. Empty when no installed family has that name.
QStringList FamilyNames(const QString& family);

}  // namespace platform
