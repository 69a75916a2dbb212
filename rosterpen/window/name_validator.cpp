#include "rosterpen/window/name_validator.h"

#include "platform/gbk.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

namespace {

// The window speaks Chinese, as its captions and hints do.
constexpr char16_t kNoGbkCode[] = u"“%1”没有 GBK 编码，不能用在名字里";
constexpr char16_t kNotChinese[] = u"“%1”不是中文字符";
constexpr char16_t kWriteFullWidth[] = u"，请写成全角形式“%1”";
constexpr char16_t kTooLong[] = u"名字最多 %1 个汉字";

// The printable ASCII characters have full-width forms in GBK, at this distance.
constexpr char16_t kFullWidthOffset = u'！' - u'!';
constexpr char16_t kIdeographicSpace = u'\u3000';  // the blank's full-width form

}  // namespace

QString NameValidator::RefusalOf(const QString& input) {
    for (const QChar c : input) {
        const std::optional<std::string> bytes = platform::QStringToGbk(QString(c));
        if (!bytes) return QString::fromUtf16(kNoGbkCode).arg(c);
        if (bytes->size() != kCharacterBytes) {
            QString hint = QString::fromUtf16(kNotChinese).arg(c);
            if (c == u' ')
                hint += QString::fromUtf16(kWriteFullWidth).arg(QChar(kIdeographicSpace));
            if (c > u' ' && c <= u'~')
                hint +=
                    QString::fromUtf16(kWriteFullWidth).arg(QChar(c.unicode() + kFullWidthOffset));
            return hint;
        }
    }
    const std::optional<std::string> bytes = platform::QStringToGbk(input);
    if (bytes && !NameTextFits(*bytes)) return QString::fromUtf16(kTooLong).arg(kMaxNameCharacters);
    return {};
}

QValidator::State NameValidator::validate(QString& input, int& /*pos*/) const {
    const std::optional<std::string> bytes = platform::QStringToGbk(input);
    if (bytes && NameTextFits(*bytes)) return Acceptable;
    // validate() is const for Qt; telling why changes nothing of the validator.
    emit const_cast<NameValidator*>(this)->Refused(RefusalOf(input));
    return Invalid;
}

}  // namespace rosterpen
