// The hotel's suppliers.
#include "screens/stock/fournisseurs/fournisseurs_tab.h"

#include "base/formatters.h"
#include "screens/stock/fournisseurs/ecriture_compte_dialog.h"
#include "screens/stock/fournisseurs/fournisseur_detail_panel.h"
#include "screens/stock/fournisseurs/fournisseur_row_delegate.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/confirmation.h"
#include "widgets/elided_label.h"
#include "widgets/item_activation.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Width the list keeps beside the detail. In the narrow layout the list takes the whole width.
constexpr int fournisseursListeLargeur = 300;
// The most width the detail area takes. The panel's disposer is never given more than this either.
constexpr int fournisseursDetailMax = 900;

QList<RecordTableModel<Fournisseur>::Column> colonnesFournisseurs()
{
    // One column whose text is the name, followed by ", " and the delegate's detail when there is
    // one. A supplier with nothing owed, nothing out and no telephone gives the name alone.
    return {{u"Fournisseur"_s, [](const Fournisseur &f) {
                 const QString detail = FournisseurRowDelegate::detail(f);
                 return detail.isEmpty() ? f.nom : f.nom + u", "_s + detail;
             }}};
}
// The operations of the suppliers' tab: each says its success in the screen's message bar (its dialog
// says a failure) and hands its result back.
QCoro::Task<Api::Creation> enregistrerFournisseur(QPointer<QWidget> ecran, AuthService &auth,
                                                  std::optional<int> id, FournisseurSaisie s)
{
    // An id means a change, saved plainly. The saved id, or nullopt, becomes a Creation result,
    // with "Erreur" as the refusal message. No id means a new supplier, sent through the call that
    // creates it once.
    Api::Creation issue;
    if (id) {
        // A change sent twice changes nothing more: a plain save.
        const std::optional<int> enregistre = co_await StockService(auth).saveFournisseur(
            id, s.nom, s.contact, s.telephone, s.email, s.adresse, s.notes);
        issue = enregistre ? Api::Creation{Api::WriteOutcome::made(), enregistre}
                           : Api::Creation{Api::WriteOutcome::refused(u"Erreur"_s), std::nullopt};
    } else {
        issue = co_await StockService(auth).creerFournisseurUneFois(s.nom, s.contact, s.telephone, s.email,
                                                                    s.adresse, s.notes);
    }
    // The success message needs the screen still alive: the QPointer turns null if the screen was
    // destroyed while the call was awaited.
    if (issue.issue.done() && ecran)
        MessageBar::show(ecran, id ? u"Fournisseur modifié"_s : u"Fournisseur créé"_s);
    co_return issue;
}

QCoro::Task<bool> supprimerFournisseur(QPointer<QWidget> ecran, AuthService &auth, int id)
{
    const bool supprime = co_await StockService(auth).supprimerFournisseur(id);
    // Deletion has no dialog to report a failure, so both outcomes are said in the screen's bar
    // here.
    if (ecran)
        MessageBar::showOutcome(ecran, supprime, u"Fournisseur supprimé"_s, u"Erreur"_s);
    co_return supprime;
}

} // namespace

// Bundles the service calls as callables in the struct's order: save, check a creation, enter a
// credit, check a credit, read the account again, delete, reload. Each one builds a StockService
// from auth when called. auth is captured by reference, so it must outlive the returned
// Operations.
FournisseursTab::Operations FournisseursTab::operations(QWidget *ecran, AuthService &auth,
                                                        std::function<void()> recharger)
{
    // Guarded pointer, so the messages are skipped once ecran is gone.
    const QPointer<QWidget> garde(ecran);
    return {
        [&auth, garde](std::optional<int> id, FournisseurSaisie saisie) {
            return enregistrerFournisseur(garde, auth, id, std::move(saisie));
        },
        [&auth](FournisseurSaisie s) {
            return StockService(auth).verifierCreationFournisseur(s.nom, s.contact, s.telephone, s.email,
                                                                  s.adresse, s.notes);
        },
        [&auth](Fournisseur montre, QString type, double montant, QString motif,
                QList<EmballageRetour> retours) {
            return StockService(auth).saveFournisseurCreditUneFois(
                std::move(montre), std::move(type), montant, std::move(motif), std::move(retours));
        },
        [&auth](Fournisseur montre, QString type, double montant, QString motif,
                QList<EmballageRetour> retours) {
            return StockService(auth).verifierCredit(std::move(montre), std::move(type), montant,
                                                     std::move(motif), std::move(retours));
        },
        [&auth](int id) { return StockService(auth).relireCompte(id); },
        [&auth, garde](int id) { return supprimerFournisseur(garde, auth, id); },
        std::move(recharger),
    };
}

