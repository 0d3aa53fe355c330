// The stays of the hotel, the police register.
#include "screens/hebergements/sejours/chambres_sous_onglet.h"

#include "base/clock.h"
#include "documents/facture_pdf.h"
#include "documents/fiche_police_service.h"
#include "models/folio.h"
#include "screens/hebergements/sejours/filtre_date.h"
#include "screens/hebergements/sejours/sejour_card_delegate.h"
#include "screens/hebergements/sejours/sejour_dialog.h"
#include "screens/hebergements/walk_in/walk_in_dialog.h"
#include "services/auth_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {
// At or above this width the selection bar uses full wording (for example "Imprimer (3)"); below
// it, short forms such as "3 sél." and an icon-only clear button, so 419 pixels is narrow and 420
// is wide.
constexpr int largeurEtroite = 420;

// The result of one load: the stays and the reservations, read together and applied together in
// charger.
struct Lecture
{
    QList<Sejour> sejours;
    QList<Reservation> reservations;
};

// Both reads start together.
QCoro::Task<Lecture> lire(SejoursService &sejours, ReservationsService &reservations)
{
    auto s = sejours.getSejours();
    auto r = reservations.getReservations();
    Lecture lecture;
    // Both tasks already exist here, so awaiting the stays first only fixes the order in which the
    // replies are collected, not the order in which they are sent.
    lecture.sejours = co_await std::move(s);
    lecture.reservations = co_await std::move(r);
    co_return lecture;
}

} // namespace

