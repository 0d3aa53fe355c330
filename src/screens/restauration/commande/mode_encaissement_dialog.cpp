// How a bill is settled on the spot.
#include "screens/restauration/commande/mode_encaissement_dialog.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/recap_tva.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

ModeEncaissementDialog::ModeEncaissementDialog(const AdditionRestaurant &addition,
                                               const std::optional<ConfigHotel> &config, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"modeEncaissementDialog"_s);
    setWindowTitle(u"Mode de règlement"_s);
    // The dialog deletes itself once closed, whether by a mode or by Annuler.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(380);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 18, 20, 16);
    colonne->setSpacing(12);

    auto *titre = new QHBoxLayout;
    auto *icone = new IconLabel(MaterialIcons::payments, &AppTheme::text, 22, this);
    auto *libelle = new QLabel(u"Mode de règlement"_s, this);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::HeaderTitle);
    titre->addWidget(icone);
    titre->addWidget(libelle, 1);
    colonne->addLayout(titre);

    // The amount is aPayer(), not addition.total.
    auto *montant = new QLabel(u"Montant : "_s + Formatters::montant(addition.aPayer()), this);
    montant->setObjectName(u"montant"_s);
    AppTheme::setTextStyle(montant, AppTheme::TextStyle::TitleMedium);
    colonne->addWidget(montant);
    // The tax recap appears only when the hotel config is known, and only if it has something to
    // show.
    if (config) {
        auto *recap = new RecapTva(addition.total, *config, true, addition.tva, this);
        if (!recap->estVide())
            colonne->addWidget(recap);
    }

    // One tile for each payment mode that ModesPaiement returns among these three codes.
    for (const ModePaiement &mode : ModesPaiement::parmi({u"especes", u"mobile_money", u"carte"})) {
        // The code is copied so that the click handler captures it by value.
        const QString code = mode.code;
        const QColor couleur = mode.couleur();
        auto *tuile = new QPushButton(MaterialIcons::icon(mode.icone, couleur), mode.label, this);
        tuile->setObjectName(u"mode_"_s + code);
        tuile->setAccessibleName(mode.label);
        tuile->setIconSize(QSize(22, 22));
        tuile->setMinimumHeight(44);
        AppTheme::setButtonKind(tuile, AppTheme::ButtonKind::Outlined);
        AppTheme::setAccent(tuile, couleur);
        // Closing before emitting leaves the dialog shut even if a listener opens another window
        // in response.
        connect(tuile, &QPushButton::clicked, this, [this, code] {
            close();
            Q_EMIT modeChoisi(code);
        });
        colonne->addWidget(tuile);
    }

    auto *annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    // Cancelling rejects the dialog without emitting modeChoisi.
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(annuler);
    colonne->addLayout(actions);
}
