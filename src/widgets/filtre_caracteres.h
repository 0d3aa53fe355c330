// A field that takes only some characters: any other one, typed or pasted, is dropped as it comes in
// (a table number of letters, digits and hyphens). Set it as the line edit's validator. A number typed
// in digits takes ChiffresSeulement instead: dropping the comma of a pasted "1500,50" would make it
// 150050.
#pragma once

#include <QRegularExpression>
#include <QValidator>

class FiltreCaracteres : public QValidator
{
    Q_OBJECT

public:
    // permis: a character class, as "[0-9]".
    FiltreCaracteres(const QString &permis, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    QRegularExpression _permis;
};

// A number typed in digits: an edit that brings anything but digits, blanks (which group them) and a
// leading minus is refused whole, the keystroke or the paste. MoneyField::setWholeOnly and
// TextField::setWholeNumber set it.
class ChiffresSeulement : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    // The blanks a typed number may hold between its digits: space, tab, no-break and narrow no-break.
    static bool blanc(QChar c);

    State validate(QString &input, int &pos) const override;
};
