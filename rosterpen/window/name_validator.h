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
    /// In a box that shows a name it could not take as typed (`shownName`, the game's Latin
    /// letters), what was typed is named first, then that the shown name can only be kept whole.
    static QString RefusalOf(const QString& input, const QString& shownName = {});

    /// The slot's name the box shows, which it keeps as it is (see `RefusalOf`).
    void SetShownName(const QString& name) { shownName_ = name; }
    const QString& ShownName() const { return shownName_; }

signals:
    /// A text was refused; `hint` says why (see `RefusalOf`).
    void refused(const QString& hint);

private:
    /// The first character that cannot stand in a name, and why; empty when there is none.
    static QString CharacterRefusalOf(const QString& text);

    QString shownName_;
};

}  // namespace rosterpen
