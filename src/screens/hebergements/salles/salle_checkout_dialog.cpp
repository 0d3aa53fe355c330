// The check-out of a conference-room booking.
#include "screens/hebergements/salles/salle_checkout_dialog.h"

#include "documents/facture_salle_pdf.h"
#include "documents/pdf_formats.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/dialog_placement.h"
#include "widgets/filter_chips.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview.h"
#include "widgets/state_view.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Returns the trimmed text, or nothing when the text is empty or only spaces. This lets a blank
// identity field be sent as absent rather than as an empty string.
std::optional<QString> facultatif(const QString &texte)
{
    const QString t = texte.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}
} // namespace

// The stack holds the state view at index 0 and the scrollable form at index 1. The loading flow
// depends on that order. _service is built from _reservation.id, which works because _reservation
// is declared before _service and so is already moved in. Likewise _pile is declared before
// _etats, so the state view's parent exists when the view is created.
SalleCheckoutDialog::SalleCheckoutDialog(AuthService &auth, ReservationSalle reservation, QWidget *parent)
    : FormDialog(u"Check-out & Paiement"_s, MaterialIcons::check, u"Valider le paiement"_s, parent)
    , _auth(auth)
    , _reservation(std::move(reservation))
    , _service(auth, _reservation.id)
    , _pile(new QStackedWidget(this))
    , _etats(new StateView(_pile))
{
    setObjectName(u"salleCheckoutDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setMinimumWidth(440);
    // Wide enough for the five payment modes beside the scroll bar of a short screen.
    setMaximumWidth(540);
    _etats->setFailureTitle(u"Impossible de charger le check-out"_s);
    // Retry reruns the whole load: submit is disabled, the loading state is shown, and the server
    // is read again.
    connect(_etats, &StateView::retryRequested, this, &SalleCheckoutDialog::_charger);
    _pile->addWidget(_etats);
    // The form becomes index 1; _appliquer shows it with setCurrentIndex(1).
    _pile->addWidget(_construireFormulaire());
    body()->addWidget(_pile);
    // Submitting goes through _confirmer, which checks peutValider again before anything is sent.
    connect(this, &FormDialog::submitted, this, &SalleCheckoutDialog::_confirmer);
    DialogPlacement::fit(this, QSize(540, 720));
    // The load starts only after the form exists, because its reply writes into the amount field
    // and the labels built above.
    _charger();
}

// Disables submit and shows the loading state until the server answers. A reply with no dossier
// leaves the failure view and its retry in place, and the form is never shown.
void SalleCheckoutDialog::_charger()
{
    setSubmitAllowed(false);
    _pile->setCurrentWidget(_etats);
    _etats->showLoading();
    Async::when(this, _service.charger(), [this](std::optional<CheckoutSalleService::Dossier> dossier) {
        // No check-out on a tax rule, a price or a deposit that could not be read.
        if (!dossier) {
            _etats->showFailure(u"La réservation, les taxes ou les créances n'ont pas pu être lues."_s);
            return;
        }
        // Applied first: the pending-step check below reads _dossier, which _appliquer sets.
        _appliquer(std::move(*dossier));
        // A step of an earlier attempt on this booking, in this dialog or another, before a restart or not.
        if (const std::optional<Api::UnknownStep> &etape = _dossier->enSuspens)
            showFailure(etape->label + u" : "_s + etape->message);
    });
}

// Replaces the dossier and everything derived from it, then picks which page of the stack to show.
// Example: the first load gives a net of 50 000, so the field shows 50 000. The user types 30 000.
// A reload that still gives 50 000 keeps 30 000, while one that gives 40 000 resets the field to
// 40 000.
void SalleCheckoutDialog::_appliquer(CheckoutSalleService::Dossier dossier)
{
    // Both values are read before _dossier and _montants are overwritten; afterwards they would
    // describe the new dossier.
    const bool premier = !_dossier;
    const double netAvant = _montants.net;
    _dossier = std::move(dossier);
    // From here on the labels, the credit prefill and the invoice use the server's copy of the
    // booking, not the copy the tab passed in.
    _reservation = _dossier->reservation;
    // Only "Vérifier" while the server's records have not decided a step of this booking.
    _aVerifier = _dossier->enSuspens.has_value();
    _montants = CheckoutSalleService::montants(*_dossier);
    // Ended at another desk: nothing is to be taken here, and the form is not offered.
    _terminee = _dossier->termineeAilleurs();
    if (_terminee) {
        _etats->setEmptyState(MaterialIcons::infoOutline, _dossier->texteTerminee());
        _etats->showEmpty();
        _pile->setCurrentWidget(_etats);
    } else {
        // Index 1 is the scroll area returned by _construireFormulaire.
        _pile->setCurrentIndex(1);
    }
    // Opened with what is left to collect; kept as typed while that does not change.
    if (premier || netAvant != _montants.net)
        _montantVerse->setValue(_montants.net);
    // Uses the same FCFA fallback as _montantTexte, so the field's suffix and the printed amounts
    // agree.
    _montantVerse->setSuffix(_dossier->config.devise.isEmpty() ? u"FCFA"_s : _dossier->config.devise);
    // Runs last, after _aVerifier and _terminee are set, because the submit label, the accent and
    // the enabled state depend on them.
    _majChiffres();
}

// Builds empty widgets and keeps the ones that change as members; _majChiffres fills them once a
// dossier is loaded. The client label shows the name as passed to the constructor and is not kept
// as a member.
QWidget *SalleCheckoutDialog::_construireFormulaire()
{
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 8, 0);
    colonne->setSpacing(12);

    auto *client = new QLabel(_reservation.clientNom, contenu);
    client->setObjectName(u"clientNom"_s);
    AppTheme::setTextStyle(client, AppTheme::TextStyle::Caption);
    colonne->addWidget(client);

    // _boite returns the labels it creates through these pointers, so factureTexte is set once the
    // call returns.
    QLabel *factureTexte = nullptr;
    colonne->addWidget(
        _boite(AppTheme::teal(), MaterialIcons::receiptLong, &factureTexte, &_totalTtc, contenu));
    // The caption is set here because _boite leaves its text label empty.
    factureTexte->setText(u"Montant facture (TTC)"_s);
    AppTheme::setInk(factureTexte, &AppTheme::text);
    _totalTtc->setObjectName(u"montantFacture"_s);

    auto *voir = new QPushButton(MaterialIcons::icon(MaterialIcons::pictureAsPdf, &AppTheme::accentText),
                                 u"Voir la facture"_s, contenu);
    voir->setObjectName(u"voirFacture"_s);
    voir->setAccessibleName(u"Voir la facture"_s);
    AppTheme::setButtonKind(voir, AppTheme::ButtonKind::Outlined);
    connect(voir, &QPushButton::clicked, this, &SalleCheckoutDialog::_ouvrirApercu);
    colonne->addWidget(voir);

    // The deposit and receivable boxes are kept as members so _majChiffres can hide each one when
    // its amount is zero.
    _caution = _boite(AppTheme::positive(), MaterialIcons::shield, &_cautionTexte, &_cautionMontant, contenu);
    _caution->setObjectName(u"caution"_s);
    colonne->addWidget(_caution);
    QLabel *creanceTexte = nullptr;
    _creance = _boite(AppTheme::pending(), MaterialIcons::receipt, &creanceTexte, &_creanceMontant, contenu);
    _creance->setObjectName(u"creanceEnregistree"_s);
    creanceTexte->setText(u"Créance déjà enregistrée"_s);
    colonne->addWidget(_creance);
    QLabel *soldeTexte = nullptr;
    colonne->addWidget(_boite(AppTheme::negative(), MaterialIcons::accountBalanceWallet, &soldeTexte,
                              &_aEncaisser, contenu));
    soldeTexte->setText(u"Solde à encaisser : "_s);
    _aEncaisser->setObjectName(u"soldeAEncaisser"_s);

    colonne->addWidget(FormRows::label(u"Montant versé"_s, contenu));
    _montantVerse = new MoneyField(u"Montant versé"_s, contenu);
    _montantVerse->setObjectName(u"montantVerse"_s);
    // Every edit recomputes the remaining amount, the banner and whether submit is allowed.
    connect(_montantVerse, &MoneyField::edited, this, &SalleCheckoutDialog::_majChiffres);
    colonne->addWidget(_montantVerse);

    _recapTva = new QFrame(contenu);
    _recapTva->setObjectName(u"recapTva"_s);
    AppTheme::makeCard(_recapTva);
    auto *grille = new QGridLayout(_recapTva);
    // Adds a caption and a right-aligned value label on row rang. The caption is returned through
    // libelle and the value label as the result. Row 2 is left free for the divider.
    const auto ligne = [&](int rang, QLabel **libelle, const QString &texte, const QString &nom) {
        *libelle = new QLabel(texte, _recapTva);
        grille->addWidget(*libelle, rang, 0);
        auto *valeur = new QLabel(_recapTva);
        valeur->setObjectName(nom);
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(valeur, rang, 1);
        return valeur;
    };
    // Collects the fixed captions, which are never updated afterwards.
    QLabel *ignore = nullptr;
    _totalHt = ligne(0, &ignore, u"Total HT"_s, u"totalHt"_s);
    // The VAT caption starts empty; _majChiffres writes the rate into it.
    _montantTva = ligne(1, &_tauxTva, QString(), u"montantTva"_s);
    grille->addWidget(AppTheme::divider(Qt::Horizontal, _recapTva), 2, 0, 1, 2);
    _totalTtcRecap = ligne(3, &ignore, u"Total TTC"_s, u"totalTtc"_s);
    AppTheme::setTextStyle(_totalTtcRecap, AppTheme::TextStyle::Strong);
    colonne->addWidget(_recapTva);

    // The banner shows what remains to pay, or the receivable in credit mode. _majChiffres
    // recolours it green or red.
    _bandeau = new QFrame(contenu);
    _bandeau->setObjectName(u"bandeauReste"_s);
    auto *bandeauLigne = new QHBoxLayout(_bandeau);
    _bandeauIcone = new QLabel(_bandeau);
    _bandeauIcone->setObjectName(u"bandeauIcone"_s);
    _bandeauTexte = new QLabel(_bandeau);
    _bandeauTexte->setObjectName(u"bandeauTexte"_s);
    _bandeauMontant = new QLabel(_bandeau);
    _bandeauMontant->setObjectName(u"montantRestant"_s);
    AppTheme::setTextStyle(_bandeauMontant, AppTheme::TextStyle::Strong);
    bandeauLigne->addWidget(_bandeauIcone);
    bandeauLigne->addWidget(_bandeauTexte, 1);
    bandeauLigne->addWidget(_bandeauMontant);
    colonne->addWidget(_bandeau);

    // Five payment modes. Choosing "credit" reveals the administrator fields and changes the
    // submit action.
    _modes =
        new FilterChips(ModesPaiement::puces({u"especes", u"carte", u"mobile_money", u"virement", u"credit"}),
                        contenu, FilterChips::Layout::Wrap);
    _modes->setObjectName(u"modesPaiement"_s);
    // Starts on the default _mode ("especes"), so the chip and the state agree before any choice.
    _modes->setCurrent(_mode);
    connect(_modes, &FilterChips::chosen, this, &SalleCheckoutDialog::choisirMode);
    colonne->addWidget(_modes);
    colonne->addWidget(_construireCredit(contenu));
    colonne->addStretch(1);

    // The form scrolls on a short screen; the actions under it stay in sight.
    auto *zone = new QScrollArea(_pile);
    zone->setAccessibleName(u"Check-out & Paiement"_s);
    zone->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width and never scrolls sideways; only vertical scrolling
    // remains.
    zone->setWidgetResizable(true);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setWidget(contenu);
    return zone;
}

