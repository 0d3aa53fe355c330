// The settlement of a conference-room booking, with its invoice and its tax breakdown.
#include "screens/hebergements/salles/salle_checkout_dialog.h"
#include "screens/hebergements/salles/code_libelle.h"

#include "base/formatters.h"
#include "documents/facture_salle_pdf.h"
#include "documents/pdf_formats.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr std::array modesPaiementCheckout{
    CodeLibelle{u"especes", u"Espèces"},
    CodeLibelle{u"carte", u"Carte"},
    CodeLibelle{u"mobile_money", u"Mobile Money"},
    CodeLibelle{u"virement", u"Virement"},
    CodeLibelle{u"credit", u"Crédit"},
};

std::optional<QString> facultatif(const QString &texte)
{
    const QString t = texte.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

// Amounts are settled in whole FCFA: an invoice of 14 567.10 is paid in full by 14 567.
double arrondi(double montant)
{
    return std::round(montant);
}
} // namespace

double SallePaiementResult::reste() const
{
    return std::max(0.0, arrondi(montantTtc) - montantPaye);
}

SalleCheckoutDialog::SalleCheckoutDialog(ReservationSalle reservation, ConfigHotel config, AuthService &auth,
                                         QWidget *parent)
    : FormDialog(u"Check-out & Paiement"_s, MaterialIcons::check, u"Valider le paiement"_s, parent)
    , _reservation(std::move(reservation))
    , _config(std::move(config))
    , _auth(auth)
{
    setObjectName(u"salleCheckoutDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setMinimumWidth(440);
    setMaximumWidth(520);
    const AppTheme &theme = AppTheme::current();
    const Chiffres c = chiffres();

    auto *client = new QLabel(_reservation.clientNom, this);
    client->setObjectName(u"clientNom"_s);
    AppTheme::setTextStyle(client, AppTheme::TextStyle::Caption);
    body()->addWidget(client);

    auto *facture = new QFrame(this);
    facture->setAutoFillBackground(true);
    colorer(facture, QPalette::Window, AppTheme::tint(AppTheme::teal(), 0.08));
    auto *factureLigne = new QHBoxLayout(facture);
    auto *factureIcone = new QLabel(facture);
    factureIcone->setPixmap(
        MaterialIcons::pixmap(MaterialIcons::receiptLong, AppTheme::teal(), 20, devicePixelRatioF()));
    factureLigne->addWidget(factureIcone);
    factureLigne->addWidget(new QLabel(u"Montant facture (TTC)"_s, facture), 1);
    _totalTtc = new QLabel(facture);
    _totalTtc->setObjectName(u"montantFacture"_s);
    AppTheme::setTextStyle(_totalTtc, AppTheme::TextStyle::Strong);
    factureLigne->addWidget(_totalTtc);
    body()->addWidget(facture);

    auto *voir = new QPushButton(MaterialIcons::icon(MaterialIcons::pictureAsPdf, theme.accentText),
                                 u"Voir la facture"_s, this);
    voir->setObjectName(u"voirFacture"_s);
    voir->setAccessibleName(u"Voir la facture"_s);
    AppTheme::setButtonKind(voir, AppTheme::ButtonKind::Outlined);
    connect(voir, &QPushButton::clicked, this, &SalleCheckoutDialog::_ouvrirApercu);
    body()->addWidget(voir);

    if (_reservation.cautionMontant > 0) {
        QLabel *texte = nullptr;
        QLabel *montant = nullptr;
        QFrame *caution = _boite(AppTheme::positive(), MaterialIcons::shield, &texte, &montant);
        caution->setObjectName(u"caution"_s);
        const QString mode = _reservation.cautionMode.isEmpty() ? u"—"_s : _reservation.cautionMode;
        texte->setText(u"Caution perçue à la réservation\n"_s + mode + u" · Déjà perçue à la réservation"_s);
        montant->setText(u"- "_s + _montantTexte(_reservation.cautionMontant));
        body()->addWidget(caution);
    }
    QLabel *soldeTexte = nullptr;
    body()->addWidget(
        _boite(AppTheme::negative(), MaterialIcons::accountBalanceWallet, &soldeTexte, &_aEncaisser));
    soldeTexte->setText(u"Solde à encaisser : "_s);
    _aEncaisser->setObjectName(u"soldeAEncaisser"_s);

    auto *verseLibelle = new QLabel(u"Montant versé"_s, this);
    AppTheme::setTextStyle(verseLibelle, AppTheme::TextStyle::FieldLabel);
    body()->addWidget(verseLibelle);
    _montantVerse = new MoneyField(u"Montant versé"_s, this);
    _montantVerse->setObjectName(u"montantVerse"_s);
    _montantVerse->setSuffix(_config.devise.isEmpty() ? u"FCFA"_s : _config.devise);
    // What the invoice comes to, tax included; the deposit is shown apart and not deducted here.
    _montantVerse->setValue(arrondi(c.ttc));
    body()->addWidget(_montantVerse);

    if (_config.regimeFiscal == u"RNI") {
        auto *tva = new QFrame(this);
        tva->setObjectName(u"recapTva"_s);
        AppTheme::makeCard(tva);
        auto *grille = new QGridLayout(tva);
        const auto ligne = [&](int rang, const QString &libelle, double montant, const QString &nom) {
            grille->addWidget(new QLabel(libelle, tva), rang, 0);
            auto *valeur = new QLabel(_montantTexte(montant), tva);
            valeur->setObjectName(nom);
            valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grille->addWidget(valeur, rang, 1);
            return valeur;
        };
        ligne(0, u"Total HT"_s, c.ht, u"totalHt"_s);
        ligne(1, u"TVA ("_s + Formatters::taux(c.taux) + u" %)"_s, c.tva, u"montantTva"_s);
        grille->addWidget(AppTheme::divider(Qt::Horizontal, tva), 2, 0, 1, 2);
        AppTheme::setTextStyle(ligne(3, u"Total TTC"_s, c.ttc, u"totalTtc"_s), AppTheme::TextStyle::Strong);
        body()->addWidget(tva);
    }

    _bandeau = new QFrame(this);
    _bandeau->setObjectName(u"bandeauReste"_s);
    _bandeau->setAutoFillBackground(true);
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
    body()->addWidget(_bandeau);

    QList<FilterChips::Chip> chips;
    for (const CodeLibelle &m : modesPaiementCheckout)
        chips.append({m.code.toString(), m.label.toString(), AppTheme::paymentModeColor(m.code)});
    _modes = new FilterChips(chips, this);
    _modes->setObjectName(u"modesPaiement"_s);
    _modes->setCurrent(_mode);
    body()->addWidget(_modes);
    body()->addWidget(_construireCredit());

    connect(_modes, &FilterChips::chosen, this, &SalleCheckoutDialog::choisirMode);
    connect(_montantVerse, &MoneyField::edited, this, &SalleCheckoutDialog::_majChiffres);
    connect(this, &FormDialog::submitted, this, [this] {
        if (_peutValider())
            Q_EMIT confirme(_resultat());
    });
    _majChiffres();
}

QFrame *SalleCheckoutDialog::_boite(const QColor &accent, char16_t glyph, QLabel **texte, QLabel **montant)
{
    auto *boite = new QFrame(this);
    boite->setAutoFillBackground(true);
    colorer(boite, QPalette::Window, AppTheme::tint(accent, 0.08));
    auto *ligne = new QHBoxLayout(boite);
    auto *icone = new QLabel(boite);
    icone->setPixmap(MaterialIcons::pixmap(glyph, accent, 20, devicePixelRatioF()));
    ligne->addWidget(icone);
    *texte = new QLabel(boite);
    colorer(*texte, QPalette::WindowText, accent);
    ligne->addWidget(*texte, 1);
    *montant = new QLabel(boite);
    AppTheme::setTextStyle(*montant, AppTheme::TextStyle::Strong);
    colorer(*montant, QPalette::WindowText, accent);
    ligne->addWidget(*montant);
    return boite;
}

QWidget *SalleCheckoutDialog::_construireCredit()
{
    _credit = new QFrame(this);
    _credit->setObjectName(u"autorisationAdmin"_s);
    _credit->setAutoFillBackground(true);
    colorer(_credit, QPalette::Window, AppTheme::tint(AppTheme::negative(), 0.06));
    auto *colonne = new QVBoxLayout(_credit);
    auto *entete = new QHBoxLayout;
    auto *icone = new QLabel(_credit);
    icone->setPixmap(
        MaterialIcons::pixmap(MaterialIcons::warningAmber, AppTheme::negative(), 18, devicePixelRatioF()));
    entete->addWidget(icone);
    auto *titre = new QLabel(u"Autorisation admin requise"_s, _credit);
    colorer(titre, QPalette::WindowText, AppTheme::negative());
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
    _motPasse->setTextHidden(true);
    QToolButton *oeil =
        _motPasse->addTrailingButton(MaterialIcons::visibilityOff, u"Afficher le mot de passe"_s);
    oeil->setObjectName(u"afficherMotPasse"_s);
    connect(oeil, &QToolButton::clicked, this, [this] {
        const bool cache = _motPasse->lineEdit()->echoMode() != QLineEdit::Password;
        _motPasse->setTextHidden(cache);
        _motPasse->setTrailingIcon(cache ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
        _motPasse->setTrailingAction(cache ? u"Afficher le mot de passe"_s : u"Masquer le mot de passe"_s);
    });
    colonne->addWidget(_identite);
    colonne->addWidget(_login);
    colonne->addWidget(_motPasse);
    connect(_login->lineEdit(), &QLineEdit::textChanged, this, &SalleCheckoutDialog::_majChiffres);
    connect(_motPasse->lineEdit(), &QLineEdit::textChanged, this, &SalleCheckoutDialog::_majChiffres);
    return _credit;
}

QString SalleCheckoutDialog::_montantTexte(double montant) const
{
    return Pdf::montant(montant, _config.devise.isEmpty() ? u"FCFA"_s : _config.devise);
}

SalleCheckoutDialog::Chiffres SalleCheckoutDialog::chiffres() const
{
    // The invoice's own rule, so that the dialog and the invoice agree to the unit.
    const FactureSallePdf::Montants m = FactureSallePdf::calculer(_reservation.tarif, _config);
    Chiffres c;
    c.taux = m.taux;
    c.ht = m.ht;
    c.tva = m.tva;
    c.ttc = m.ttc();
    c.paye = _montantVerse ? _montantVerse->value().value_or(0.0) : 0.0;
    c.reste = std::max(0.0, arrondi(c.ttc) - c.paye);
    c.aEncaisser = std::max(0.0, c.ttc - _reservation.cautionMontant);
    return c;
}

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

bool SalleCheckoutDialog::_peutValider() const
{
    // An amount that does not read is refused rather than taken for 0.
    if (!_montantVerse->isAcceptable())
        return false;
    const Chiffres c = chiffres();
    if (_mode == u"credit")
        return !_login->text().trimmed().isEmpty() && !_motPasse->text().trimmed().isEmpty();
    // Without a credit nothing may stay unpaid: a booking ends settled, or its rest becomes a receivable.
    return c.paye > 0 && c.reste <= 0;
}

SallePaiementResult SalleCheckoutDialog::_resultat() const
{
    const Chiffres c = chiffres();
    return SallePaiementResult{
        .modeReglement = _mode,
        .montantPaye = c.paye,
        .tarifHt = c.ht,
        .tauxTva = c.taux,
        .montantTva = c.tva,
        .montantTtc = c.ttc,
        .clientIdentite = facultatif(_identite->text()),
        .adminLogin = facultatif(_login->text()),
        .adminMotPasse = facultatif(_motPasse->text()),
    };
}

void SalleCheckoutDialog::_majChiffres()
{
    const Chiffres c = chiffres();
    _totalTtc->setText(_montantTexte(c.ttc));
    _aEncaisser->setText(_montantTexte(c.aEncaisser));

    const bool credit = _mode == u"credit";
    const bool solde = c.reste <= 0;
    const QColor couleur = solde ? AppTheme::positive() : AppTheme::negative();
    colorer(_bandeau, QPalette::Window, AppTheme::tint(couleur, 0.1));
    colorer(_bandeauTexte, QPalette::WindowText, couleur);
    colorer(_bandeauMontant, QPalette::WindowText, couleur);
    _bandeauTexte->setText(credit ? u"Créance enregistrée"_s : u"Montant restant"_s);
    _bandeauMontant->setText(_montantTexte(c.reste));
    const bool coche = solde && c.paye > 0;
    _bandeauIcone->setPixmap(
        MaterialIcons::pixmap(coche ? MaterialIcons::checkCircle : MaterialIcons::hourglassEmpty, couleur, 18,
                              devicePixelRatioF()));
    _bandeauIcone->setAccessibleName(coche ? u"Réglé"_s : u"En attente"_s);

    _credit->setVisible(credit);
    submitButton()->setLabel(credit ? MaterialIcons::warningAmber : MaterialIcons::check,
                             credit ? u"Enregistrer le crédit"_s : u"Valider le paiement"_s);
    setAccent(credit ? AppTheme::negative() : AppTheme::positive());
    setSubmitAllowed(_peutValider());
}

void SalleCheckoutDialog::figerMontants()
{
    _montantVerse->setEnabled(false);
    _modes->setEnabled(false);
    _identite->setEnabled(false);
}

QCoro::Task<QByteArray> SalleCheckoutDialog::_genererPdf() const
{
    return _constructeurPdf()();
}

// The invoice is built as the amount field reads at the moment it is asked for.
PdfBuilder SalleCheckoutDialog::_constructeurPdf() const
{
    return [reservation = _reservation, config = _config, nom = _auth.userNomComplet(),
            role = _auth.roleLabel(), paye = _montantVerse->value().value_or(0.0),
            reseau = QPointer<QNetworkAccessManager>(&_auth.network())] {
        return FactureSallePdf::generer(reservation, config, nom, role, paye, reseau);
    };
}

QString SalleCheckoutDialog::nomFichierFacture(const ReservationSalle &reservation)
{
    return u"facture_salle_"_s + reservation.clientNom + u'_' + reservation.salleNom + u".pdf"_s;
}

void SalleCheckoutDialog::_ouvrirApercu()
{
    Async::run(this, ouvrirApercuPdf(this, _constructeurPdf(), nomFichierFacture(_reservation),
                                     u"Facture — "_s + _reservation.salleNom));
}