// Every service is built on the same session. The model has one column, whose text sums up a stay
// in one line: client, room, both dates and travel reason.
ChambresSousOnglet::ChambresSousOnglet(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _service(auth)
    , _reservationsService(auth)
    , _facturationService(auth)
    , _parametres(auth)
    , _model(new RecordTableModel<Sejour>({{u"Séjour"_s,
                                            [](const Sejour &s) {
                                                return u"%1, chambre %2, du %3 au %4, %5"_s.arg(
                                                    s.clientNomComplet(), s.chambreNumero,
                                                    SejourCardDelegate::date(s.dateEntree),
                                                    SejourCardDelegate::date(s.dateSortie),
                                                    Sejour::labelMotif(s.motifVoyage));
                                            }}},
                                          this))
    , _filtre(new RecordFilterProxy(this))
    , _page(new TabPage(this))
{
    setObjectName(u"chambresSousOnglet"_s);
    // A search matches any of these five fields; they are joined one per line into a single text
    // for each stay.
    _model->setSearchText([](const Sejour &s) {
        return QStringList{s.clientNomComplet(), s.chambreNumero, s.clientNationalite, s.clientNumeroPiece,
                           Sejour::labelMotif(s.motifVoyage)}
            .join(u'\n');
    });
    _filtre->setSourceModel(_model);
    // The predicate reads _dateDebut and _dateFin only when the proxy filters, so any change to
    // them must be followed by refilter, as setDates does.
    _filtre->setPredicate([this](int row) { return dansPeriode(_model->record(row), _dateDebut, _dateFin); });

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 8, 12, 8);
    auto *haut = new QHBoxLayout;
    _champRecherche = new SearchField(u"Rechercher un séjour…"_s, u"Rechercher un séjour"_s, this);
    _champRecherche->setObjectName(u"recherche"_s);
    connect(_champRecherche, &QLineEdit::textChanged, this, &ChambresSousOnglet::setRecherche);
    haut->addWidget(_champRecherche, 1);
    // Without the right to manage stays, the new-stay button is never created. ouvrirFormulaire
    // checks the right again on its own.
    if (peutAgir()) {
        _nouveau = AppTheme::filledButton(MaterialIcons::add, u"Nouveau séjour"_s, u"nouveauSejour"_s, this,
                                          AppTheme::current().navy);
        connect(_nouveau, &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
        haut->addWidget(_nouveau);
    }
    colonne->addLayout(haut);

    _filtreDate = new FiltreDate(this);
    connect(_filtreDate, &FiltreDate::changed, this, &ChambresSousOnglet::setDates);
    colonne->addWidget(_filtreDate);

    // The bar is hidden while nothing is selected; _majSelection shows it and rewrites its texts
    // each time the selection or the width class changes.
    _barreSelection = new QFrame(this);
    _barreSelection->setObjectName(u"barreSelection"_s);
    AppTheme::setTint(_barreSelection, &AppTheme::navy, 0.08);
    auto *ligne = new QHBoxLayout(_barreSelection);
    ligne->addWidget(new IconLabel(MaterialIcons::checkCircle, &AppTheme::navy, 18, _barreSelection));
    _texteSelection = new QLabel(_barreSelection);
    _texteSelection->setObjectName(u"texteSelection"_s);
    ligne->addWidget(_texteSelection, 1);
    _effacer = new QPushButton(_barreSelection);
    _effacer->setObjectName(u"effacerSelection"_s);
    _effacer->setAccessibleName(u"Effacer la sélection"_s);
    AppTheme::setButtonKind(_effacer, AppTheme::ButtonKind::Text);
    connect(_effacer, &QPushButton::clicked, this, &ChambresSousOnglet::viderSelection);
    ligne->addWidget(_effacer);
    _imprimer = new QPushButton(MaterialIcons::icon(MaterialIcons::print, &AppTheme::onPrimary), QString(),
                                _barreSelection);
    _imprimer->setObjectName(u"imprimerSelection"_s);
    AppTheme::setButtonKind(_imprimer, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_imprimer, AppTheme::current().navy);
    connect(_imprimer, &QPushButton::clicked, this, &ChambresSousOnglet::imprimerSelection);
    ligne->addWidget(_imprimer);
    colonne->addWidget(_barreSelection);

    _liste = new CardListView;
    _liste->setObjectName(u"sejours"_s);
    _liste->setAccessibleName(u"Séjours"_s);
    // The list shows the filtered proxy, so its cards are only the stays that pass both the search
    // and the date range.
    _liste->setModel(_filtre);
    _liste->viewport()->setAutoFillBackground(false);
    // The delegate draws the check marks from _selection, and _majSelection repaints the viewport
    // after each change, so the cards follow the selection.
    auto *delegue = new SejourCardDelegate(*_model, _selection, peutAgir(), _liste);
    _liste->setItemDelegate(delegue);
    // Each card button has an id: "cocher" toggles the stay in the selection, "modifier" opens its
    // form, and "menu" opens edit, invoice and delete at the cursor. The stay is copied first, so
    // the menu actions keep it even if the list is reloaded in the meantime.
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &id) {
        const Sejour s = _model->record(index);
        if (id == u"cocher")
            basculer(s.id);
        else if (id == u"modifier")
            ouvrirFormulaire(s);
        else if (id == u"menu") {
            QMenu menu(this);
            menu.addAction(MaterialIcons::icon(MaterialIcons::edit, &AppTheme::text), u"Modifier"_s, this,
                           [this, s] { ouvrirFormulaire(s); });
            menu.addAction(MaterialIcons::icon(MaterialIcons::receipt, &AppTheme::text), u"Facture"_s, this,
                           [this, s] { imprimerFactureChambre(s); });
            menu.addAction(MaterialIcons::icon(MaterialIcons::deleteOutline, AppTheme::negative()),
                           u"Supprimer"_s, this, [this, s] { supprimer(s); });
            // exec blocks until the menu closes.
            menu.exec(QCursor::pos());
        }
    });
    _page->setContent(_liste);
    _page->setEmptyState(MaterialIcons::hotel, u"Aucun séjour enregistré"_s);
    _page->watch(_filtre);
    // The page calls back into charger, passing its silent flag through.
    _page->setLoader([this](bool silent) { charger(silent); });
    // A walk-in whose reply was lost is settled by the stays read again: the desk is told, and the next
    // check-in is planned on the stays as the list then shows them.
    _page->settlesWritesUnder([this] { return QStringList{_service.prefixeWalkIns()}; });
    colonne->addWidget(_page, 1);
    // Run once before the first load, so the selection bar starts hidden with zero-count texts.
    _majSelection();
    charger();
}

ChambresSousOnglet::~ChambresSousOnglet() = default;

const QList<Sejour> &ChambresSousOnglet::sejours() const
{
    return _model->records();
}

QList<Sejour> ChambresSousOnglet::filtres() const
{
    return visibleRecords(*_model, *_filtre);
}

bool ChambresSousOnglet::peutAgir() const
{
    return _auth.peut(Droit::GererSejours);
}