// Builds one tinted row: an icon, a wrapping caption and a bold amount, all in the accent colour.
// The two labels are handed back through texte and montant, which must point to valid pointer
// variables.
QFrame *SalleCheckoutDialog::_boite(const QColor &accent, char16_t glyph, QLabel **texte, QLabel **montant,
                                    QWidget *parent)
{
    auto *boite = new QFrame(parent);
    AppTheme::setTint(boite, accent, 0.08);
    auto *ligne = new QHBoxLayout(boite);
    ligne->addWidget(new IconLabel(glyph, accent, 20, boite));
    *texte = new QLabel(boite);
    (*texte)->setWordWrap(true); // a long deposit line wraps instead of widening the form past the dialog
    AppTheme::setInk(*texte, accent);
    ligne->addWidget(*texte, 1);
    *montant = new QLabel(boite);
    AppTheme::setTextStyle(*montant, AppTheme::TextStyle::Strong);
    AppTheme::setInk(*montant, accent);
    ligne->addWidget(*montant);
    return boite;
}

// The administrator authorisation block. It stays hidden unless the mode is "credit", and
// _majChiffres switches its visibility.
QWidget *SalleCheckoutDialog::_construireCredit(QWidget *parent)
{
    _credit = new QFrame(parent);
    _credit->setObjectName(u"autorisationAdmin"_s);
    AppTheme::setTint(_credit, AppTheme::negative(), 0.06);
    auto *colonne = new QVBoxLayout(_credit);
    auto *entete = new QHBoxLayout;
    entete->addWidget(new IconLabel(MaterialIcons::warningAmber, AppTheme::negative(), 18, _credit));
    auto *titre = new QLabel(u"Autorisation admin requise"_s, _credit);
    AppTheme::setInk(titre, AppTheme::negative());
    entete->addWidget(titre, 1);
    colonne->addLayout(entete);

    _identite = new TextField(u"Identité client (téléphone / CIN)"_s, _credit);
    _identite->setObjectName(u"identiteClient"_s);
    _identite->lineEdit()->setAccessibleName(u"Identité client"_s);
    _login = new TextField(u"Login admin *"_s, _credit);
    _login->setObjectName(u"adminLogin"_s);
    _login->setLeadingIcon(MaterialIcons::adminPanelSettings);
    _login->lineEdit()->setAccessibleName(u"Login admin"_s);
    _motPasse = new TextField(u"Mot de passe admin *"_s, _credit);
    _motPasse->setObjectName(u"adminMotPasse"_s);
    _motPasse->setLeadingIcon(MaterialIcons::lock);
    _motPasse->lineEdit()->setAccessibleName(u"Mot de passe admin"_s);
    _motPasse->setPassword(TextField::Eye::CrossedWhileHidden)->setObjectName(u"afficherMotPasse"_s);
    colonne->addWidget(_identite);
    colonne->addWidget(_login);
    colonne->addWidget(_motPasse);
    // Login and password edits rerun _majChiffres so the submit button follows them. The identity
    // field is not connected because it plays no part in peutValider.
    connect(_login->lineEdit(), &QLineEdit::textChanged, this, &SalleCheckoutDialog::_majChiffres);
    connect(_motPasse->lineEdit(), &QLineEdit::textChanged, this, &SalleCheckoutDialog::_majChiffres);
    return _credit;
}

