// The front desk's bookings.
#include "screens/hebergements/reservations/reservations_screen.h"

#include "screens/hebergements/checkout/checkout_gate.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/reservations/reservation_card.h"
#include "screens/hebergements/salles/salles_reservation_tab.h"
#include "services/parametres_service.h"
#include "services/reservations_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/count_badge.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"
#include "widgets/search_field.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {
// Each read keeps its own outcome, so a failure in one does not hide the others' results.
struct Donnees
{
    Api::Checked<QList<Reservation>> reservations;
    Api::Checked<QList<ReservationSalle>> reservationsSalles;
    Api::Checked<QList<SalleConference>> salles;
};

// The three reads at once, each watched alone: the reservations are the rooms' tab's, the conference
// lists the conference tab's, and a failure of one is that tab's alone.
QCoro::Task<Donnees> lireTout(AuthService *auth)
{
    // The services live on the coroutine's frame and the lambdas capture them by reference; all
    // three awaits finish before co_return, so the services outlive every read.
    ReservationsService reservations(*auth);
    ParametresService parametres(*auth);
    auto lectureReservations =
        Api::checkedReadOrError<QList<Reservation>>([&] { return reservations.getReservations(); });
    auto lectureReservationsSalles =
        Api::checkedReadOrError<QList<ReservationSalle>>([&] { return parametres.getReservationsSalles(); });
    auto lectureSalles =
        Api::checkedReadOrError<QList<SalleConference>>([&] { return parametres.getSallesConference(); });
    Donnees d;
    d.reservations = co_await std::move(lectureReservations);
    d.reservationsSalles = co_await std::move(lectureReservationsSalles);
    d.salles = co_await std::move(lectureSalles);
    co_return d;
}

// A throwaway Reservation is built so the chips take the same status colours as the cards.
QColor couleurDe(const QString &statut)
{
    Reservation r;
    r.statut = statut;
    return r.couleurStatut();
}
} // namespace

// The chip codes and labels, in chip order. "toutes" means no status filter; checked_out is absent
// because the list always hides those bookings.
const QList<std::pair<QString, QString>> &ReservationsScreen::filtres()
{
    static const QList<std::pair<QString, QString>> liste{
        {u"toutes"_s, u"Toutes"_s},
        {u"en_attente"_s, u"En attente"_s},
        {u"confirmee"_s, u"Confirmées"_s},
        {u"checked_in"_s, u"Check-in"_s},
    };
    return liste;
}