// With no bounds, every stay passes. A stay without an entry date passes only when there is no
// start bound, and one whose date cannot be read always passes. Otherwise both bounds are
// inclusive: for a range from the 1st to the 10th, an entry on the 10th passes and one on the 11th
// does not.
bool ChambresSousOnglet::dansPeriode(const Sejour &sejour, std::optional<QDate> debut,
                                     std::optional<QDate> fin)
{
    if (!debut && !fin)
        return true;
    if (sejour.dateEntree.isEmpty())
        return !debut;
    const std::optional<QDate> jour = FichePoliceService::lireDate(sejour.dateEntree);
    if (!jour)
        return true;
    return !(debut && *jour < *debut) && !(fin && *jour > *fin);
}

// Narrow gives "3 sél.". Wide gives "1 séjour sélectionné", and from 2 on both words take an s: "2
// séjours sélectionnés".
QString ChambresSousOnglet::texteSelection(int n, bool large)
{
    if (!large)
        return QString::number(n) + u" sél."_s;
    const QString s = n >= 2 ? u"s"_s : QString();
    return QString::number(n) + u" séjour"_s + s + u" sélectionné"_s + s;
}

// Only spaces in the client's name become underscores; for room 12 the name reads
// facture_<name>_ch12.pdf.
QString ChambresSousOnglet::nomFichierFacture(const Sejour &sejour)
{
    return u"facture_"_s + sejour.clientNomComplet().replace(u' ', u'_') + u"_ch"_s + sejour.chambreNumero +
           u".pdf"_s;
}

// The plural starts at 2: "… — 1 séjour", "… — 3 séjours".
QString ChambresSousOnglet::titreFiches(int n)
{
    return u"Fiches de police — "_s + QString::number(n) + u" séjour"_s + (n >= 2 ? u"s"_s : QString());
}

