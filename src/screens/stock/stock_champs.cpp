// The fields of the stock's dialogs.
#include "screens/stock/stock_champs.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QScrollBar>

namespace StockChamps {

MoneyField *nombre(const QString &libelle, const QString &nom, QWidget *parent)
{
    auto *champ = new MoneyField(libelle, parent);
    champ->setObjectName(nom);
    champ->setPlaceholder(QStringLiteral("0"));
    return champ;
}

MoneyField *quantite(const QString &libelle, const QString &nom, QWidget *parent)
{
    MoneyField *champ = nombre(libelle, nom, parent);
    champ->setInvalidMessage(QStringLiteral("Quantité invalide"));
    return champ;
}

QString texteExact(double valeur)
{
    // Every decimal the server sent, none it did not: a field that shows 2.25 sends 2.25 back.
    QString texte = QString::number(valeur, 'f', 6);
    while (texte.endsWith(u'0'))
        texte.chop(1);
    if (texte.endsWith(u'.'))
        texte.chop(1);
    if (texte == u"-0")
        return QStringLiteral("0");
    // Three decimals after a point read as a thousands group too ("1.125"): those take the French comma.
    if (!MoneyField::parse(texte))
        texte.replace(u'.', u',');
    return texte;
}

void remplir(MoneyField *champ, double valeur, bool vide0)
{
    champ->setText(vide0 && valeur == 0 ? QString() : texteExact(valeur));
}

void garderPlace(QAbstractItemView *vue, const std::function<void()> &remplacer)
{
    // A list off screen lays out when it is next shown, and comes back to its top then.
    if (!vue->isVisible()) {
        remplacer();
        return;
    }
    const int defilement = vue->verticalScrollBar()->value();
    remplacer();
    vue->doItemsLayout();
    vue->verticalScrollBar()->setValue(defilement);
}

} // namespace StockChamps