// Before any dossier is loaded, or when the configured currency is empty, amounts are printed in
// FCFA.
QString SalleCheckoutDialog::_montantTexte(double montant) const
{
    const QString devise = _dossier ? _dossier->config.devise : QString();
    return Pdf::montant(montant, devise.isEmpty() ? u"FCFA"_s : devise);
}

std::optional<double> SalleCheckoutDialog::paye() const
{
    return _montantVerse->value();
}

// Called by the chips and callable directly. When switching to credit with a blank identity, it
// prefills "name - phone", or just the name when there is no phone. Identity text the user has
// already typed is never overwritten.
void SalleCheckoutDialog::choisirMode(const QString &mode)
{
    _mode = mode;
    _modes->setCurrent(mode);
    if (mode == u"credit" && _identite->text().trimmed().isEmpty()) {
        const QString tel = _reservation.clientTelephone.value_or(QString());
        _identite->setText(tel.isEmpty() ? _reservation.clientNom : _reservation.clientNom + u" - "_s + tel);
    }
    _majChiffres();
}

// Checks are made in order. Without a dossier, or when the booking is ended elsewhere, the answer
// is no. In verify mode the answer is always yes, since a check sends no amount. Otherwise the
// amount must parse, and CheckoutSalleMontants::valide rules on the mode, the amount and the
// administrator credentials.
bool SalleCheckoutDialog::peutValider() const
{
    if (!_dossier || _terminee)
        return false;
    if (_aVerifier)
        return true;
    // An amount that does not read is refused rather than taken for 0.
    if (!_montantVerse->isAcceptable())
        return false;
    return _montants.valide(_mode, paye(), _login->text(), _motPasse->text());
}

