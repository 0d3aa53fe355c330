// The reception of a purchase order.
#include "screens/stock/commandes/reception_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/date_field.h"
#include "widgets/error_box.h"
#include "widgets/filtre_caracteres.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// The dialog's minimum width, applied at the end of the constructor.
constexpr int receptionLargeur = 680;
} // namespace

ReceptionDialog::ReceptionDialog(const StockAppro &appro, Action recevoir, Action verifier, Relire relire,
                                 QWidget *parent)
    : FormDialog(u"Réceptionner la commande"_s, MaterialIcons::check, u"Confirmer la réception"_s, parent)
    , _montree(appro)
    , _recevoir(std::move(recevoir))
    , _verifier(std::move(verifier))
    , _relire(std::move(relire))
{
    setObjectName(u"receptionDialog"_s);
    setAccent(AppTheme::positive());
    // Two separate tests: the packaging column and the debit note depend on the order having a
    // supplier id, while the caption above depends on a non-empty supplier name.
    const bool avecFournisseur = appro.fournisseurId.has_value();
    if (!appro.fournisseurNom.isEmpty()) {
        auto *fournisseur = new QLabel(appro.fournisseurNom, this);
        fournisseur->setObjectName(u"fournisseurReception"_s);
        AppTheme::setTextStyle(fournisseur, AppTheme::TextStyle::Caption);
        body()->addWidget(fournisseur);
    }
    const QDate aujourdhui = Clock::now().date();
    // No reception is dated after today.
    _date = new DateField(u"Date de réception"_s, QDate(2020, 1, 1), aujourdhui, this);
    _date->setObjectName(u"dateReception"_s);
    _date->setDate(aujourdhui);
    body()->addWidget(_date);

    auto *lignes = new QWidget;
    auto *colonne = new QVBoxLayout(lignes);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    // Each call to _creerLigne appends to _lignes, so _lignes follows the order's lines one for
    // one, in the same order.
    for (const StockApproLigne &l : appro.lignes)
        colonne->addWidget(_creerLigne(l, avecFournisseur));
    colonne->addStretch(1);
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidget(lignes);
    // Room for up to three cards at 110 each: 5 lines give 330, 1 line gives 110, and none gives
    // 0.
    defilement->setMinimumHeight(std::min(int(appro.lignes.size()), 3) * 110);
    body()->addWidget(defilement, 1);

    body()->addWidget(AppTheme::divider(Qt::Horizontal, this));
    _total = new QLabel(this);
    _total->setObjectName(u"totalReception"_s);
    _total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AppTheme::setTextStyle(_total, AppTheme::TextStyle::Strong);
    body()->addWidget(_total);
    if (avecFournisseur) {
        auto *note = new QLabel(u"Ce montant sera automatiquement débité du compte fournisseur."_s, this);
        note->setObjectName(u"noteDebit"_s);
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        note->setWordWrap(true);
        AppTheme::setTextStyle(note, AppTheme::TextStyle::Caption);
        QFont italique = note->font();
        italique.setItalic(true);
        note->setFont(italique);
        body()->addWidget(note);
    }
    _erreur = new ErrorBox(this);
    _erreur->setObjectName(u"erreurReception"_s);
    body()->addWidget(_erreur);

    connect(this, &FormDialog::submitted, this, &ReceptionDialog::_confirmer);
    setMinimumWidth(receptionLargeur);
    // Run once on the prefilled fields, so the amounts, the total and whether the dialog may be
    // submitted are correct before any edit.
    _maj();
}

