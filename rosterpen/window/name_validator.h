#pragma once

#include <QString>
#include <QValidator>

namespace rosterpen {

/// Lets an edit hold only a name that encodes in GBK and fits a name field and a table row: at
/// most 16 GBK bytes, no character without a GBK code, no control character.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    /// Acceptable for such a name, Invalid for anything else (the keystroke is refused, and
    /// `refused` says why).
    State validate(QString& input, int& pos) const override;

    /// Why a name is refused, in Chinese: the first character that cannot stand in a name (with
    /// its full-width form where there is one), or the name's length; empty for a name that fits.
    static QString RefusalOf(const QString& input);

signals:
    /// A text was refused; `hint` says why (see `RefusalOf`).
    void refused(const QString& hint);
};

}  // namespace rosterpen