FournisseursTab::FournisseursTab(Operations operations, QWidget *parent)
    : QWidget(parent)
    , _operations(std::move(operations))
    , _modele(new RecordTableModel<Fournisseur>(colonnesFournisseurs(), this))
    , _filtre(new RecordFilterProxy(this))
{
    setObjectName(u"fournisseursTab"_s);
    // The search looks into the name and the telephone only, as typed (a space included).
    _modele->setSearchText([](const Fournisseur &f) { return f.nom + u'\n' + f.telephone; });
    _filtre->setSourceModel(_modele);

    _panneauListe = _creerListe();
    _separateur = AppTheme::divider(Qt::Vertical, this);

    _zoneDetail = new QWidget(this);
    _zoneDetail->setMaximumWidth(fournisseursDetailMax);
    _entete = _creerEntete();
    // The invitation is page 0 of the detail stack. When a supplier is chosen, its scroll area is
    // page 1.
    auto *placeholder = new StateView;
    placeholder->setEmptyState(MaterialIcons::people, u"Sélectionnez un fournisseur"_s);
    placeholder->emptyLabel()->setObjectName(u"selectionnezFournisseur"_s);
    placeholder->showEmpty();
    _pileDetail = new QStackedWidget(_zoneDetail);
    _pileDetail->addWidget(placeholder);
    auto *detail = new QVBoxLayout(_zoneDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    detail->addWidget(_entete);
    detail->addWidget(_pileDetail, 1);

    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    rangee->addWidget(_panneauListe);
    rangee->addWidget(_separateur);
    rangee->addWidget(_zoneDetail, 1);
    // Counters and layout are set once at build, before any supplier is given.
    _majCompteurs();
    _majDisposition();
}

FournisseursTab::~FournisseursTab() = default;

QWidget *FournisseursTab::_creerListe()
{
    auto *panneau = new QWidget(this);
    panneau->setObjectName(u"listeFournisseursPanneau"_s);
    auto *recherche = new SearchField(u"Rechercher…"_s, u"Rechercher un fournisseur"_s, panneau);
    recherche->setObjectName(u"rechercheFournisseur"_s);
    // The search field drives the filter, which the list view shows instead of the model itself.
    recherche->drive(_filtre);
    _recherche = recherche;

    auto *nouveau = AppTheme::filledButton(MaterialIcons::add, u"Nouveau fournisseur"_s,
                                           u"nouveauFournisseur"_s, panneau);
    // nullopt opens the form for a new supplier.
    connect(nouveau, &QPushButton::clicked, this, [this] { ouvrirFormulaire(std::nullopt); });

    _nombre = new QLabel(panneau);
    _nombre->setObjectName(u"nombreFournisseurs"_s);
    AppTheme::setTextStyle(_nombre, AppTheme::TextStyle::Label);
    AppTheme::setInk(_nombre, [] { return AppTheme::readable(AppTheme::current().navy); });
    _enCredit = new QLabel(panneau);
    _enCredit->setObjectName(u"fournisseursEnCredit"_s);
    AppTheme::setTextStyle(_enCredit, AppTheme::TextStyle::Label);
    AppTheme::setInk(_enCredit, AppTheme::negative());
    auto *compteurs = new QHBoxLayout;
    compteurs->addWidget(_nombre);
    compteurs->addStretch(1);
    compteurs->addWidget(_enCredit);

    _liste = new CardListView(panneau);
    _liste->setObjectName(u"listeFournisseurs"_s);
    _liste->setAccessibleName(u"Fournisseurs"_s);
    _liste->setModel(_filtre);
    // The delegate reads the whole model and asks the tab whether an id is the chosen one. It is
    // parented to the list, so it is deleted with it.
    _liste->setItemDelegate(new FournisseurRowDelegate(
        *_modele, [this](int id) { return _idChoisi == id; }, _liste));
    // Activating a row chooses that row's supplier by its id.
    ItemActivation::follow(_liste, this,
                           [this](const QModelIndex &index) { choisir(_modele->record(index).id); });

    auto *vide = new StateView;
    vide->setEmptyState(MaterialIcons::people, u"Aucun fournisseur"_s);
    vide->emptyLabel()->setObjectName(u"aucunFournisseur"_s);
    vide->showEmpty();
    _pileListe = new QStackedWidget(panneau);
    _pileListe->addWidget(_liste);
    _pileListe->addWidget(vide);
    // Page 1, the empty state, shows when the search leaves no row. _majCompteurs makes the same
    // choice after each new list.
    connect(_recherche, &QLineEdit::textChanged, this,
            [this] { _pileListe->setCurrentIndex(_filtre->rowCount() > 0 ? 0 : 1); });

    auto *colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(12, 12, 12, 0);
    colonne->setSpacing(8);
    colonne->addWidget(_recherche);
    colonne->addWidget(nouveau);
    colonne->addLayout(compteurs);
    colonne->addWidget(_pileListe, 1);
    return panneau;
}

// The narrow layout's header over the chosen supplier: back to the list, and its name.
QWidget *FournisseursTab::_creerEntete()
{
    auto *entete = new QWidget(_zoneDetail);
    entete->setObjectName(u"enteteFournisseur"_s);
    auto *retour = new QToolButton(entete);
    retour->setObjectName(u"retourFournisseurs"_s);
    retour->setIcon(MaterialIcons::icon(MaterialIcons::arrowBack, &AppTheme::text));
    retour->setToolTip(u"Retour"_s);
    retour->setAccessibleName(u"Retour"_s);
    retour->setAutoRaise(true);
    // Clearing the choice is what brings the list back in the narrow layout.
    connect(retour, &QToolButton::clicked, this, [this] { choisir(std::nullopt); });
    _nomEntete = new ElidedLabel(entete);
    AppTheme::setTextStyle(_nomEntete, AppTheme::TextStyle::Strong);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(6, 6, 12, 6);
    ligne->addWidget(retour);
    ligne->addWidget(_nomEntete, 1);
    return entete;
}

void FournisseursTab::setFournisseurs(QList<Fournisseur> fournisseurs)
{
    // Replaces every record. Counters and panel are then rebuilt from the new records. A chosen id
    // missing from the new list gives the invitation again.
    StockChamps::garderPlace(_liste, [&] { _modele->setRecords(std::move(fournisseurs)); });
    _majCompteurs();
    _majPanneau();
}

const QList<Fournisseur> &FournisseursTab::fournisseurs() const
{
    return _modele->records();
}

QList<Fournisseur> FournisseursTab::fournisseursAffiches() const
{
    return visibleRecords(*_modele, *_filtre);
}

std::optional<Fournisseur> FournisseursTab::choisi() const
{
    // Searches all records, not only the filtered ones, so a chosen supplier hidden by the search
    // stays shown. It returns a copy, or nullopt when the id is no longer there.
    if (!_idChoisi)
        return std::nullopt;
    const QList<Fournisseur> &tous = fournisseurs();
    const auto it =
        std::find_if(tous.cbegin(), tous.cend(), [this](const Fournisseur &f) { return f.id == *_idChoisi; });
    return it == tous.cend() ? std::nullopt : std::optional(*it);
}

void FournisseursTab::choisir(std::optional<int> id)
{
    _idChoisi = id;
    // The viewport repaint lets the delegate redraw the highlight; the panel is rebuilt after.
    _liste->viewport()->update();
    _majPanneau();
}

void FournisseursTab::reinitialiser()
{
    // Clears the search and the choice, bringing the tab back to its first state.
    _recherche->clear();
    choisir(std::nullopt);
}

void FournisseursTab::_majCompteurs()
{
    const QList<Fournisseur> &tous = fournisseurs();
    const int n = int(tous.size());
    // A balance above zero counts as in credit.
    const int enCredit = int(
        std::count_if(tous.cbegin(), tous.cend(), [](const Fournisseur &f) { return f.soldeCredit > 0; }));
    // One supplier reads "1 fournisseur", three read "3 fournisseurs", and 0 reads "0
    // fournisseur". The in-credit label hides when the count is 0.
    _nombre->setText(QString::number(n) + u" fournisseur"_s + (n >= 2 ? u"s"_s : QString()));
    _enCredit->setText(QString::number(enCredit) + u" en crédit"_s);
    _enCredit->setVisible(enCredit > 0);
    _pileListe->setCurrentIndex(_filtre->rowCount() > 0 ? 0 : 1);
}

// The panel is made again from the chosen supplier's record as it stands now.
void FournisseursTab::_majPanneau()
{
    const std::optional<Fournisseur> f = choisi();
    if (_panneau) {
        // The scroll area goes with the panel it holds: a stack keeps what it only stops showing.
        QWidget *ancien = _pileDetail->widget(1);
        _pileDetail->removeWidget(ancien);
        ancien->deleteLater();
        _panneau = nullptr;
    }
    _nomEntete->setText(f ? f->nom : QString());
    if (f) {
        // The panel is made without a parent and gets one from setWidget below. Its four signals
        // lead to the tab's dialogs and to deletion.
        _panneau = new FournisseurDetailPanel(*f);
        // The form is filled from choisi() at the time of the click, not from the record the panel
        // was built from.
        connect(_panneau, &FournisseurDetailPanel::modifier, this, [this] { ouvrirFormulaire(choisi()); });
        connect(_panneau, &FournisseurDetailPanel::supprimer, this, &FournisseursTab::_confirmerSuppression);
        connect(_panneau, &FournisseurDetailPanel::paiement, this, [this] { ouvrirEcriture(u"paiement"_s); });
        connect(_panneau, &FournisseurDetailPanel::debit, this, [this] { ouvrirEcriture(u"debit"_s); });
        auto *defilement = new QScrollArea;
        defilement->setWidgetResizable(true);
        defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setWidget(_panneau);
        _pileDetail->addWidget(defilement);
    }
    // Page 1 exists only when a panel was just added, hence the same test on f.
    _pileDetail->setCurrentIndex(f ? 1 : 0);
    // Which widgets show depends on whether something is chosen, and the new panel needs its
    // width.
    _majDisposition();
}

void FournisseursTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _majDisposition();
}