QWidget *ReceptionDialog::_creerLigne(const StockApproLigne &l, bool avecFournisseur)
{
    auto *carte = new QFrame;
    carte->setObjectName(u"ligneReception"_s);
    AppTheme::makeCard(carte);

    auto *nom = new QLabel(l.produitNom, carte);
    AppTheme::setTextStyle(nom, AppTheme::TextStyle::Strong);
    auto *commandee = new QLabel(texteCommande(l), carte);
    commandee->setObjectName(u"commandeLigne"_s);
    AppTheme::setTextStyle(commandee, AppTheme::TextStyle::Caption);
    auto *entete = new QHBoxLayout;
    entete->addWidget(nom, 1);
    entete->addWidget(commandee);

    // What remains to come, as exactly as the server holds it: a line received in part is not received in
    // full again, and 2.25 stays 2.25.
    MoneyField *quantite = StockChamps::quantite(u"Reçu *"_s, u"qteRecue"_s, carte);
    quantite->setText(StockChamps::texteExact(l.qteRestante()));
    MoneyField *prix = StockChamps::nombre(u"Prix unit. *"_s, u"prixRecu"_s, carte);
    // The price opens on the line's ordered unit price.
    StockChamps::remplir(prix, l.prixUnitaire, true);
    // Stays null when the order has no supplier; lignesEnvoyees then sends 0 packaging for the
    // line.
    QLineEdit *emballages = nullptr;
    auto *montant = new QLabel(carte);
    montant->setObjectName(u"montantLigne"_s);
    montant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    montant->setMinimumWidth(110);
    AppTheme::setTextStyle(montant, AppTheme::TextStyle::Strong);

    auto *champs = new QHBoxLayout;
    champs->setSpacing(8);
    champs->addWidget(FormRows::captioned(u"Reçu *"_s, quantite, carte), 3);
    champs->addWidget(FormRows::captioned(u"Prix unit. *"_s, prix, carte), 3);
    if (avecFournisseur) {
        emballages = new QLineEdit(carte);
        emballages->setObjectName(u"emballagesRecus"_s);
        emballages->setAccessibleName(u"Emballages reçus"_s);
        emballages->setPlaceholderText(u"0"_s);
        emballages->setAlignment(Qt::AlignCenter);
        // Digits only, up to 6 of them, so toInt reads at most 999999; an empty field reads 0.
        emballages->setValidator(new FiltreCaracteres(u"[0-9]"_s, emballages));
        emballages->setMaxLength(6);
        champs->addWidget(FormRows::captioned(u"Embal."_s, emballages, carte), 1);
    }
    champs->addWidget(montant, 0, Qt::AlignBottom);

    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(12, 10, 12, 10);
    colonne->setSpacing(8);
    colonne->addLayout(entete);
    colonne->addLayout(champs);

    // The server's line id is kept with the fields: lignesEnvoyees sends it, and _relue matches
    // read-back lines on it.
    _lignes.append({l.id, quantite, prix, emballages, montant, commandee});
    connect(quantite, &MoneyField::edited, this, &ReceptionDialog::_maj);
    connect(prix, &MoneyField::edited, this, &ReceptionDialog::_maj);
    return carte;
}

// The ordered quantity comes with its unit; the "Déjà reçu" part is added only when something has
// already arrived, for example "  •  Déjà reçu : 4" for a line with 4 received.
QString ReceptionDialog::texteCommande(const StockApproLigne &l)
{
    QString commande = u"Cmd : "_s + Formatters::quantite(l.qteCommandee) + u' ' + l.produitUnite;
    if (l.qteRecue > 0)
        commande += u"  •  Déjà reçu : "_s + StockChamps::texteExact(l.qteRecue);
    return commande;
}

QList<LigneReceptionSaisie> ReceptionDialog::lignesEnvoyees() const
{
    QList<LigneReceptionSaisie> lignes;
    for (const Ligne &l : _lignes) {
        // An empty or unreadable quantity counts as 0 and leaves the line out. A missing price
        // would go as 0, but _verifierPrix stops that before anything is sent.
        const double quantite = l.quantite->value().value_or(0);
        if (quantite > 0)
            lignes.append({l.id, quantite, l.prix->value().value_or(0),
                           l.emballages ? l.emballages->text().toInt() : 0});
    }
    return lignes;
}

double ReceptionDialog::total() const
{
    double somme = 0;
    // Lines left out still add 0, because their empty values count as 0: 2.25 × 1000 plus 3 × 500
    // gives 3750.
    for (const Ligne &l : _lignes)
        somme += l.quantite->value().value_or(0) * l.prix->value().value_or(0);
    return somme;
}

QString ReceptionDialog::erreur() const
{
    return _erreur->message();
}

