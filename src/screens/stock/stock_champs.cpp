// The fields of the stock's dialogs.
#include "screens/stock/stock_champs.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"

#include <QAbstractItemView>
#include <QAction>
#include <QScrollBar>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace StockChamps {

QWidget *legende(const QString &libelle, QWidget *controle)
{
    auto *bloc = new QWidget(controle->parentWidget());
    auto *label = new QLabel(libelle, bloc);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
    label->setBuddy(controle);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    colonne->addWidget(label);
    colonne->addWidget(controle);
    return bloc;
}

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
    return texte == u"-0" ? QStringLiteral("0") : texte;
}

void remplir(MoneyField *champ, double valeur, bool vide0)
{
    champ->setText(vide0 && valeur == 0 ? QString() : texteExact(valeur));
}

QLineEdit *recherche(const QString &indication, const QString &nom, QWidget *parent)
{
    auto *champ = new QLineEdit(parent);
    champ->setObjectName(nom);
    champ->setPlaceholderText(indication);
    QString accessible = indication;
    accessible.remove(QChar(0x2026));
    champ->setAccessibleName(accessible);
    champ->setClearButtonEnabled(true);
    champ
        ->addAction(MaterialIcons::icon(MaterialIcons::search, AppTheme::current().mutedText),
                    QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Rechercher"));
    return champ;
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

QWidget *etatVide(char16_t glyphe, const QString &texte, const QString &nom, QWidget *action)
{
    auto *vide = new QWidget;
    auto *icone = new QLabel(vide);
    icone->setAlignment(Qt::AlignCenter);
    icone->setPixmap(MaterialIcons::pixmap(glyphe, AppTheme::current().mutedText, 56, vide->devicePixelRatioF()));
    auto *label = new QLabel(texte, vide);
    label->setObjectName(nom);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::EmptyState);
    auto *colonne = new QVBoxLayout(vide);
    colonne->addStretch(1);
    colonne->addWidget(icone);
    colonne->addWidget(label);
    if (action) {
        action->setParent(vide);
        colonne->addSpacing(8);
        colonne->addWidget(action, 0, Qt::AlignHCenter);
    }
    colonne->addStretch(2);
    return vide;
}

} // namespace StockChamps
