#include "platform/error.h"

namespace platform {

Error::Error(const QString& text) : std::runtime_error(text.toStdString()) {}

Error::Error(const std::string& utf8Text) : std::runtime_error(utf8Text) {}

QString Error::Text() const { return QString::fromUtf8(what()); }

IoError::IoError(int code) : Error(IoErrorText(code)), code_(code) {}

QString IoErrorText(int code) {
    switch (code) {
        case 2:
            return QStringLiteral("File not found");
        case 3:
            return QStringLiteral("Invalid filename");
        case 4:
            return QStringLiteral("Too many open files");
        case 5:
            return QStringLiteral("File access denied");
        case 100:
            return QStringLiteral("Read beyond end of file");
        case 101:
            return QStringLiteral("Disk full");
        case 106:
            return QStringLiteral("Invalid numeric input");
        default:
            return QStringLiteral("I/O error %1").arg(code);
    }
}

QString StandardErrorText(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.') return message;
    return message + u'.';
}

}  // namespace platform