// A single column: its text joins the number, guest, room and status, and its sort key is the
// arrival date.
ReservationsScreen::ReservationsScreen(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _model(new RecordTableModel<Reservation>(
          {{u"Réservation"_s,
            [](const Reservation &r) {
                return u"%1, %2, chambre %3, %4"_s.arg(ReservationCard::numero(r.id), r.clientNomComplet(),
                                                       r.chambreNumero, r.statutLabel());
            },
            Qt::AlignLeft | Qt::AlignVCenter, nullptr, [](const Reservation &r) { return r.dateArrivee; }}},
          this))
    , _proxy(new RecordFilterProxy(this))
{
    setObjectName(u"reservationsScreen"_s);
    _proxy->setSourceModel(_model);
    // Sorting goes through SortRole, that is the arrival date. _afficher sorts in descending
    // order, so the latest arrivals come first.
    _proxy->setSortRole(RecordTableModelBase::SortRole);
    _proxy->setPredicate([this](int row) {
        const Reservation &r = _model->record(row);
        // Checked-out bookings are hidden under every chip; after that come the chip's status,
        // then the search text.
        if (r.statut == u"checked_out")
            return false;
        if (_filtre != u"toutes" && r.statut != _filtre)
            return false;
        // The name is searched in any case, the room number exactly as typed.
        return _recherche.isEmpty() || r.clientNomComplet().toLower().contains(_recherche.toLower()) ||
               r.chambreNumero.contains(_recherche);
    });

    QVBoxLayout *colonne = PageFrame::column(this, PageFrame::Edges::Flush);
    colonne->setSpacing(0);
    QWidget *contenu = colonne->parentWidget();

    _onglets = new QTabBar(contenu);
    _onglets->setObjectName(u"ongletsReservations"_s);
    _onglets->setAccessibleName(u"Réservations"_s);
    _onglets->addTab(MaterialIcons::icon(MaterialIcons::hotel, &AppTheme::text), u"Chambres"_s);
    _onglets->addTab(MaterialIcons::icon(MaterialIcons::meetingRoom, &AppTheme::text), u"Salles conf."_s);
    _onglets->setExpanding(false);
    _onglets->setDrawBase(false);
    AppTheme::setAccent(_onglets, AppTheme::departmentColor(u"hebergement"));
    _badgeChambres = new CountBadge(AppTheme::positive(), _onglets);
    _badgeChambres->setObjectName(u"badgeChambres"_s);
    // Each tab's badge sits on its right side and is refreshed by _rafraichirBadges.
    _onglets->setTabButton(0, QTabBar::RightSide, _badgeChambres);
    _badgeSalles = new CountBadge(AppTheme::teal(), _onglets);
    _badgeSalles->setObjectName(u"badgeSalles"_s);
    _onglets->setTabButton(1, QTabBar::RightSide, _badgeSalles);
    colonne->addWidget(_onglets, 0, Qt::AlignHCenter);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, contenu));

    _pagesOnglets = new QStackedWidget(contenu);
    _pagesOnglets->addWidget(_buildChambresContent());
    _pagesOnglets->addWidget(_buildSallesTab());
    // Tab index and page index must match: 0 is rooms and 1 is conference, in the order of addTab
    // and addWidget.
    connect(_onglets, &QTabBar::currentChanged, _pagesOnglets, &QStackedWidget::setCurrentIndex);
    colonne->addWidget(_pagesOnglets, 1);

    // _page exists only after _buildChambresContent has run above.
    _page->setLoader([this](bool silent) { charger(silent); });
    // A booking whose reply was lost, of a room or a conference room, is settled by the lists read again:
    // the desk is told, and the next booking is planned on the lists as they then show.
    _page->settlesWritesUnder([this] {
        return QStringList{ReservationsService(_auth).prefixeReservations(),
                           ParametresService(_auth).prefixeReservationsSalles()};
    });
    // Starting from an empty list sets every chip count to zero before the first load answers.
    _afficher({});
    charger();
}

ReservationsScreen::~ReservationsScreen() = default;

const QList<Reservation> &ReservationsScreen::reservations() const
{
    return _model->records();
}

QWidget *ReservationsScreen::_buildChambresContent()
{
    auto *page = new QWidget;
    page->setObjectName(u"pageChambres"_s);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(12, 10, 12, 0);

    auto *rangee = new QHBoxLayout;
    _rechercheCtrl =
        new SearchField(u"Rechercher par nom ou chambre..."_s, u"Rechercher par nom ou chambre"_s, page);
    _rechercheCtrl->setObjectName(u"recherche"_s);
    // Each keystroke refilters the list at once.
    connect(_rechercheCtrl, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _recherche = texte;
        _filtrer();
    });
    rangee->addWidget(_rechercheCtrl, 1);
    auto *nouvelle =
        AppTheme::filledButton(MaterialIcons::add, u"Nouvelle"_s, u"nouvelle"_s, page,
                               AppTheme::departmentColor(u"hebergement"), u"Nouvelle réservation"_s);
    connect(nouvelle, &QPushButton::clicked, this, &ReservationsScreen::ouvrirFormulaire);
    rangee->addWidget(nouvelle);
    colonne->addLayout(rangee);

    QList<FilterChips::Chip> puces;
    for (const auto &[code, label] : filtres())
        puces.append(
            {code, label, code == u"toutes" ? AppTheme::departmentColor(u"hebergement") : couleurDe(code)});
    _chips = new FilterChips(puces, page);
    _chips->setObjectName(u"chipsStatut"_s);
    // A dot of its status's colour before each label, but for "Toutes".
    for (const FilterChips::Chip &puce : std::as_const(puces))
        _chips->chip(puce.code)->setDotted(puce.code != u"toutes");
    // The chosen chip replaces the status filter; the search text is kept.
    connect(_chips, &FilterChips::chosen, this, [this](const QString &code) {
        _filtre = code;
        _filtrer();
    });
    // The chips scroll sideways when the screen is narrow.
    colonne->addWidget(new ScrollingRow(_chips, u"Filtres par statut"_s, page));
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, page));

    _page = new TabPage(page);
    _page->setObjectName(u"pageChambres"_s);
    _liste = new CardListView;
    _liste->setObjectName(u"listeReservations"_s);
    _liste->setAccessibleName(u"Réservations"_s);
    _liste->setModel(_proxy);
    _liste->viewport()->setAutoFillBackground(false);
    _liste->setSpacing(0);
    auto *carte = new ReservationCard(
        *_model, [](const Reservation &r) { return r.statut == u"checked_in"; }, _liste);
    _liste->setItemDelegate(carte);
    connect(carte, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &id) {
        // The record is copied, so the calls below keep it even when a reload replaces the model's
        // records.
        const Reservation r = _model->record(index);
        if (id == u"sejour")
            _completerSejour(r);
        else
            changerStatut(r, id);
    });
    _page->setContent(_liste);
    // An empty list shows the "Créer une réservation" button built by _buildVide.
    _page->setEmptyState(MaterialIcons::bookOnline, u"Aucune réservation"_s, _buildVide());
    // The empty view tells a search that found nothing from a hotel without bookings; a chip plays no part.
    _page->watch(_proxy, u"Aucune réservation trouvée"_s, [this] { return !_recherche.isEmpty(); });
    colonne->addWidget(_page, 1);
    return page;
}

