#include "platform/gbk.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/error.h"

namespace platform {

namespace {
constexpr const char* kCodec = "GBK";
}

QString GbkToQString(std::string_view bytes) {
    QStringDecoder decoder(kCodec);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::optional<std::string> QStringToGbk(const QString& text) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

std::string Gbk(const QString& text) {
    auto bytes = QStringToGbk(text);
    if (!bytes) throw Error(QCoreApplication::translate("Gbk", "No GBK code for \"%1\"").arg(text));
    return *bytes;
}

}  // namespace platform
