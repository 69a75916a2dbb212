#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/whole_file.h"

namespace glyphkiln {

/// The refusal of a sheet file that is not kSheetFileBytes long, naming it and its length. Header
/// only, so that the archive injection shares it without the drawing.
inline QString WrongSheetFileSizeText(const QString& path, std::int64_t size) {
    return QCoreApplication::translate("glyphkiln::SheetPicture",
                                       "\"%1\" is %2 bytes long; a sheet file is exactly %3 bytes "
                                       "(%4 x %5 palette indexes)")
        .arg(platform::FullPath(path))
        .arg(size)
        .arg(kSheetFileBytes)
        .arg(kSheetWidth)
        .arg(kSheetHeight);
}

}  // namespace glyphkiln