QWidget *ReservationsScreen::_buildVide()
{
    auto *vide = new QWidget;
    auto *colonne = new QVBoxLayout(vide);
    auto *creer =
        AppTheme::filledButton(MaterialIcons::add, u"Créer une réservation"_s, u"creerReservation"_s, vide,
                               AppTheme::departmentColor(u"hebergement"));
    connect(creer, &QPushButton::clicked, this, &ReservationsScreen::ouvrirFormulaire);
    colonne->addWidget(creer, 0, Qt::AlignHCenter);
    return vide;
}

// The conference bookings' tab works on the screen's own list of bookings, which it changes in place.
QWidget *ReservationsScreen::_buildSallesTab()
{
    _sallesTab = SallesReservationTab::avecServeur(_auth, _reservationsSalles, _salles);
    _pageSalles = new TabPage;
    _pageSalles->setObjectName(u"pageSalles"_s);
    _pageSalles->setFailureTitle(u"Impossible de charger les salles de conférence"_s);
    _pageSalles->setContent(_sallesTab);
    // Retrying from the conference tab reloads both tabs through the same charger.
    _pageSalles->setLoader([this](bool silent) { charger(silent); });
    return _pageSalles;
}

// One load fills both tabs; silent reloads leave the conference tab's current view up until the
// outcome arrives.
void ReservationsScreen::charger(bool silent)
{
    // The conference tab shows the one load's progress, then its own outcome: a failed read there is
    // not a hotel without conference rooms.
    if (!silent)
        _pageSalles->setState(TabPage::State::Loading);
    _page->load<Donnees>([this] { return lireTout(&_auth); },
                         [this, silent](Donnees d) -> TabPage::Verdict {
                             // Every outcome ends the conference tab's wait, whatever the rooms' tab got.
                             if (const auto erreur = Api::firstFailure(d.reservationsSalles, d.salles)) {
                                 _pageSalles->showFailure(*erreur, silent);
                             } else {
                                 // The conference lists are replaced only when both conference
                                 // reads succeeded. The rooms are set before the tab is refreshed.
                                 _reservationsSalles = std::move(*d.reservationsSalles.value);
                                 _salles = std::move(*d.salles.value);
                                 _sallesTab->setSalles(_salles);
                                 _sallesTab->actualiser();
                                 _pageSalles->setState(TabPage::State::Content);
                             }
                             // A failed read keeps the cards and the counts last read.
                             if (d.reservations.failed())
                                 return TabPage::Verdict::failed(d.reservations.error);
                             _afficher(std::move(*d.reservations.value));
                             // The returned bool tells the page whether the filtered list has at
                             // least one row to show.
                             return _proxy->rowCount() > 0;
                         },
                         silent);
    // The badges hide while the page shows its loading state and come back with its end, whatever it
    // is: a silent reload, or one that failed, keeps the last counts known.
    connect(_page, &TabPage::stateChanged, this, &ReservationsScreen::_rafraichirBadges,
            Qt::UniqueConnection);
}