void ReceptionDialog::_maj()
{
    for (const Ligne &l : std::as_const(_lignes))
        l.montant->setText(
            Formatters::montant(l.quantite->value().value_or(0) * l.prix->value().value_or(0)));
    _total->setText(u"Total : "_s + Formatters::montant(total()));
    // Submission is allowed only while every quantity and price field is acceptable; with no
    // lines, all_of is true.
    const bool lisibles = std::all_of(_lignes.cbegin(), _lignes.cend(), [](const Ligne &l) {
        return l.quantite->isAcceptable() && l.prix->isAcceptable();
    });
    setSubmitAllowed(lisibles);
}

// A line received with no price would enter the stock and the supplier's account at 0: its price is asked.
bool ReceptionDialog::_verifierPrix()
{
    bool complets = true;
    for (const Ligne &l : std::as_const(_lignes))
        if (l.quantite->value().value_or(0) > 0 && l.prix->isEmpty()) {
            l.prix->showError(TextField::requiredMessage());
            complets = false;
        }
    return complets;
}

void ReceptionDialog::_confirmer()
{
    // Any earlier message is cleared first, so only this press's outcome shows.
    _erreur->setMessage(std::nullopt);
    const QList<LigneReceptionSaisie> lignes = lignesEnvoyees();
    if (lignes.isEmpty()) {
        _erreur->setMessage(u"Entrez au moins une quantité reçue."_s);
        return;
    }
    if (!_verifierPrix()) {
        _erreur->setMessage(u"Entrez le prix unitaire de chaque article reçu."_s);
        return;
    }
    // If the date field holds no date, today is used.
    const QDate date = _date->date().value_or(Clock::now().date());
    // The order as shown, the date and the lines are captured by value, so a later edit, or _relue
    // replacing _montree, does not change what this attempt or its check carries; both actions
    // carry the same figures.
    submitOnce<Api::WriteOutcome>(
        [this, montree = _montree, date, lignes] { return _recevoir(montree, date, lignes); },
        [this, montree = _montree, date, lignes] { return _verifier(montree, date, lignes); },
        [this](Api::WriteOutcome issue) {
            // accept() comes before the signal, so whoever listens finds the dialog already
            // closed.
            if (issue.done()) {
                accept();
                Q_EMIT enregistree();
                return;
            }
            const QString message =
                issue.message.isEmpty() ? u"Erreur lors de la réception"_s : issue.message;
            if (issue.earlierRecorded) {
                // What each line has received is read again before this reception is sent.
                Q_EMIT anterieureEnregistree();
                // The read-back goes through submit, and _relue handles the reply; nothing of this
                // reception is sent meanwhile.
                submit(_relire(),
                       [this, message](std::optional<StockAppro> appro) { _relue(appro, message); });
                return;
            }
            // Refused: the server's own reason. Unknown: said so, beside "Vérifier".
            _erreur->setMessage(message);
        });
}

// The earlier reception is neither a failure nor this one's success: said in orange, not in the error box.
// Each line then opens anew on what remains to be received as read again, the prices kept: the next press
// receives what the desk now sees, planned on the order as it now stands.
void ReceptionDialog::_relue(const std::optional<StockAppro> &appro, const QString &message)
{
    // The warning takes the error box's place, so the box is emptied.
    _erreur->setMessage(std::nullopt);
    // _montree is kept unchanged, and with every quantity emptied lignesEnvoyees is empty, so
    // _confirmer refuses until quantities are typed again.
    if (!appro) {
        // What remains is not known: nothing is offered to receive again until the desk types it.
        for (const Ligne &l : std::as_const(_lignes))
            l.quantite->setText(QString());
        _maj();
        showWarning(message + u" La commande n'a pas pu être relue."_s);
        return;
    }
    // The next press is planned on the order as it was read again. Lines are matched by id; a line
    // absent from the reading keeps its former texts.
    _montree = *appro;
    for (const Ligne &l : std::as_const(_lignes))
        for (const StockApproLigne &ligne : appro->lignes)
            if (ligne.id == l.id) {
                l.commande->setText(texteCommande(ligne));
                // Only the ordered text and the quantity are reset; prices the desk typed stay.
                l.quantite->setText(StockChamps::texteExact(ligne.qteRestante()));
            }
    _maj();
    showWarning(message);
}
