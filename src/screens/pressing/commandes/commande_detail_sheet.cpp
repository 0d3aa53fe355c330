// The order sheet of the laundry and its two dialogs.
#include "screens/pressing/commandes/commande_detail_sheet.h"

#include "base/formatters.h"
#include "documents/ticket_depot_pressing_pdf.h"
#include "screens/loisirs/choix_chambre.h"
#include "screens/pressing/pressing_looks.h"
#include "widgets/app_theme.h"
#include "widgets/choice_button.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/recap_tva.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// Every label on the sheet and its dialogs is built here. It has a theme text style and a parent,
// so Qt deletes it with that parent.
QLabel *texteFiche(const QString &texte, AppTheme::TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, style);
    return label;
}
} // namespace

// Builds the sheet top to bottom: a header, a scrolling list of articles, an optional
// pending-payment notice, then the action buttons. The buttons are collected in _boutons and laid
// out last, below the scroll area. Only _commande, _chambres and _config are kept for the dialogs
// opened later. The reglement is read here and not stored.
CommandeDetailSheet::CommandeDetailSheet(const CommandePressing &commande, Chambres chambres,
                                         std::optional<ConfigHotel> config,
                                         std::optional<Reglement> reglement, QWidget *parent)
    : QWidget(parent)
    , _commande(commande)
    , _chambres(std::move(chambres))
    , _config(std::move(config))
{
    setObjectName(u"commandeDetailSheet"_s);
    setAccessibleName(u"Commande de "_s + commande.clientNom);
    auto *colonne = new QVBoxLayout(this);

    auto *entete = new QHBoxLayout;
    auto *qui = new QVBoxLayout;
    qui->addWidget(texteFiche(commande.clientNom, AppTheme::TextStyle::CardTitle, this));
    qui->addWidget(texteFiche(u"Chambre "_s + commande.chambreNumero + u" · "_s +
                                  TicketPressingService::libelleService(commande.typeService),
                              AppTheme::TextStyle::Caption, this));
    qui->addWidget(texteFiche(u"Déposé le "_s + Formatters::dateJour(commande.dateDepot) + u" à "_s +
                                  Formatters::heure(commande.dateDepot),
                              AppTheme::TextStyle::Caption, this));
    entete->addLayout(qui, 1);
    auto *droite = new QVBoxLayout;
    const QColor couleurStatut = PressingLooks::couleurStatut(commande.statut);
    auto *statut = new QLabel(PressingLooks::libelleStatut(commande.statut), this);
    statut->setObjectName(u"statut"_s);
    AppTheme::setTextStyle(statut, AppTheme::TextStyle::Strong);
    AppTheme::setInk(statut, couleurStatut);
    // The status badge takes its status colour both as text ink and as a light tint behind it.
    AppTheme::setTint(statut, couleurStatut, 0.12);
    statut->setContentsMargins(8, 2, 8, 2);
    droite->addWidget(statut, 0, Qt::AlignRight);
    droite->addWidget(
        texteFiche(Formatters::montant(commande.total()), AppTheme::TextStyle::TitleLarge, this), 0,
        Qt::AlignRight);
    entete->addLayout(droite);
    colonne->addLayout(entete);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, this));

    auto *defilement = new QScrollArea(this);
    // A resizable inner widget follows the viewport's width. A long order then scrolls while the
    // header and the buttons stay in place.
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *liste = new QWidget;
    auto *lignes = new QVBoxLayout(liste);
    lignes->addWidget(
        texteFiche(u"Articles (%1)"_s.arg(commande.nbArticles()), AppTheme::TextStyle::Strong, liste));
    // Each row's amount is quantite × tarifUnitaire, e.g. 3 × 1500 gives 4500. The Total row shows
    // commande.total() as given; it is not summed from these rows.
    for (const LignePressing &l : commande.articles) {
        const QColor couleur = PressingLooks::couleurCategorie(l.categorie);
        auto *rangee = new QHBoxLayout;
        rangee->addWidget(new IconLabel(PressingLooks::iconeCategorie(l.categorie), couleur, 20, liste));
        rangee->addWidget(texteFiche(l.nom, AppTheme::TextStyle::BodyMedium, liste), 1);
        rangee->addWidget(texteFiche(u"× %1"_s.arg(l.quantite), AppTheme::TextStyle::Caption, liste));
        auto *montant =
            texteFiche(Formatters::montant(l.quantite * l.tarifUnitaire), AppTheme::TextStyle::Strong, liste);
        AppTheme::setInk(montant, couleur);
        rangee->addWidget(montant);
        lignes->addLayout(rangee);
    }
    auto *total = new QFrame(liste);
    AppTheme::setTint(total, AppTheme::catalogueColor(u"pressing"), 0.06);
    auto *ligneTotal = new QHBoxLayout(total);
    ligneTotal->addWidget(texteFiche(u"Total"_s, AppTheme::TextStyle::Strong, total), 1);
    ligneTotal->addWidget(
        texteFiche(Formatters::montant(commande.total()), AppTheme::TextStyle::Strong, total));
    lignes->addWidget(total);
    // This banner shows only for an order already billed to a room folio. The same flag also
    // changes delivery and hides "Facturer" below.
    if (commande.factureeChambre) {
        auto *facturee = new QFrame(liste);
        facturee->setObjectName(u"factureeChambre"_s);
        AppTheme::setTint(facturee, AppTheme::positive(), 0.1);
        auto *ligne = new QHBoxLayout(facturee);
        ligne->addWidget(new IconLabel(MaterialIcons::checkCircle, AppTheme::positive(), 18, facturee));
        auto *texte = texteFiche(u"Facturé sur le folio chambre"_s, AppTheme::TextStyle::Strong, facturee);
        AppTheme::setInk(texte, AppTheme::positive());
        ligne->addWidget(texte, 1);
        lignes->addWidget(facturee);
    }
    lignes->addStretch();
    defilement->setWidget(liste);
    colonne->addWidget(defilement, 1);

    // One step forward at a time; no button moves an order back or skips a status.
    const QString &s = commande.statut;
    // A pending payment takes over the buttons. With a reglement, no status button is offered
    // whatever the status. Only Verifier or Reessayer adds a button, and any other action adds
    // none. The icon is an hourglass for Aucune and a warning for the rest.
    if (reglement) {
        auto *etat = new QFrame(this);
        etat->setObjectName(u"reglementEnSuspens"_s);
        AppTheme::setTint(etat, AppTheme::pending(), 0.1);
        auto *ligne = new QHBoxLayout(etat);
        ligne->addWidget(new IconLabel(reglement->action == RunsBar::Action::Aucune
                                           ? MaterialIcons::hourglassEmpty
                                           : MaterialIcons::warningAmber,
                                       AppTheme::pending(), 20, etat));
        auto *texte = texteFiche(reglement->texte, AppTheme::TextStyle::BodyMedium, etat);
        texte->setObjectName(u"etatReglement"_s);
        texte->setWordWrap(true);
        ligne->addWidget(texte, 1);
        colonne->addWidget(etat);
        if (reglement->action == RunsBar::Action::Verifier)
            connect(_action(u"verifier"_s, u"Vérifier"_s, MaterialIcons::refresh, AppTheme::pending(), true),
                    &QPushButton::clicked, this, [this] { Q_EMIT reprendre(SessionRuns::Mode::Check); });
        else if (reglement->action == RunsBar::Action::Reessayer)
            connect(_action(u"reessayer"_s, u"Réessayer le report"_s, MaterialIcons::refresh,
                            AppTheme::pending(), true),
                    &QPushButton::clicked, this, [this] { Q_EMIT reprendre(SessionRuns::Mode::Attempt); });
    } else if (s == u"depose") {
        // The move to processing carries no payment mode, hence std::nullopt.
        connect(_action(u"demarrer"_s, u"Démarrer le traitement"_s, MaterialIcons::autorenew,
                        AppTheme::info(), true),
                &QPushButton::clicked, this,
                [this] { Q_EMIT changerStatut(u"en_traitement"_s, std::nullopt); });
    } else if (s == u"en_traitement") {
        connect(_action(u"marquerPret"_s, u"Marquer prêt"_s, MaterialIcons::checkCircle, AppTheme::positive(),
                        true),
                &QPushButton::clicked, this, [this] { Q_EMIT changerStatut(u"pret"_s, std::nullopt); });
    } else if (s == u"pret") {
        // A ready order can be delivered. It can also be billed to a room, but only if it is not
        // already billed to one.
        connect(_action(u"livrer"_s, u"Livrer au client"_s, MaterialIcons::check, AppTheme::positive(), true),
                &QPushButton::clicked, this, &CommandeDetailSheet::_livrerAvecMode);
        if (!commande.factureeChambre)
            connect(_action(u"facturer"_s, u"Facturer sur folio chambre"_s, MaterialIcons::hotel,
                            AppTheme::catalogueColor(u"pressing"), false),
                    &QPushButton::clicked, this, &CommandeDetailSheet::_choisirChambre);
    } else if (s == u"livre") {
        // This button has no connection, so clicking it does nothing; it only marks the closed
        // state.
        _action(u"cloture"_s, u"Livré — clôturé"_s, MaterialIcons::check, AppTheme::closed(), false);
    }
    // Reprinting is offered in every case. Being created last, it always sits below the status or
    // payment button.
    connect(_action(u"reimprimer"_s, u"Réimprimer le ticket de dépôt"_s, MaterialIcons::print,
                    AppTheme::info(), false),
            &QPushButton::clicked, this, &CommandeDetailSheet::imprimerTicket);
    // Buttons are laid out in the order _action created them.
    for (QPushButton *b : std::as_const(_boutons))
        colonne->addWidget(b);
}