void ReservationsScreen::_afficher(QList<Reservation> reservations)
{
    _model->setRecords(std::move(reservations));
    // The model is sorted again after each replacement, since the new records arrive in the
    // server's order.
    _proxy->sort(0, Qt::DescendingOrder);
    const QMap<QString, int> parStatut = compteurs();
    for (const auto &[code, label] : filtres())
        _chips->setCount(code, parStatut.value(code, 0));
    _rafraichirBadges();
}

void ReservationsScreen::_rafraichirBadges()
{
    // While loading, the badges show a count of 0, but their text still carries the real number.
    const bool chargement = _page->state() == TabPage::State::Loading;
    // The generic lambda counts both room and conference bookings by their statut.
    const auto compte = [](const auto &liste, QStringView statut) {
        return std::count_if(liste.cbegin(), liste.cend(),
                             [statut](const auto &r) { return r.statut == statut; });
    };
    const auto nbCheckedIn = compte(_model->records(), u"checked_in");
    const auto nbEnCours = compte(_reservationsSalles, u"en_cours");
    _badgeChambres->setCount(chargement ? 0 : int(nbCheckedIn), u"%1 en séjour"_s.arg(nbCheckedIn));
    _badgeSalles->setCount(chargement ? 0 : int(nbEnCours), u"%1 en cours"_s.arg(nbEnCours));
}

QMap<QString, int> ReservationsScreen::compteurs() const
{
    QMap<QString, int> compteurs;
    for (const auto &[code, label] : filtres())
        compteurs.insert(code, 0);
    // Checked-out bookings count nowhere. "toutes" counts all the others, and a status that has no
    // chip adds to "toutes" only. For en_attente, checked_in and checked_out: toutes 2, en_attente
    // 1, confirmee 0, checked_in 1.
    for (const Reservation &r : _model->records()) {
        if (r.statut == u"checked_out")
            continue;
        ++compteurs[u"toutes"_s];
        // A record whose status is literally "toutes" is kept from being counted twice.
        if (compteurs.contains(r.statut) && r.statut != u"toutes")
            ++compteurs[r.statut];
    }
    return compteurs;
}

QList<Reservation> ReservationsScreen::filtrees() const
{
    // The bookings as the list shows them, filtered and sorted in the proxy's row order.
    QList<Reservation> visibles;
    for (int row = 0; row < _proxy->rowCount(); ++row)
        visibles.append(_model->record(_proxy->index(row, 0)));
    return visibles;
}

void ReservationsScreen::_filtrer()
{
    _proxy->refilter();
}

void ReservationsScreen::changerStatut(const Reservation &reservation, const QString &statut)
{
    // Check-out is never sent as a bare status change; it goes through the checkout flow.
    if (statut == u"checked_out") {
        _ouvrirCheckout(reservation);
        return;
    }
    // Whatever the outcome, the list is reloaded silently. The message names check-in because that
    // is the only other status the cards send.
    Async::when(this, ReservationsService(_auth).changerStatut(reservation.id, statut), [this](bool fait) {
        charger(true);
        MessageBar::showOutcome(this, fait, u"Check-in effectué"_s, u"Erreur lors du check-in"_s);
    });
}

void ReservationsScreen::ouvrirFormulaire()
{
    // The wizard gets every loaded booking, hidden ones included, not only the filtered rows.
    // Saving triggers a visible reload.
    NouvelleReservationForm::ouvrir(
        this, _auth, [this] { charger(); }, _model->records());
}

void ReservationsScreen::_ouvrirCheckout(const Reservation &reservation)
{
    // Both flows reload the list silently when they finish.
    Async::run(this, CheckoutGate::ouvrirCheckout(this, _auth, reservation, [this] { charger(true); }));
}

void ReservationsScreen::_completerSejour(const Reservation &reservation)
{
    Async::run(this, CheckoutGate::completerSejour(this, _auth, reservation, [this] { charger(true); }));
}
