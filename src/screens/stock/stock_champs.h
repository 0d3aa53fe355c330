// The pieces the stock's tabs and dialogs share: the quantities and amounts typed the French way ("1 500",
// "2,5"), which refuse a text that is no number instead of reading it as 0, and the lists that a silent
// read refills in place.
#pragma once

#include <QString>

#include <functional>

class MoneyField;
class QAbstractItemView;
class QWidget;

namespace StockChamps {

// An amount: decimals kept, a negative refused; empty reads as 0.
MoneyField *nombre(const QString &libelle, const QString &nom, QWidget *parent);
// The same for a quantity, which says "Quantité invalide" of a text that is no number.
MoneyField *quantite(const QString &libelle, const QString &nom, QWidget *parent);
// A value as a field shows it: every decimal it holds (2.25), none it does not (12).
QString texteExact(double valeur);
// The field's text for a value: empty for 0 when vide0.
void remplir(MoneyField *champ, double valeur, bool vide0);

// Runs remplacer, which replaces the view's records, and brings the view back where the user was.
void garderPlace(QAbstractItemView *vue, const std::function<void()> &remplacer);
// A filter chip pressed: its code, or none when it was the one already chosen.
inline QString basculer(const QString &courant, const QString &code)
{
    return code == courant ? QString() : code;
}

} // namespace StockChamps
