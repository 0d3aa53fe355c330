// Fields of the catalogue dialogs: required texts and amounts that answer "Requis" when left empty.
#pragma once

#include <QString>

#include <optional>

class MoneyField;
class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TextField;

namespace ChampsCatalogue {

// An amount under its caption, both added to dans: decimals kept, a negative refused; value shown as
// stored.
MoneyField *montant(const QString &label, const QString &nom, std::optional<double> valeur, QWidget *parent,
                    QBoxLayout *dans, int stretch = 1);
// A control under its caption, both added to dans.
void legende(const QString &label, QWidget *controle, QBoxLayout *dans, int stretch = 1);
// A button that can be ticked and shows it: filled with a tick while ticked, outlined otherwise.
void cochable(QPushButton *bouton, bool coche);
QPlainTextEdit *description(const QString &label, const QString &valeur, QWidget *parent);

// Each shows "Requis" under the field when it is empty (blanks only, for a text) and answers false.
bool requis(TextField *field);
bool requis(MoneyField *field);

} // namespace ChampsCatalogue
