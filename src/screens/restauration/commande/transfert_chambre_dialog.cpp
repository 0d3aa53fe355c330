// The room a closed bill is charged to.
#include "screens/restauration/commande/transfert_chambre_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_indicator.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

TransfertChambreDialog::TransfertChambreDialog(std::optional<QString> chambreActuelle,
                                               ChargeurChambres chargeur, QWidget *parent)
    : QDialog(parent)
    , _chambreActuelle(std::move(chambreActuelle))
    , _etat(new QStackedWidget(this))
    , _liste(new QComboBox(this))
{
    setObjectName(u"transfertChambreDialog"_s);
    setWindowTitle(u"Transférer sur chambre"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(400);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 18, 20, 16);
    colonne->setSpacing(14);
    auto *titre = new QHBoxLayout;
    auto *icone = new IconLabel(MaterialIcons::hotel, &AppTheme::text, 22, this);
    auto *libelle = new QLabel(u"Transférer sur chambre"_s, this);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::HeaderTitle);
    titre->addWidget(icone);
    titre->addWidget(libelle, 1);
    colonne->addLayout(titre);

    QProgressBar *chargement = BusyIndicator::thinLine(u"Chargement des chambres"_s, _etat);
    auto *aucune = new QLabel(u"Aucune chambre occupée actuellement."_s, _etat);
    aucune->setObjectName(u"aucuneChambre"_s);
    AppTheme::setTextStyle(aucune, AppTheme::TextStyle::BodyMedium);
    _liste->setObjectName(u"chambre"_s);
    _liste->setAccessibleName(u"Chambre"_s);
    _liste->setPlaceholderText(u"Sélectionner une chambre"_s);
    connect(_liste, &QComboBox::currentIndexChanged, this, &TransfertChambreDialog::_actualiser);
    _etat->addWidget(chargement);
    _etat->addWidget(aucune);
    _etat->addWidget(_liste);
    colonne->addWidget(_etat);

    auto *annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    _transferer = new QPushButton(u"Transférer"_s, this);
    _transferer->setObjectName(u"transferer"_s);
    AppTheme::setButtonKind(_transferer, AppTheme::ButtonKind::Filled);
    connect(_transferer, &QPushButton::clicked, this, [this] {
        const int index = _liste->currentIndex();
        if (index < 0 || index >= _chambres.size())
            return;
        const ChambreOccupee chambre = _chambres.at(index);
        close();
        Q_EMIT transferer(chambre);
    });
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(annuler);
    actions->addWidget(_transferer);
    colonne->addLayout(actions);

    _actualiser();
    Async::when(this, chargeur(),
                [this](QList<ChambreOccupee> chambres) { _chambresChargees(std::move(chambres)); });
}

void TransfertChambreDialog::_chambresChargees(QList<ChambreOccupee> chambres)
{
    _chambres = std::move(chambres);
    _chargement = false;
    int choisie = -1;
    for (int i = 0; i < _chambres.size(); ++i) {
        const ChambreOccupee &c = _chambres.at(i);
        _liste->addItem(u"Ch. %1 · %2"_s.arg(c.chambreNumero, c.nomComplet()));
        if (choisie < 0 && _chambreActuelle && c.chambreNumero == *_chambreActuelle)
            choisie = i;
    }
    _liste->setCurrentIndex(choisie);
    _actualiser();
}

void TransfertChambreDialog::_actualiser()
{
    _etat->setCurrentIndex(_chargement ? 0 : _chambres.isEmpty() ? 1 : 2);
    _transferer->setEnabled(!_chargement && _liste->currentIndex() >= 0);
}
