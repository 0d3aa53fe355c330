// The "Paiement" tab of the room check-out.
#include "screens/hebergements/checkout/checkout_paiement_tab.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<FilterChips::Chip> &CheckoutPaiementTab::modesPaiementCheckout()
{
    // The list is built once and shared by every tab. The chips follow the order of these codes.
    static const QList<FilterChips::Chip> modes =
        ModesPaiement::puces({u"especes", u"carte", u"mobile_money", u"virement", u"credit"});
    return modes;
}

// The constructor builds one of three layouts: an empty state without a folio, a settled-balance
// banner, or the payment form. Only the form sets _formulaire and the input controls; every
// accessor checks those for null.
CheckoutPaiementTab::CheckoutPaiementTab(const CheckoutMontants &montants, const Reservation &reservation,
                                         const QString &identite, QWidget *resume, QWidget *parent)
    : QWidget(parent)
    , _montants(montants)
    , _clientNom(reservation.clientNomComplet())
{
    setObjectName(u"paiementTab"_s);
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(10);
    auto *zone = new QScrollArea(this);
    zone->setAccessibleName(u"Paiement"_s);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setWidget(contenu);
    externe->addWidget(zone);

    // No controls are built in this case, so recu() reports 0 received and the other accessors
    // give their empty values.
    if (!montants.avecFolio) {
        auto *vide = new QLabel(u"Aucun folio disponible"_s, contenu);
        vide->setObjectName(u"aucunFolioPaiement"_s);
        vide->setAlignment(Qt::AlignCenter);
        AppTheme::setTextStyle(vide, AppTheme::TextStyle::EmptyState);
        colonne->addStretch(1);
        colonne->addWidget(new IconLabel(MaterialIcons::inventory2, &AppTheme::mutedText, 48, contenu), 0,
                           Qt::AlignCenter);
        colonne->addWidget(vide);
        colonne->addStretch(1);
        return;
    }

    if (reservation.cautionMontant > 0) {
        QLabel *texte = nullptr;
        colonne->addWidget(
            _bandeau(MaterialIcons::lock, AppTheme::positive(), u"cautionBandeau"_s, &texte, contenu));
        texte->setText(u"Caution perçue à la réservation\n"_s +
                       (reservation.cautionMode.isEmpty() ? u"—"_s : reservation.cautionMode) +
                       u" · Déjà perçue à la réservation\n- "_s +
                       Formatters::montant(reservation.cautionMontant));
    }
    if (montants.creancesEnregistrees > 0) {
        QLabel *texte = nullptr;
        colonne->addWidget(
            _bandeau(MaterialIcons::receipt, AppTheme::pending(), u"creanceEnregistree"_s, &texte, contenu));
        texte->setText(u"Créance déjà enregistrée : "_s + Formatters::montant(montants.creancesEnregistrees));
    }
    // The tab returns before _formulaire is set, so _maj and reprendre do nothing for a settled
    // balance.
    if (montants.soldeRegle()) {
        QLabel *texte = nullptr;
        colonne->addWidget(
            _bandeau(MaterialIcons::checkCircle, AppTheme::positive(), u"soldeRegle"_s, &texte, contenu));
        texte->setText(u"Solde réglé\nVous pouvez valider le check-out"_s);
        colonne->addStretch(1);
        return;
    }

    _formulaire = contenu;
    QLabel *solde = nullptr;
    colonne->addWidget(_bandeau(MaterialIcons::accountBalanceWallet, AppTheme::negative(),
                                u"soldeAEncaisser"_s, &solde, contenu));
    solde->setText(u"Solde à encaisser : "_s + Formatters::montant(montants.net));

    // The chips open on the tab's current _mode. A chip chosen by the user goes through
    // choisirMode.
    _modes = new FilterChips(modesPaiementCheckout(), contenu, FilterChips::Layout::Wrap);
    _modes->setObjectName(u"modesPaiement"_s);
    _modes->setCurrent(_mode);
    connect(_modes, &FilterChips::chosen, this, &CheckoutPaiementTab::choisirMode);
    colonne->addWidget(_modes);

    _libelleMontant = new QLabel(contenu);
    _libelleMontant->setObjectName(u"libelleMontant"_s);
    AppTheme::setTextStyle(_libelleMontant, AppTheme::TextStyle::Caption);
    colonne->addWidget(_libelleMontant);
    _montantRecuCtrl = new MoneyField(u"Montant reçu (FCFA)"_s, contenu);
    _montantRecuCtrl->setObjectName(u"montantRecu"_s);
    _montantRecuCtrl->setSuffix(u"FCFA"_s);
    // Opened with the whole amount left to collect: the amount compared is the one shown.
    _montantRecuCtrl->setValue(montants.net);
    connect(_montantRecuCtrl, &MoneyField::edited, this, &CheckoutPaiementTab::_maj);
    colonne->addWidget(_montantRecuCtrl);

    // The caller's summary is placed between the amount field and the credit box, and the column's
    // widget takes it over.
    if (resume)
        colonne->addWidget(resume);

    _boiteCredit = new QFrame(contenu);
    _boiteCredit->setObjectName(u"boiteCredit"_s);
    AppTheme::setTint(_boiteCredit, AppTheme::negative(), 0.08);
    auto *credit = new QVBoxLayout(_boiteCredit);
    auto *avertissement = new QHBoxLayout;
    avertissement->addWidget(
        new IconLabel(MaterialIcons::errorOutline, AppTheme::negative(), 20, _boiteCredit));
    auto *autorisation = new QLabel(u"Autorisation admin requise pour valider un crédit"_s, _boiteCredit);
    AppTheme::setTextStyle(autorisation, AppTheme::TextStyle::Strong);
    AppTheme::setInk(autorisation, AppTheme::negative());
    avertissement->addWidget(autorisation, 1);
    credit->addLayout(avertissement);
    auto *ligneCreance = new QHBoxLayout;
    ligneCreance->addWidget(new QLabel(u"Créance enregistrée"_s, _boiteCredit), 1);
    _creance = new QLabel(_boiteCredit);
    _creance->setObjectName(u"creanceMontant"_s);
    AppTheme::setTextStyle(_creance, AppTheme::TextStyle::Strong);
    ligneCreance->addWidget(_creance);
    credit->addLayout(ligneCreance);
    _identiteCtrl =
        new TextField(u"Identité du client (téléphone / CIN)"_s, u"identite"_s, identite, _boiteCredit);
    _adminLoginCtrl = new TextField(u"Login admin *"_s, u"adminLogin"_s, {}, _boiteCredit);
    _adminMdpCtrl = new TextField(u"Mot de passe admin *"_s, u"adminMotPasse"_s, {}, _boiteCredit);
    _adminMdpCtrl->setTextHidden(true);
    QToolButton *oeil =
        _adminMdpCtrl->addTrailingButton(MaterialIcons::visibilityOff, u"Afficher le mot de passe"_s);
    oeil->setObjectName(u"afficherMotPasse"_s);
    // masque is true while the password is shown. The click then hides it, and the icon and the
    // accessible action switch to match.
    connect(oeil, &QToolButton::clicked, this, [this] {
        const bool masque = _adminMdpCtrl->lineEdit()->echoMode() != QLineEdit::Password;
        _adminMdpCtrl->setTextHidden(masque);
        _adminMdpCtrl->setTrailingIcon(masque ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
        _adminMdpCtrl->setTrailingAction(masque ? u"Afficher le mot de passe"_s
                                                : u"Masquer le mot de passe"_s);
    });
    for (TextField *field : {_identiteCtrl, _adminLoginCtrl, _adminMdpCtrl}) {
        credit->addWidget(field);
        // These fields feed valide (login and password) but none of the figures. They emit change
        // directly without going through _maj.
        connect(field->lineEdit(), &QLineEdit::textChanged, this, &CheckoutPaiementTab::change);
    }
    colonne->addWidget(_boiteCredit);

    _referenceCtrl = new TextField(u"Référence / N° transaction"_s, contenu);
    _referenceCtrl->setObjectName(u"reference"_s);
    _referenceCtrl->lineEdit()->setAccessibleName(u"Référence / N° transaction"_s);
    colonne->addWidget(_referenceCtrl);

    // _bandeau hands its label back through _monnaie, which _maj later fills.
    _boiteMonnaie = _bandeau(MaterialIcons::payments, AppTheme::positive(), u"monnaie"_s, &_monnaie, contenu);
    colonne->addWidget(_boiteMonnaie);
    colonne->addStretch(1);
    // The first _maj sets the labels and visibilities for the starting mode, and emits change
    // once.
    _maj();
}

// Returns the tinted frame. Its text label is handed back through texte, so the caller must pass a
// valid pointer to receive it.
QFrame *CheckoutPaiementTab::_bandeau(char16_t glyph, const QColor &couleur, const QString &nom,
                                      QLabel **texte, QWidget *parent)
{
    auto *boite = new QFrame(parent);
    boite->setObjectName(nom);
    AppTheme::setTint(boite, couleur, 0.1);
    auto *rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(12, 10, 12, 10);
    rangee->addWidget(new IconLabel(glyph, couleur, 22, boite), 0, Qt::AlignTop);
    auto *label = new QLabel(boite);
    label->setObjectName(nom + u"Texte"_s);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    AppTheme::setInk(label, couleur);
    rangee->addWidget(label, 1);
    *texte = label;
    return boite;
}

void CheckoutPaiementTab::choisirMode(const QString &code)
{
    _mode = code;
    // The chips are set only when they differ, as when the mode comes from reprendre rather than
    // from a click.
    if (_modes && _modes->current() != code)
        _modes->setCurrent(code);
    // Choosing credit fills the identity field with the client's name, but only when the field is
    // empty, so a typed or copied identity is kept.
    if (code == u"credit"_s && _identiteCtrl && _identiteCtrl->text().trimmed().isEmpty())
        _identiteCtrl->setText(_clientNom);
    _maj();
}

std::optional<double> CheckoutPaiementTab::recu() const
{
    // With no form there is no amount field, and 0 is received. A field whose value is unreadable
    // gives nullopt, which valide rejects.
    return _montantRecuCtrl ? _montantRecuCtrl->value() : std::optional<double>(0.0);
}

QString CheckoutPaiementTab::identite() const
{
    return _identiteCtrl ? _identiteCtrl->text().trimmed() : QString();
}

QString CheckoutPaiementTab::login() const
{
    return _adminLoginCtrl ? _adminLoginCtrl->text().trimmed() : QString();
}

QString CheckoutPaiementTab::motPasse() const
{
    return _adminMdpCtrl ? _adminMdpCtrl->text().trimmed() : QString();
}

std::optional<QString> CheckoutPaiementTab::reference() const
{
    // No reference is kept for cash or credit, even if one was typed earlier under another mode.
    if (!_referenceCtrl || _mode == u"especes"_s || _mode == u"credit"_s)
        return std::nullopt;
    const QString texte = _referenceCtrl->text().trimmed();
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

double CheckoutPaiementTab::monnaie() const
{
    // Change is given only in cash, and only when something is left to collect. Example: with 681
    // to collect and 1000 received, 319 is given back.
    if (_mode != u"especes"_s || !_montants.avecFolio || _montants.soldeRegle())
        return 0.0;
    return std::max(0.0, recu().value_or(0.0) - _montants.net);
}

double CheckoutPaiementTab::creance() const
{
    if (_mode != u"credit"_s || _montants.soldeRegle())
        return 0.0;
    // Example: with 681 to collect and a part payment of 200, 481 is recorded as owed. Paying 681
    // or more leaves 0.
    return _montants.net - _montants.partPayee(recu().value_or(0.0));
}

bool CheckoutPaiementTab::valide() const
{
    return _montants.valide(_mode, recu(), login(), motPasse());
}

// Carries what was typed on an earlier tab over to this one. Both tabs must hold a form.
void CheckoutPaiementTab::reprendre(const CheckoutPaiementTab &avant)
{
    if (!_formulaire || !avant._formulaire)
        return;
    _identiteCtrl->setText(avant._identiteCtrl->text());
    _adminLoginCtrl->setText(avant._adminLoginCtrl->text());
    _adminMdpCtrl->setText(avant._adminMdpCtrl->text());
    _referenceCtrl->setText(avant._referenceCtrl->text());
    // The received amount is copied only when the amount left to collect is unchanged. Otherwise
    // the field keeps its new opening value, the new net.
    if (avant._montants.net == _montants.net)
        _montantRecuCtrl->setText(avant._montantRecuCtrl->text());
    // The mode is applied last, so _maj runs on the copied fields and the credit prefill does not
    // overwrite a copied identity.
    choisirMode(avant._mode);
}

void CheckoutPaiementTab::_maj()
{
    // Without a form none of these controls exist.
    if (!_formulaire)
        return;
    const bool enCredit = _mode == u"credit"_s;
    const QString libelle = enCredit ? u"Versement partiel (FCFA)"_s : u"Montant reçu (FCFA)"_s;
    _libelleMontant->setText(libelle);
    _montantRecuCtrl->lineEdit()->setPlaceholderText(libelle);
    _montantRecuCtrl->lineEdit()->setAccessibleName(libelle);
    _boiteCredit->setVisible(enCredit);
    _creance->setText(Formatters::montant(creance()));
    // The reference field is shown only for modes that keep one, matching reference().
    _referenceCtrl->setVisible(!enCredit && _mode != u"especes"_s);
    _boiteMonnaie->setVisible(monnaie() > 0);
    _monnaie->setText(u"Monnaie à rendre : "_s + Formatters::montant(monnaie()));
    // Emitted on every update, so the dialog can call valide again.
    Q_EMIT change();
}
