// The money a history's period took.
#include "widgets/historique_synthese_card.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

HistoriqueSyntheseCard::Total HistoriqueSyntheseCard::surPlace(double montant)
{
    // The label is also the item's object name, so montantTexte("Sur place") finds this item.
    return {u"Sur place"_s, montant, MaterialIcons::payments, AppTheme::positive()};
}

HistoriqueSyntheseCard::Total HistoriqueSyntheseCard::chambre(double montant)
{
    return {u"Chambre"_s, montant, MaterialIcons::hotel, AppTheme::info()};
}

HistoriqueSyntheseCard::HistoriqueSyntheseCard(char16_t icone, QWidget *parent)
    : QFrame(parent)
    , _total(new QLabel(this))
    , _items(new QWidget(this))
{
    setObjectName(u"historiqueSyntheseCard"_s);
    AppTheme::makeCard(this);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *entete = new QWidget(this);
    entete->setObjectName(u"syntheseEntete"_s);
    AppTheme::setGround(entete, AppTheme::Ground::Band);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(16, 14, 16, 14);
    ligne->setSpacing(12);
    // The icon is a single character drawn in the icon font.
    auto *glyphe = new QLabel(QString(QChar(icone)), entete);
    glyphe->setFont(MaterialIcons::font(28));
    AppTheme::setInk(glyphe, &AppTheme::onNavigationMuted);
    ligne->addWidget(glyphe);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *titre = new QLabel(u"Total encaissé"_s, entete);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Label);
    AppTheme::setInk(titre, &AppTheme::onNavigationMuted);
    _total->setObjectName(u"totalEncaisse"_s);
    AppTheme::setTextStyle(_total, AppTheme::TextStyle::TitleLarge);
    AppTheme::setInk(_total, &AppTheme::onNavigation);
    textes->addWidget(titre);
    textes->addWidget(_total);
    // The stretch lets the title and total take the rest of the header beside the icon.
    ligne->addLayout(textes, 1);
    colonne->addWidget(entete);

    // setTotaux finds this row through the widget's layout and casts it back to a horizontal box.
    auto *rangee = new QHBoxLayout(_items);
    rangee->setContentsMargins(8, 12, 8, 12);
    rangee->setSpacing(0);
    colonne->addWidget(_items);
}

void HistoriqueSyntheseCard::setTotaux(double total, const QList<Total> &items)
{
    // The accessible name repeats the label, since the header's title is a separate label.
    _total->setText(Formatters::montant(total));
    _total->setAccessibleName(u"Total encaissé : "_s + _total->text());
    auto *rangee = static_cast<QHBoxLayout *>(_items->layout());
    // takeAt(0) until it returns null empties the row, deleting the previous call's items and
    // dividers with their layout entries.
    while (QLayoutItem *item = rangee->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Dividers go between items only: three items get two.
        if (i > 0)
            rangee->addWidget(AppTheme::divider(Qt::Vertical, _items));
        // Equal stretch gives every item the same share of the width.
        rangee->addWidget(new HistoriqueTotalItem(items[i], _items), 1);
    }
}

QString HistoriqueSyntheseCard::totalTexte() const
{
    return _total->text();
}

QString HistoriqueSyntheseCard::montantTexte(const QString &label) const
{
    // The search matches object names, which are the labels; the first match wins, and an unknown
    // label gives an empty string.
    const auto items = _items->findChildren<HistoriqueTotalItem *>();
    for (const HistoriqueTotalItem *item : items)
        if (item->objectName() == label)
            return item->montantTexte();
    return {};
}

HistoriqueTotalItem::HistoriqueTotalItem(const HistoriqueSyntheseCard::Total &total, QWidget *parent)
    : QWidget(parent)
    , _montant(new QLabel(Formatters::montant(total.montant), this))
{
    // The label as object name is what HistoriqueSyntheseCard::montantTexte searches by.
    setObjectName(total.label);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 0, 4, 0);
    colonne->setSpacing(2);
    auto *glyphe = new QLabel(QString(QChar(total.icone)), this);
    glyphe->setFont(MaterialIcons::font(20));
    AppTheme::setInk(glyphe, total.couleur);
    _montant->setObjectName(u"montant"_s);
    AppTheme::setTextStyle(_montant, AppTheme::TextStyle::Strong);
    auto *label = new QLabel(total.label, this);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
    for (QLabel *l : {glyphe, _montant, label}) {
        l->setAlignment(Qt::AlignCenter);
        colonne->addWidget(l);
    }
    setAccessibleName(total.label + u" : "_s + _montant->text());
}

QString HistoriqueTotalItem::montantTexte() const
{
    return _montant->text();
}
