// The "Séjour" tab of the room check-out.
#include "screens/hebergements/checkout/checkout_sejour_tab.h"

#include "screens/hebergements/sejours/section_voyage.h"
#include "widgets/app_theme.h"
#include "widgets/date_field.h"
#include "widgets/form_rows.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// Only the first ten characters are parsed, so a timestamp with a time part reads as its date.
// Text that does not parse gives none.
std::optional<QDate> lireDate(const QString &texte)
{
    const QDate date = QDate::fromString(texte.left(10), u"yyyy-MM-dd"_s);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}
} // namespace

// The dates start from the reservation's. A non-empty stay date replaces them, and one that does
// not parse leaves none rather than the reservation's date.
CheckoutSejourTab::CheckoutSejourTab(const Reservation &reservation, const std::optional<Sejour> &sejour,
                                     QWidget *parent)
    : QWidget(parent)
    , _dateEntree(reservation.dateArrivee.date())
    , _dateSortie(reservation.dateDepart.date())
{
    setObjectName(u"sejourTab"_s);
    if (sejour) {
        // The permanent contact is not edited in this tab. It is kept only so that sejourSaisi
        // returns it unchanged.
        _contactPermanent = sejour->contactPermanent.value_or(QString());
        if (!sejour->dateEntree.isEmpty())
            _dateEntree = lireDate(sejour->dateEntree);
        if (sejour->dateSortie && !sejour->dateSortie->isEmpty())
            _dateSortie = lireDate(*sejour->dateSortie);
    }

    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(10);

    colonne->addWidget(
        FormRows::sectionTitle(u"Dates du séjour"_s, AppTheme::departmentColor(u"piscine"), contenu));
    // The stay's dates as the desk may correct them, neither bound by the other.
    for (auto [field, entree] : {std::pair{&_dateEntreeCtrl, true}, std::pair{&_dateSortieCtrl, false}}) {
        *field = new DateField(entree ? u"Date d'entrée"_s : u"Date de sortie"_s, QDate(2000, 1, 1),
                               QDate(2099, 1, 1), contenu);
        (*field)->setObjectName(entree ? u"dateEntree"_s : u"dateSortie"_s);
        (*field)->setDate(entree ? _dateEntree : _dateSortie);
        // A picked date goes through choisirDate, which keeps the member and the field in step.
        connect(*field, &DateField::picked, this,
                [this, entree](const QDate &date) { choisirDate(entree, date); });
    }
    colonne->addLayout(FormRows::cote(_dateEntreeCtrl, _dateSortieCtrl));

    colonne->addWidget(
        FormRows::sectionTitle(u"Informations du voyage"_s, AppTheme::departmentColor(u"piscine"), contenu));
    _voyage = new SectionVoyage(contenu);
    // With no stay recorded, the travel section starts from an empty Sejour.
    _voyage->setSejour(sejour.value_or(Sejour{}));
    colonne->addWidget(_voyage);
    colonne->addStretch(1);

    auto *zone = new QScrollArea(this);
    zone->setAccessibleName(u"Séjour"_s);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    // The content resizes with the area and scrolls only vertically.
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setWidget(contenu);
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    externe->addWidget(zone);
}

QString CheckoutSejourTab::_toIso(const std::optional<QDate> &date)
{
    // Gives an empty string when there is no date.
    return date ? date->toString(u"yyyy-MM-dd"_s) : QString();
}

void CheckoutSejourTab::choisirDate(bool entree, const QDate &date)
{
    (entree ? _dateEntree : _dateSortie) = date;
    (entree ? _dateEntreeCtrl : _dateSortieCtrl)->setDate(date);
}

Sejour CheckoutSejourTab::sejourSaisi(const Reservation &reservation) const
{
    Sejour s;
    // The client id becomes 0 when the reservation has none; the dialog calls this only when it
    // has one.
    s.clientId = reservation.clientId.value_or(0);
    s.reservationId = reservation.id;
    s.chambreNumero = reservation.chambreNumero;
    _voyage->appliquer(s);
    // A missing entry date is written as an empty string, while a missing exit date leaves
    // dateSortie at its default.
    s.dateEntree = _toIso(_dateEntree);
    if (_dateSortie)
        s.dateSortie = _toIso(_dateSortie);
    s.contactPermanent = _contactPermanent;
    return s;
}
