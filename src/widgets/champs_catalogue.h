// Fields of the catalogue dialogs: required texts and amounts that answer "Requis" when left empty, once
// a save is tried (a form dialog's check), never on a form the user has not yet tried to save; amounts
// typed in digits only; drop-downs of codes. Use them in every settings catalogue's dialog.
#pragma once

#include "base/literals.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

class MoneyField;
class QBoxLayout;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ChampsCatalogue {

// An amount under its caption, both added to dans: decimals kept, a negative refused; value shown as
// stored.
MoneyField *montant(const QString &label, const QString &nom, std::optional<double> valeur, QWidget *parent,
                    QBoxLayout *dans, int stretch = 1);
// A whole amount typed in digits only (a night's tariff, an area in square metres), under its caption,
// both added to dans: a keystroke or a paste that brings anything but digits and blanks is refused whole,
// so that a pasted "1500,50" never becomes 150050; a stored value reopens without its fractional part.
// Use it wherever a catalogue's Part asks for digits only.
MoneyField *entier(const QString &label, const QString &nom, std::optional<double> valeur, QWidget *parent,
                   QBoxLayout *dans, int stretch = 1);
// Shows valeur in a field made by entier, without its fractional part (a type's tariff picked anew).
void montrerEntier(MoneyField *field, double valeur);
// What a field made by entier holds: nothing when empty, else the amount typed. A stored amount with a
// fraction that the field still shows whole goes back as stored, so that an edit of another field of the
// record never changes it.
std::optional<double> entierSaisi(const MoneyField *field, std::optional<double> stocke);
// A button that can be ticked and shows it: filled with a tick while ticked, outlined otherwise.
void cochable(QPushButton *bouton, bool coche);
QPlainTextEdit *description(const QString &label, const QString &valeur, QWidget *parent);

// One entry of a drop-down: a code shown by its label (and icon).
struct Entree
{
    QString code;
    QString label;
    QIcon icone = {};
};
// A drop-down of entrees on courant. A stored code outside them selects none, shows autre in grey, and
// is what code() gives back until the user picks an entry: a record keeps a code the form does not offer.
QComboBox *liste(const QString &nom, const QString &label, const QList<Entree> &entrees,
                 const QString &courant, const QString &autre, QWidget *parent);
// The code picked in liste, else courant.
QString code(const QComboBox *liste, const QString &courant);

// A required amount (a form dialog's check): "Requis" under the field when it is empty, and false; false
// too when what is typed is not an amount the field takes.
bool requis(MoneyField *field);

} // namespace ChampsCatalogue