// Does nothing before the load, since the currency and the tax regime come from the dossier. After
// that it rewrites every figure from _montants and the field's current value, then recomputes the
// submit state.
void SalleCheckoutDialog::_majChiffres()
{
    if (!_dossier)
        return;
    const CheckoutSalleMontants &m = _montants;
    _totalTtc->setText(_montantTexte(m.ttc));
    _caution->setVisible(m.caution > 0);
    const QString modeCaution = _reservation.cautionMode.isEmpty() ? u"—"_s : _reservation.cautionMode;
    _cautionTexte->setText(u"Caution perçue à la réservation\n"_s + modeCaution +
                           u" · Déjà perçue à la réservation"_s);
    _cautionMontant->setText(u"- "_s + _montantTexte(m.caution));
    _creance->setVisible(m.creancesEnregistrees > 0);
    _creanceMontant->setText(_montantTexte(m.creancesEnregistrees));
    _aEncaisser->setText(_montantTexte(m.net));
    // The HT / VAT / TTC recap appears only under the "RNI" tax regime.
    _recapTva->setVisible(_dossier->config.regimeFiscal == u"RNI");
    _totalHt->setText(_montantTexte(m.ht));
    // The rate is rounded to a whole number; for example, 18.0 gives "TVA (18 %)".
    _tauxTva->setText(u"TVA ("_s + QString::number(std::round(m.taux), 'f', 0) + u" %)"_s);
    _montantTva->setText(_montantTexte(m.tva));
    _totalTtcRecap->setText(_montantTexte(m.ttc));

    const bool credit = _mode == u"credit";
    // An amount that does not parse counts as 0 here, for display only; peutValider refuses it
    // separately.
    const double verse = paye().value_or(0.0);
    const double reste = m.reste(verse);
    const QColor couleur = reste <= 0 ? AppTheme::positive() : AppTheme::negative();
    AppTheme::setTint(_bandeau, couleur, 0.1);
    AppTheme::setInk(_bandeauTexte, couleur);
    AppTheme::setInk(_bandeauMontant, couleur);
    _bandeauTexte->setText(credit ? u"Créance enregistrée"_s : u"Montant restant"_s);
    _bandeauMontant->setText(_montantTexte(reste));
    // A payment of 0 shows as settled only when nothing was due (net ≤ 0). An untouched field on
    // an amount still due keeps the hourglass.
    const bool coche = reste <= 0 && (verse > 0 || m.net <= 0);
    _bandeauIcone->setPixmap(
        MaterialIcons::pixmap(coche ? MaterialIcons::checkCircle : MaterialIcons::hourglassEmpty, couleur, 18,
                              devicePixelRatioF()));
    _bandeauIcone->setAccessibleName(coche ? u"Réglé"_s : u"En attente"_s);

    _credit->setVisible(credit);
    // Label priority: "Vérifier" while a step is pending, then credit, then a plain payment.
    if (_aVerifier)
        submitButton()->setLabel(MaterialIcons::refresh, u"Vérifier"_s);
    else
        submitButton()->setLabel(credit ? MaterialIcons::warningAmber : MaterialIcons::check,
                                 credit ? u"Enregistrer le crédit"_s : u"Valider le paiement"_s);
    setAccent(_aVerifier ? AppTheme::pending() : credit ? AppTheme::negative() : AppTheme::positive());
    // Set last so it reflects the mode, the amount and the credentials as they stand now.
    setSubmitAllowed(peutValider());
}

