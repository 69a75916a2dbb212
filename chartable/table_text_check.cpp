#include "chartable/table_text_check.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "chartable/table_texts.h"
#include "platform/error.h"
#include "platform/full_path.h"

namespace chartable {

namespace {

// The row a byte offset lies in, counting line breaks as the table's reading does: CR LF is one
// break, a lone CR or LF is one too.
std::int64_t RowOfOffset(std::string_view text, size_t offset) {
    std::int64_t row = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && !(i + 1 < offset && text[i + 1] == '\n'))) ++row;
    }
    return row;
}

bool ReadsAsUtf8Text(std::string_view text) {
    const bool multiByte =
        std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c >= 0x80; });
    if (!multiByte) return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

// A byte-order mark of either order, or zero bytes in every other position: a table's keys, "="
// and line breaks are ASCII, whose UTF-16 units hold a zero byte, so at least half the bytes of one
// parity are zero and none of the other.
bool ReadsAsUtf16Text(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    std::array<size_t, 2> zeros{};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0') ++zeros[i % 2];
    // A lone stray zero byte is no encoding: it takes two at least.
    constexpr size_t kFewestZeros = 2;
    const size_t pairs = text.size() / 2;
    const auto only = [&](size_t parity) {
        return zeros[1 - parity] == 0 && zeros[parity] >= kFewestZeros &&
               2 * zeros[parity] >= pairs;
    };
    return only(0) || only(1);
}

}  // namespace

QString TableTextFault::Text(const QString& path) const {
    const QString file = platform::FullPath(path);
    switch (kind) {
        case Kind::ZeroByte:
            return TableTexts::
                tr("The table \"%1\" holds a zero byte in row %2 (line %3); every row behind it "
                   "would be lost. Remove the zero byte and try again.")
                    .arg(file)
                    .arg(row)
                    .arg(row + 1);
        case Kind::Utf8:
            return TableTexts::tr(
                       "The table \"%1\" is saved as UTF-8 text, but its characters must be GBK "
                       "codes. Save it as GBK (in a text editor: encoding \"GBK\" or \"GB2312\"; "
                       "or iconv -f UTF-8 -t GBK) and try again.")
                .arg(file);
        case Kind::Utf16:
            return TableTexts::
                tr("The table \"%1\" is saved as UTF-16 text (\"Unicode\" in Windows "
                   "Notepad), but its characters must be GBK codes. Convert it with iconv -f "
                   "UTF-16 -t GBK ffff.tbl > ffff-gbk.tbl, put the result in its place (or save "
                   "it as GBK in a text editor) and try again.")
                    .arg(file);
        case Kind::TooLarge:
            return TableTexts::tr(
                       "The table \"%1\" holds %2 bytes; a table may hold at most %3 bytes.")
                .arg(file)
                .arg(size)
                .arg(kMaxTableBytes);
    }
    return {};
}

std::optional<TableTextFault> FindTableTextFault(std::string_view text) {
    if (std::int64_t(text.size()) > kMaxTableBytes)
        return TableTextFault{TableTextFault::Kind::TooLarge, 0, std::int64_t(text.size())};
    if (ReadsAsUtf16Text(text)) return TableTextFault{TableTextFault::Kind::Utf16, 0, 0};
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos)
        return TableTextFault{TableTextFault::Kind::ZeroByte, RowOfOffset(text, zero), 0};
    if (ReadsAsUtf8Text(text)) return TableTextFault{TableTextFault::Kind::Utf8, 0, 0};
    return std::nullopt;
}

void CheckTableText(std::string_view text, const QString& path) {
    if (const std::optional<TableTextFault> fault = FindTableTextFault(text))
        throw platform::Error(fault->Text(path));
}

}  // namespace chartable
