// The room a closed bill is charged to.
#include "screens/restauration/commande/transfert_chambre_dialog.h"

#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_indicator.h"
#include "widgets/dialog_placement.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"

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
    , _chargeur(std::move(chargeur))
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

    // The stack's page order is relied on by _actualiser: 0 loading, 1 no room, 2 the list, 3 the
    // read failure.
    QProgressBar *chargement = BusyIndicator::thinLine(u"Chargement des chambres"_s, _etat);
    auto *aucune = new QLabel(u"Aucune chambre occupée actuellement."_s, _etat);
    aucune->setObjectName(u"aucuneChambre"_s);
    AppTheme::setTextStyle(aucune, AppTheme::TextStyle::BodyMedium);
    _liste->setObjectName(u"chambre"_s);
    _liste->setAccessibleName(u"Chambre"_s);
    _liste->setPlaceholderText(u"Sélectionner une chambre"_s);
    // Each change of selection re-enables or disables "Transférer".
    connect(_liste, &QComboBox::currentIndexChanged, this, &TransfertChambreDialog::_actualiser);
    _etat->addWidget(chargement);
    _etat->addWidget(aucune);
    _etat->addWidget(_liste);
    // A read that failed is no "Aucune chambre occupée": the bill would seem to have no room to go to.
    _echecLecture = NoticeBox::readFailure(
        u"Impossible de lire les chambres occupées"_s, u"reessayerChambres"_s, [this] { _charger(); }, _etat);
    _echecLecture->setObjectName(u"echecChambres"_s);
    _etat->addWidget(_echecLecture);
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
        // Guards against an empty selection or a stale index.
        if (index < 0 || index >= _chambres.size())
            return;
        // The room is copied out before the dialog closes, so the signal carries a value of its
        // own.
        const ChambreOccupee chambre = _chambres.at(index);
        close();
        Q_EMIT transferer(chambre);
    });
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(annuler);
    actions->addWidget(_transferer);
    colonne->addLayout(actions);

    // The first read starts as the dialog is built.
    _charger();
}

void TransfertChambreDialog::_charger()
{
    // Each read takes a new number. A reply whose number is no longer the latest is dropped, so a
    // slow first read cannot overwrite a retry.
    const int lecture = ++_lecture;
    // The old rooms and error are cleared and the loading page shown before the read is awaited.
    _chambres.clear();
    _liste->clear();
    _chargement = true;
    _echec.reset();
    _actualiser();
    QCoro::Task<Api::Checked<QList<ChambreOccupee>>> chambres =
        Api::checkedReadOrError<QList<ChambreOccupee>>(_chargeur);
    Async::when(this, std::move(chambres), [this, lecture](Api::Checked<QList<ChambreOccupee>> lues) {
        if (lecture != _lecture)
            return;
        // On failure the error is kept and shown in the notice. The empty list is still passed on
        // below, so loading ends either way.
        if (lues.failed()) {
            _echec = lues.error;
            _echecLecture->setText(lues.error);
        }
        _chambresChargees(lues.value.value_or(QList<ChambreOccupee>{}));
        // The dialog grows to fit whichever page is now shown.
        DialogPlacement::growToFit(this);
    });
}

void TransfertChambreDialog::_chambresChargees(QList<ChambreOccupee> chambres)
{
    _chambres = std::move(chambres);
    _chargement = false;
    // Preselection: the first room whose number equals the order's room. With none, the index
    // stays -1, the placeholder shows and "Transférer" stays disabled.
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
    // Loading wins over failure, failure over an empty list: a failed read with no rooms shows
    // page 3, not page 1.
    _etat->setCurrentIndex(_chargement ? 0 : _echec ? 3 : _chambres.isEmpty() ? 1 : 2);
    // Enabled only when loading is over and a room is selected.
    _transferer->setEnabled(!_chargement && _liste->currentIndex() >= 0);
}
