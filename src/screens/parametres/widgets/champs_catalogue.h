// Fields of the catalogue dialogs: required texts and amounts that answer "Requis" when left empty.
#pragma once

#include <QString>

#include <optional>

class MoneyField;
class QPlainTextEdit;
class QWidget;
class TextField;

namespace ChampsCatalogue {

TextField *texte(const QString &label, const QString &nom, const QString &valeur, QWidget *parent);
// An amount: decimals kept, a negative refused; value shown as stored.
MoneyField *montant(const QString &label, const QString &nom, std::optional<double> valeur, QWidget *parent);
QPlainTextEdit *description(const QString &label, const QString &valeur, QWidget *parent);

// Each shows "Requis" under the field when it is empty (blanks only, for a text) and answers false.
bool requis(TextField *field);
bool requis(MoneyField *field);

} // namespace ChampsCatalogue
