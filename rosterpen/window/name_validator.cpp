#include "rosterpen/window/name_validator.h"

#include "platform/gbk.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

QValidator::State NameValidator::validate(QString& input, int& /*pos*/) const {
    const std::optional<std::string> bytes = platform::QStringToGbk(input);
    return bytes && NameTextFits(*bytes) ? Acceptable : Invalid;
}

}  // namespace rosterpen
