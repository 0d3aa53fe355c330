// A field that takes only some characters: any other one, typed or pasted, is dropped as it comes in
// (a table number of letters, digits and hyphens; a price of digits). Set it as the line edit's
// validator.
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