// A snapshot of the form for the service. The credentials are trimmed and a blank identity becomes
// absent. An unreadable amount would become 0, but peutValider blocks sending in that case.
CheckoutSalleService::Saisie SalleCheckoutDialog::_saisie() const
{
    return CheckoutSalleService::Saisie{
        .mode = _mode,
        .paye = paye().value_or(0.0),
        .clientIdentite = facultatif(_identite->text()),
        .adminLogin = _login->text().trimmed(),
        .adminMotPasse = _motPasse->text().trimmed(),
    };
}

// Checks again because submission can arrive after the state has changed. A pending step sends the
// read-only check; otherwise the form is executed. Both paths report to _issue.
void SalleCheckoutDialog::_confirmer()
{
    if (!peutValider())
        return;
    if (_aVerifier) {
        // A check reads the server and sends nothing: the end found as we sent it is the check-out done.
        submit(_service.verifier(),
               [this](Api::RunOutcome<CheckoutSalleService::Dossier> issue) { _issue(std::move(issue)); });
        return;
    }
    submit(_service.executer(_saisie()),
           [this](Api::RunOutcome<CheckoutSalleService::Dossier> issue) { _issue(std::move(issue)); });
}

// When the step is done, the dialog closes and then announces it, as the header's signal promises.
// Otherwise, returned records are reapplied, which may switch to verify or ended-elsewhere. With
// no records, an unknown outcome keeps the dialog in verify mode, and this branch never clears
// that mode. Any message is shown in both cases.
void SalleCheckoutDialog::_issue(Api::RunOutcome<CheckoutSalleService::Dossier> issue)
{
    if (issue.outcome.done()) {
        accept();
        Q_EMIT termine();
        return;
    }
    if (issue.records) {
        _appliquer(std::move(*issue.records));
    } else {
        // Once set, verify mode persists; only fresh records passed through _appliquer can clear
        // it.
        _aVerifier = _aVerifier || issue.outcome.unknown();
        _majChiffres();
    }
    if (!issue.outcome.message.isEmpty())
        showFailure(issue.outcome.message);
}

