#pragma once

#include <QValidator>

namespace rosterpen {

/// Lets an edit hold only a name that encodes in GBK and fits a name field and a table row: at
/// most 16 GBK bytes, no character without a GBK code, no control character.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    /// Acceptable for such a name, Invalid for anything else (the keystroke is refused).
    State validate(QString& input, int& pos) const override;
};

}  // namespace rosterpen