// Wide: the list at the left, the chosen supplier (or an invitation) at the right. Narrow: the list, or
// the chosen supplier under a header that goes back to the list.
void FournisseursTab::_majDisposition()
{
    // largeurCote separates wide from narrow. In the narrow layout with a choice, the list hides
    // and the header with the back button shows.
    const bool cote = width() >= largeurCote;
    const bool montre = choisi().has_value();
    _panneauListe->setVisible(cote || !montre);
    _panneauListe->setMaximumWidth(cote ? fournisseursListeLargeur : QWIDGETSIZE_MAX);
    _separateur->setVisible(cote);
    _zoneDetail->setVisible(cote || montre);
    _entete->setVisible(!cote && montre);
    if (_panneau)
        _panneau->disposer(
            std::min(cote ? width() - fournisseursListeLargeur - 1 : width(), fournisseursDetailMax));
}

void FournisseursTab::ouvrirFormulaire(const std::optional<Fournisseur> &fournisseur)
{
    // The id is fixed now. The save then sends a change for an existing supplier, or a creation
    // when it is nullopt. The lambdas hold copies of _operations.
    const std::optional<int> id = fournisseur ? std::optional(fournisseur->id) : std::nullopt;
    auto *dialog = new FournisseurFormDialog(
        fournisseur,
        [ops = _operations, id](FournisseurSaisie saisie) { return ops.enregistrer(id, std::move(saisie)); },
        [ops = _operations](FournisseurSaisie saisie) { return ops.verifierCreation(std::move(saisie)); },
        this);
    // The dialog is deleted when it closes. open() shows it window-modal and returns at once, so
    // the results arrive through the signals connected here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Once read again, the saved supplier is the one shown (for a new one, the new one).
    connect(dialog, &FournisseurFormDialog::enregistre, this, [this](std::optional<int> idEnregistre) {
        _operations.recharger();
        if (idEnregistre)
            choisir(*idEnregistre);
    });
    dialog->open();
}

