#include "platform/gbk.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/error.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {
constexpr const char* kCodec = "GBK";
constexpr std::size_t kDoubleByteChar = 2;
}  // namespace

QString GbkToQString(std::string_view bytes) {
    // Opening the codec costs many times the decoding of a table value: each thread keeps one,
    // reset to a fresh decoder's state for every text.
    thread_local QStringDecoder decoder(kCodec);
    decoder.resetState();
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::optional<std::string> QStringToGbk(const QString& text) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

bool IsGbkDoubleByteChar(std::string_view bytes) {
    if (bytes.size() != kDoubleByteChar || !IsGbkLeadByte(static_cast<unsigned char>(bytes[0])))
        return false;
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError() && text.size() == 1 && text[0] != QChar::ReplacementCharacter;
}

std::string Gbk(const QString& text) {
    auto bytes = QStringToGbk(text);
    if (!bytes) throw Error(PlatformTexts::tr("No GBK code for \"%1\"").arg(text));
    return *bytes;
}

}  // namespace platform
