/*
 * Relative paths resolve against the current directory; symbolic links stay unresolved.
 */
#include "platform/full_path.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace platform
