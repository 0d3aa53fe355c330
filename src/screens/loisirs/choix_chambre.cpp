// The room of a hotel guest, for a pool entry, a game booking or a laundry order.
#include "screens/loisirs/choix_chambre.h"

#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_indicator.h"
#include "widgets/dialog_placement.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

// A failed read's "Réessayer" calls _charger again. The constructor's last step calls it too, so
// the first read starts as the picker is made.
ChoixChambre::ChoixChambre(Chargeur chambres, const QString &invite, const QString &aucune, QWidget *parent)
    : QWidget(parent)
    , _chargeur(std::move(chambres))
    , _chargement(new QWidget(this))
    , _aucune(new NoticeBox(MaterialIcons::infoOutline, AppTheme::pending(), this))
    , _echecLecture(NoticeBox::readFailure(
          u"Impossible de lire les chambres occupées"_s, u"reessayerChambres"_s, [this] { _charger(); },
          this))
    , _choix(new QComboBox(this))
{
    BusyIndicator::captioned(u"Chargement des chambres…"_s, _chargement)->setContentsMargins(0, 4, 0, 4);
    _aucune->setObjectName(u"aucuneChambre"_s);
    _aucune->setText(aucune);
    _echecLecture->setObjectName(u"echecChambres"_s);
    _choix->setObjectName(u"chambre"_s);
    _choix->setAccessibleName(invite);
    _choix->setPlaceholderText(invite);
    connect(_choix, &QComboBox::currentIndexChanged, this, &ChoixChambre::change);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_chargement);
    colonne->addWidget(_aucune);
    colonne->addWidget(_echecLecture);
    colonne->addWidget(_choix);
    _charger();
}

void ChoixChambre::_charger()
{
    // Read once per opening, and again on "Réessayer"; a list that comes after the dialog closed, or
    // after another read was asked, is dropped.
    const int lecture = ++_lecture;
    _charge = false;
    _echec.reset();
    _chambres.clear();
    {
        // Blocked so clearing does not emit change through currentIndexChanged; change is emitted
        // once, after _maj.
        const QSignalBlocker muet(_choix);
        _choix->clear();
    }
    _maj();
    Q_EMIT change();
    QCoro::Task<Api::Checked<QList<ChambreOccupee>>> chambres =
        Api::checkedReadOrError<QList<ChambreOccupee>>(_chargeur);
    Async::when(this, std::move(chambres), [this, lecture](Api::Checked<QList<ChambreOccupee>> lues) {
        // A stale answer changes nothing: no list, no error, no signal.
        if (lecture != _lecture)
            return;
        if (lues.failed()) {
            _echec = lues.error;
        } else {
            _chambres = std::move(*lues.value);
            _charge = true;
            const QSignalBlocker muet(_choix);
            for (const ChambreOccupee &c : std::as_const(_chambres))
                _choix->addItem(u"Ch. %1 — %2"_s.arg(c.chambreNumero, c.nomComplet()));
            // No room is preselected; the placeholder shows the invite.
            _choix->setCurrentIndex(-1);
        }
        _maj();
        Q_EMIT change();
        // The list or a notice can be taller than what was shown, so the dialog is grown.
        DialogPlacement::growToFit(this);
    });
}

void ChoixChambre::_maj()
{
    // Four states with one part shown each: loading (neither loaded nor failed), failure, loaded
    // with none (notice), loaded with rooms (combo).
    _chargement->setVisible(!_charge && !_echec);
    _aucune->setVisible(_charge && _chambres.isEmpty());
    _echecLecture->setText(_echec.value_or(QString()));
    _echecLecture->setVisible(_echec.has_value());
    _choix->setVisible(_charge && !_chambres.isEmpty());
}

std::optional<ChambreOccupee> ChoixChambre::chambre() const
{
    const int i = _choix->currentIndex();
    // Covers -1 (nothing chosen) and any index past the list.
    if (i < 0 || i >= _chambres.size())
        return std::nullopt;
    return _chambres.at(i);
}

void ChoixChambre::vider()
{
    // Not blocked, so change is emitted when a room was chosen.
    _choix->setCurrentIndex(-1);
}