void FournisseursTab::ouvrirEcriture(const QString &type)
{
    const std::optional<Fournisseur> f = choisi();
    // The panel's buttons only exist for a chosen supplier, but the choice is read again here and
    // nothing opens without one.
    if (!f)
        return;
    // Turns an Ecriture operation into the dialog's shape by binding the type, so the dialog never
    // passes it. The credit and its check go through the same adapter.
    const auto ecriture = [type](const Operations::Ecriture &operation) {
        return [operation, type](Fournisseur montre, double montant, QString motif,
                                 QList<EmballageRetour> retours) {
            return operation(std::move(montre), type, montant, std::move(motif), std::move(retours));
        };
    };
    auto *dialog = new EcritureCompteDialog(
        type, *f, ecriture(_operations.crediter), ecriture(_operations.verifierCredit),
        [ops = _operations, id = f->id] { return ops.relireCompte(id); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Said once the dialog has closed, whether this press made the entry or a check found it made.
    connect(dialog, &EcritureCompteDialog::enregistree, this, [this, type] {
        MessageBar::show(this, type == u"paiement" ? u"Paiement enregistré"_s : u"Débit enregistré"_s);
        _operations.recharger();
    });
    // An earlier entry found recorded moved the account: the panel under the dialog shows it.
    connect(dialog, &EcritureCompteDialog::anterieureEnregistree, this, [this] { _operations.recharger(); });
    dialog->open();
}

void FournisseursTab::_confirmerSuppression()
{
    const std::optional<Fournisseur> f = choisi();
    if (!f)
        return;
    // The supplier's name goes into the warning that it will be deactivated.
    const QString texte =
        u"Le fournisseur \"%1\" sera désactivé.\nCette action est irréversible."_s.arg(f->nom);
    if (!Confirmation::demander(this, u"Supprimer ce fournisseur ?"_s, texte, u"Supprimer"_s))
        return;
    // The list is not read again: the supplier stays listed, as it was, until the next read.
    Async::when(this, _operations.supprimer(f->id), [this](bool supprime) {
        // On success the choice is cleared, which shows the invitation again, or the list in the
        // narrow layout.
        if (supprime)
            choisir(std::nullopt);
    });
}