// Produces the same bytes as the preview, from a builder captured at this moment.
QCoro::Task<QByteArray> SalleCheckoutDialog::genererPdf() const
{
    return _constructeurPdf()();
}

// The invoice is built as the amount field reads at the moment it is asked for, the deposit counted as paid.
PdfBuilder SalleCheckoutDialog::_constructeurPdf() const
{
    // Everything is captured by value, with no pointer to the dialog, so the builder can outlive
    // it. Before a load the hotel configuration is default-constructed. The network manager is
    // held through a QPointer, which becomes null if that manager is destroyed.
    return [reservation = _reservation, config = _dossier ? _dossier->config : ConfigHotel{},
            nom = _auth.userNomComplet(), role = _auth.roleLabel(),
            paye = _montants.totalPaye(paye().value_or(0.0)),
            reseau = QPointer<QNetworkAccessManager>(&_auth.network())] {
        return FactureSallePdf::generer(reservation, config, nom, role, paye, reseau);
    };
}

// Client and room names are inserted as they are, with no filtering of characters.
QString SalleCheckoutDialog::nomFichierFacture(const ReservationSalle &reservation)
{
    return u"facture_salle_"_s + reservation.clientNom + u'_' + reservation.salleNom + u".pdf"_s;
}

// Runs the preview tied to this dialog's lifetime, using a builder that reflects the amount typed
// at the moment of the click.
void SalleCheckoutDialog::_ouvrirApercu()
{
    Async::run(this, ouvrirApercuPdf(this, _constructeurPdf(), nomFichierFacture(_reservation),
                                     u"Facture — "_s + _reservation.salleNom));
}