// Filled buttons draw their icon in onPrimary so it stands out on the accent fill. Outlined
// buttons draw it in the accent colour. Connecting the click is left to the caller.
QPushButton *CommandeDetailSheet::_action(const QString &nom, const QString &texte, char16_t icone,
                                          const QColor &couleur, bool plein)
{
    auto *bouton = new QPushButton(
        MaterialIcons::icon(icone, plein ? AppTheme::current().onPrimary : couleur), texte, this);
    bouton->setObjectName(nom);
    AppTheme::setButtonKind(bouton, plein ? AppTheme::ButtonKind::Filled : AppTheme::ButtonKind::Outlined);
    AppTheme::setAccent(bouton, couleur);
    _boutons.append(bouton);
    return bouton;
}

// Returns a copy of the list, in creation order.
QList<QPushButton *> CommandeDetailSheet::boutons() const
{
    return _boutons;
}

// Linear search by objectName that returns the first match, or nullptr when no button has that
// name.
QPushButton *CommandeDetailSheet::bouton(const QString &objectName) const
{
    for (QPushButton *b : _boutons)
        if (b->objectName() == objectName)
            return b;
    return nullptr;
}

// An order already billed to a room is delivered with the mode "chambre" without asking. Otherwise
// the mode comes from the dialog, and cancelling it emits nothing.
void CommandeDetailSheet::_livrerAvecMode()
{
    if (_commande.factureeChambre) {
        Q_EMIT changerStatut(u"livre"_s, u"chambre"_s);
        return;
    }
    // The dialog is parented to the sheet and frees itself on close, so repeated clicks leave
    // nothing behind.
    auto *dialog = new ModeReglementDialog(_commande.total(), _config, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ModeReglementDialog::choisi, this,
            [this](const QString &mode) { Q_EMIT changerStatut(u"livre"_s, mode); });
    dialog->open();
}

