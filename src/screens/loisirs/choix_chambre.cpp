// The room of a hotel guest, for a pool entry or a game booking.
#include "screens/loisirs/choix_chambre.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_indicator.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

ChoixChambre::ChoixChambre(QCoro::Task<QList<ChambreOccupee>> chambres, const QString &invite,
                           const QString &aucune, QWidget *parent)
    : QWidget(parent)
    , _chargement(new QWidget(this))
    , _aucune(new NoticeBox(MaterialIcons::infoOutline, AppTheme::pending(), this))
    , _choix(new QComboBox(this))
{
    BusyIndicator::captioned(u"Chargement des chambres…"_s, _chargement)->setContentsMargins(0, 4, 0, 4);
    _aucune->setObjectName(u"aucuneChambre"_s);
    _aucune->setText(aucune);
    _choix->setObjectName(u"chambre"_s);
    _choix->setAccessibleName(invite);
    _choix->setPlaceholderText(invite);
    connect(_choix, &QComboBox::currentIndexChanged, this, &ChoixChambre::change);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_chargement);
    colonne->addWidget(_aucune);
    colonne->addWidget(_choix);
    _maj();

    // Fetched once per opening; a list that comes after the dialog closed is dropped.
    Async::when(this, std::move(chambres), [this](QList<ChambreOccupee> liste) {
        _chambres = std::move(liste);
        _charge = true;
        for (const ChambreOccupee &c : std::as_const(_chambres))
            _choix->addItem(u"Ch. %1 — %2"_s.arg(c.chambreNumero, c.nomComplet()));
        _choix->setCurrentIndex(-1);
        _maj();
        Q_EMIT change();
    });
}

void ChoixChambre::_maj()
{
    _chargement->setVisible(!_charge);
    _aucune->setVisible(_charge && _chambres.isEmpty());
    _choix->setVisible(_charge && !_chambres.isEmpty());
}

std::optional<ChambreOccupee> ChoixChambre::chambre() const
{
    const int i = _choix->currentIndex();
    if (i < 0 || i >= _chambres.size())
        return std::nullopt;
    return _chambres.at(i);
}

void ChoixChambre::vider()
{
    _choix->setCurrentIndex(-1);
}