// Cancel is the default button, so Enter does not delete. The result is true only when the
// Supprimer button itself was clicked; Escape or closing the box gives false.
bool ChambresSousOnglet::confirmer(QWidget *parent, const QString &titre, const QString &texte)
{
    QMessageBox boite(QMessageBox::Warning, titre, texte, QMessageBox::NoButton, parent);
    boite.setObjectName(u"confirmerSuppression"_s);
    QPushButton *annuler = boite.addButton(u"Annuler"_s, QMessageBox::RejectRole);
    annuler->setAccessibleName(u"Annuler"_s);
    QPushButton *supprimer = boite.addButton(u"Supprimer"_s, QMessageBox::AcceptRole);
    supprimer->setAccessibleName(u"Supprimer"_s);
    AppTheme::setButtonKind(supprimer, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(supprimer, AppTheme::negative());
    boite.setDefaultButton(annuler);
    boite.exec();
    return boite.clickedButton() == supprimer;
}

void ChambresSousOnglet::charger(bool silent)
{
    // Cancelled and no-show reservations are dropped before they are kept; this kept list is what
    // SejourDialog receives. The records are replaced, then refiltered, and the return value tells
    // whether any stay is left in view.
    _page->load<Lecture>([this] { return lire(_service, _reservationsService); },
                         [this](Lecture lecture) {
                             _reservations.clear();
                             for (const Reservation &r : std::as_const(lecture.reservations))
                                 if (r.statut != u"annulee" && r.statut != u"no_show")
                                     _reservations.append(r);
                             _model->setRecords(std::move(lecture.sejours));
                             _filtre->refilter();
                             return _filtre->rowCount() > 0;
                         },
                         silent);
}

// The field's textChanged also calls this. The check writes the text into the field only when it
// differs, so the field is not set back onto itself.
void ChambresSousOnglet::setRecherche(const QString &texte)
{
    _recherche = texte;
    if (_champRecherche->text() != texte)
        _champRecherche->setText(texte);
    _filtre->setSearch(texte);
}

// The blocker keeps FiltreDate::changed from calling setDates again while the filter widget is
// brought in line with dates set from outside.
void ChambresSousOnglet::setDates(std::optional<QDate> debut, std::optional<QDate> fin)
{
    _dateDebut = debut;
    _dateFin = fin;
    if (_filtreDate->debut() != debut || _filtreDate->fin() != fin) {
        const QSignalBlocker bloque(_filtreDate);
        _filtreDate->setDates(debut, fin);
    }
    _filtre->refilter();
}

// remove returns false when the id is absent, so one call either drops a selected stay or adds an
// unselected one.
void ChambresSousOnglet::basculer(int sejourId)
{
    if (!_selection.remove(sejourId))
        _selection.insert(sejourId);
    _majSelection();
}

void ChambresSousOnglet::viderSelection()
{
    _selection.clear();
    _majSelection();
}

// The accessible name of the print button keeps its full wording at every width, even when the
// visible text is only "(n)".
void ChambresSousOnglet::_majSelection()
{
    const int n = int(_selection.size());
    _barreSelection->setVisible(n > 0);
    _texteSelection->setText(texteSelection(n, _large));
    _effacer->setText(_large ? u"Effacer"_s : QString());
    _effacer->setIcon(_large ? QIcon() : MaterialIcons::icon(MaterialIcons::clear, &AppTheme::navy));
    _imprimer->setText(_large ? u"Imprimer ("_s + QString::number(n) + u')'
                              : u"("_s + QString::number(n) + u')');
    _imprimer->setAccessibleName(u"Imprimer les fiches de police ("_s + QString::number(n) + u')');
    _liste->viewport()->update();
}

// The texts are rebuilt only when the width crosses the threshold, not on every resize.
void ChambresSousOnglet::resizeEvent(QResizeEvent *event)
{
    const bool large = event->size().width() >= largeurEtroite;
    if (large != _large) {
        _large = large;
        _majSelection();
    }
    QWidget::resizeEvent(event);
}

void ChambresSousOnglet::ouvrirFormulaire(const std::optional<Sejour> &sejour)
{
    if (!peutAgir())
        return;
    // The reload is held through a QPointer, so a dialog that finishes after the tab is gone
    // reloads nothing.
    const auto recharger = [self = QPointer<ChambresSousOnglet>(this)] {
        if (self)
            self->charger();
    };
    // An existing stay opens its edit dialog with the kept reservations. With no stay, a walk-in
    // dialog opens, given the stays currently in view.
    QDialog *dialogue =
        sejour ? static_cast<QDialog *>(new SejourDialog(*sejour, _reservations, _service, recharger, this))
               : new WalkInDialog(_service, recharger, this, filtres());
    // open() does not block, and the dialog deletes itself when closed.
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->open();
}

void ChambresSousOnglet::supprimer(const Sejour &sejour)
{
    if (!peutAgir() || !_confirmer(this, u"Supprimer le séjour"_s,
                                   u"Supprimer le séjour de "_s + sejour.clientNomComplet() + u" ?"_s))
        return;
    // Only a deletion the server accepted reloads the list, with silent set.
    Async::when(this, _service.deleteSejour(sejour.id), [this](bool supprime) {
        // A refused deletion keeps the list as it is, so the stay stays on screen.
        if (!supprime) {
            MessageBar::show(this, u"La suppression du séjour a échoué"_s, MessageBar::Failure);
            return;
        }
        MessageBar::show(this, u"Séjour supprimé"_s, MessageBar::Success);
        charger(true);
    });
}

void ChambresSousOnglet::imprimerFactureChambre(const Sejour &sejour)
{
    // A stay without a linked reservation has no folio to read, so no request is sent.
    if (!sejour.reservationId) {
        MessageBar::show(this, u"Ce séjour n'a pas de réservation liée — facture non disponible."_s,
                         MessageBar::Warning);
        return;
    }
    Async::run(this, _chargerFacture(sejour));
}

QCoro::Task<> ChambresSousOnglet::_chargerFacture(Sejour sejour)
{
    QPointer<ChambresSousOnglet> self(this);
    // A modal busy indicator with no cancel button (range 0 to 0) stays up while the folio and the
    // hotel settings are read together.
    auto *attente = new QProgressDialog(this);
    attente->setObjectName(u"chargementFacture"_s);
    attente->setLabelText(u"Chargement de la facture…"_s);
    attente->setCancelButton(nullptr);
    attente->setRange(0, 0);
    attente->setMinimumDuration(0);
    attente->setWindowModality(Qt::WindowModal);
    attente->setAttribute(Qt::WA_DeleteOnClose);
    attente->show();
    // The tab or the indicator can be destroyed while the coroutine waits, so both are reached
    // through QPointers after each await.
    QPointer<QProgressDialog> garde(attente);
    try {
        const int reservationId = *sejour.reservationId;
        // lireFolio tells "no folio" (a success without data) from a read that failed.
        auto folio = Api::checkedReadOrError<std::optional<std::optional<Folio>>>(
            [this, reservationId] { return _facturationService.lireFolio(reservationId); });
        auto config = Api::checkedReadOrError<ConfigHotel>([this] { return _parametres.getConfig(); });
        const Api::Checked<std::optional<std::optional<Folio>>> luFolio = co_await std::move(folio);
        const Api::Checked<ConfigHotel> luConfig = co_await std::move(config);
        // The indicator is closed before the tab is checked, so it does not stay open when the tab
        // is already gone.
        if (garde)
            garde->close();
        if (!self)
            co_return;
        // A folio or settings that could not be read are neither "no invoice" nor an invoice printed on
        // default settings.
        std::optional<QString> erreur = Api::firstFailure(luFolio, luConfig);
        // Three outcomes are kept apart: a failed read, a reply without a value ("Réponse
        // illisible"), and a readable reply that holds no folio (the warning below).
        if (!erreur && !luFolio.value->has_value())
            erreur = u"Réponse illisible"_s;
        if (erreur) {
            QString raison = *erreur;
            // A reason that ends in a period loses it, so "Timeout." gives "…: Timeout.
            // Réessayez." with one period.
            if (raison.endsWith(u'.'))
                raison.chop(1);
            MessageBar::show(this,
                             u"Impossible de lire la facture de ce séjour : "_s + raison + u". Réessayez."_s,
                             MessageBar::Failure);
            co_return;
        }
        const std::optional<Folio> &f = **luFolio.value;
        const ConfigHotel &c = *luConfig.value;
        if (!f) {
            MessageBar::show(this, u"Aucune facture disponible pour ce séjour."_s, MessageBar::Warning);
            co_return;
        }
        // The builder captures copies of the folio, the settings and the user's name and role, and
        // holds the network manager only through a QPointer.
        PdfBuilder constructeur = [folio = *f, c, nom = _auth.userNomComplet(), role = _auth.roleLabel(),
                                   reseau = QPointer<QNetworkAccessManager>(&_auth.network())] {
            return FacturePdf::generer(folio, c, nom, role, reseau);
        };
        Async::run(this, ouvrirApercuPdf(this, std::move(constructeur), nomFichierFacture(sejour),
                                         u"Facture — Ch. "_s + sejour.chambreNumero));
    } catch (...) {
        if (garde)
            garde->close();
        if (self)
            MessageBar::show(self, u"Erreur lors du chargement de la facture."_s, MessageBar::Failure);
    }
}

void ChambresSousOnglet::imprimerSelection()
{
    QList<Sejour> aImprimer;
    // Stays are printed in list order, and only those still among the loaded records; a selected
    // id whose stay has since disappeared is skipped.
    for (const Sejour &s : _model->records())
        if (_selection.contains(s.id))
            aImprimer.append(s);
    if (aImprimer.isEmpty())
        return;
    Async::when(this, _parametres.getConfig(), [this, aImprimer](ConfigHotel config) {
        // The hotel name comes from the settings, then from the session, then falls back to
        // "Hôtel". Only the non-empty parts of address and city are joined with " - ".
        const QString nom = !config.nom.isEmpty() ? config.nom : _auth.hotelNom().value_or(u"Hôtel"_s);
        QStringList adresse;
        for (const QString &partie : {config.adresse, config.ville})
            if (!partie.isEmpty())
                adresse.append(partie);
        PdfBuilder constructeur = [adresse = adresse.join(u" - "_s), nom, telephone = config.telephone,
                                   aImprimer]() -> QCoro::Task<QByteArray> {
            // The date printed on the forms is read when the builder runs, not when the button was
            // pressed.
            co_return FichePoliceService::generer(adresse, nom, telephone, aImprimer, Clock::now().date());
        };
        Async::run(this, ouvrirApercuPdf(this, std::move(constructeur), u"fiches_police.pdf"_s,
                                         titreFiches(int(aImprimer.size()))));
    });
}