void CommandeDetailSheet::_choisirChambre()
{
    // _chambres is handed over as is. The dialog loads the occupied rooms itself, and the chosen
    // room goes straight to facturerChambre.
    auto *dialog = new ChoisirChambreDialog(_chambres, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ChoisirChambreDialog::choisie, this, &CommandeDetailSheet::facturerChambre);
    dialog->open();
}

ModeReglementDialog::ModeReglementDialog(double montant, const std::optional<ConfigHotel> &config,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"modeReglementDialog"_s);
    setWindowTitle(u"Mode de règlement"_s);
    auto *colonne = new QVBoxLayout(this);
    auto *titre = new QHBoxLayout;
    titre->addWidget(new IconLabel(MaterialIcons::check, AppTheme::positive(), 22, this));
    titre->addWidget(texteFiche(u"Mode de règlement"_s, AppTheme::TextStyle::HeaderTitle, this), 1);
    colonne->addLayout(titre);
    // The VAT recap of the amount appears only when a hotel configuration was given.
    if (config) {
        auto *recap = new RecapTva(montant, *config, false, std::nullopt, this);
        recap->setObjectName(u"recapTva"_s);
        colonne->addWidget(recap);
    }
    // Only cash, mobile money and card are offered, as far as ModesPaiement::parmi returns them.
    for (const ModePaiement &m : ModesPaiement::parmi({u"especes", u"mobile_money", u"carte"})) {
        auto *bouton = new ChoiceButton(m.icone, m.label, m.couleur(), ChoiceButton::Shape::Row, this);
        bouton->setObjectName(u"mode_"_s + m.code);
        // The code is captured by value, so the lambda does not depend on the loop variable m.
        // accept() closes the dialog before choisi carries the code out.
        connect(bouton, &QAbstractButton::clicked, this, [this, code = m.code] {
            accept();
            Q_EMIT choisi(code);
        });
        colonne->addWidget(bouton);
    }
    auto *annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    // Cancelling rejects the dialog, so choisi is never emitted and the order stays as it was.
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    colonne->addWidget(annuler, 0, Qt::AlignRight);
}

ChoisirChambreDialog::ChoisirChambreDialog(std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres,
                                           QWidget *parent)
    : FormDialog(u"Facturer sur un folio"_s, MaterialIcons::hotel, u"Facturer"_s, parent)
    , _choix(new ChoixChambre(std::move(chambres), u"Choisir une chambre…"_s,
                              u"Aucune chambre occupée actuellement."_s, this))
{
    setObjectName(u"choisirChambreDialog"_s);
    setMinimumWidth(380);
    setAccent(AppTheme::catalogueColor(u"pressing"));
    auto *invite =
        texteFiche(u"Sélectionner la chambre à débiter :"_s, AppTheme::TextStyle::BodyMedium, this);
    // The invitation stays hidden until montrer finds rooms to show it for.
    invite->hide();
    body()->addWidget(invite);
    body()->addWidget(_choix);
    // "Facturer" shows once there are rooms to bill to, and waits for one of them to be chosen; the
    // invitation shows with it. A read that failed leaves no room to bill to, and says why.
    const auto montrer = [this, invite] {
        // The flag is true only once a load has finished with at least one room. Before loading,
        // after a failed read or with no occupied room, both the button and the invitation stay
        // hidden.
        const bool chambres = _choix->charge() && !_choix->chambres().isEmpty();
        setSubmitAllowed(_choix->chambre().has_value());
        submitButton()->setVisible(chambres);
        invite->setVisible(chambres);
    };
    connect(_choix, &ChoixChambre::change, this, montrer);
    // Called once here so the first state is right before ChoixChambre emits any change.
    montrer();
    connect(this, &FormDialog::submitted, this, [this] {
        // The choice is read before accept() closes the dialog. Without a chosen room, nothing is
        // emitted.
        const std::optional<ChambreOccupee> chambre = _choix->chambre();
        accept();
        if (chambre)
            Q_EMIT choisie(*chambre);
    });
}
