// A new purchase order.
#include "screens/stock/commandes/appro_form_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/date_field.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// The dialog's minimum width, in pixels.
constexpr int approFormLargeur = 600;

QPushButton *approFormBoutonAjout(const QString &texte, const QString &nom, QWidget *parent)
{
    // A text-style button with an add icon in the theme's accent text colour; its accessible name
    // is its label.
    auto *bouton = new QPushButton(MaterialIcons::icon(MaterialIcons::add, AppTheme::current().accentText),
                                   texte, parent);
    bouton->setObjectName(nom);
    bouton->setAccessibleName(texte);
    AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Text);
    return bouton;
}
} // namespace

ApproFormDialog::ApproFormDialog(QList<StockProduit> produits, QList<Fournisseur> fournisseurs,
                                 QList<StockAppro> montrees, Action enregistrer, Action verifier,
                                 Relire relire, QWidget *parent)
    : FormDialog(u"Nouvelle commande"_s, MaterialIcons::check, u"Enregistrer la commande"_s, parent)
    , _produits(std::move(produits))
    , _montrees(std::move(montrees))
    , _enregistrer(std::move(enregistrer))
    , _verifier(std::move(verifier))
    , _relire(std::move(relire))
{
    setObjectName(u"approFormDialog"_s);
    _notes = new TextField(u"Notes (optionnel)"_s, u"notesCommande"_s, QString(), this);

    auto *titreArticles = new QLabel(u"Articles"_s, this);
    AppTheme::setTextStyle(titreArticles, AppTheme::TextStyle::Strong);
    auto *ajouter = approFormBoutonAjout(u"Ajouter"_s, u"ajouterLigne"_s, this);
    // Both add buttons append a line; _maj shows "Ajouter un article" only while there is none.
    connect(ajouter, &QPushButton::clicked, this, &ApproFormDialog::ajouterLigne);
    auto *entete = new QHBoxLayout;
    entete->addWidget(titreArticles);
    entete->addStretch(1);
    entete->addWidget(ajouter);

    _ajouterUnArticle = approFormBoutonAjout(u"Ajouter un article"_s, u"ajouterUnArticle"_s, this);
    connect(_ajouterUnArticle, &QPushButton::clicked, this, &ApproFormDialog::ajouterLigne);

    // The lines scroll when there are many; the rest of the form stays where it is.
    auto *lignes = new QWidget;
    _colonneLignes = new QVBoxLayout(lignes);
    _colonneLignes->setContentsMargins(0, 0, 0, 0);
    _colonneLignes->setSpacing(8);
    // A trailing stretch keeps the rows at the top; ajouterLigne inserts each new row just before
    // it.
    _colonneLignes->addStretch(1);
    auto *defilement = new QScrollArea(this);
    defilement->setObjectName(u"lignesCommande"_s);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidget(lignes);
    defilement->setMinimumHeight(160);

    _total = new QLabel(this);
    _total->setObjectName(u"totalCommande"_s);
    _total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AppTheme::setTextStyle(_total, AppTheme::TextStyle::Strong);

    body()->addWidget(_creerEntete(fournisseurs));
    body()->addWidget(_notes);
    body()->addLayout(entete);
    body()->addWidget(_ajouterUnArticle, 0, Qt::AlignHCenter);
    body()->addWidget(defilement, 1);
    body()->addWidget(_total);

    connect(this, &FormDialog::submitted, this, &ApproFormDialog::_confirmer);
    setMinimumWidth(approFormLargeur);
    // Run once at the end so the form opens with no lines: the total hidden and sending not
    // allowed.
    _maj();
}

QWidget *ApproFormDialog::_creerEntete(const QList<Fournisseur> &fournisseurs)
{
    auto *entete = new QWidget(this);
    QWidget *fournisseur = nullptr;
    // With no supplier, a label stands in and no combo is made; fournisseurId then gives none.
    if (fournisseurs.isEmpty()) {
        auto *aucun = new QLabel(u"Aucun fournisseur"_s, entete);
        aucun->setObjectName(u"aucunFournisseur"_s);
        AppTheme::setTextStyle(aucun, AppTheme::TextStyle::Caption);
        fournisseur = aucun;
    } else {
        _fournisseur = new QComboBox(entete);
        _fournisseur->setObjectName(u"fournisseurCommande"_s);
        _fournisseur->setAccessibleName(u"Fournisseur"_s);
        // Entry 0 carries no id; fournisseurId treats index 0 (or -1) as no supplier.
        _fournisseur->addItem(u"Sans fournisseur"_s);
        for (const Fournisseur &f : fournisseurs)
            _fournisseur->addItem(f.nom, f.id);
        fournisseur = FormRows::captioned(u"Fournisseur"_s, _fournisseur, entete);
    }
    const QDate aujourdhui = Clock::now().date();
    // Dates from 2020-01-01 up to a year after today are accepted; the field starts on today.
    _date = new DateField(u"Date"_s, QDate(2020, 1, 1), aujourdhui.addDays(365), entete);
    _date->setObjectName(u"dateCommande"_s);
    _date->setDate(aujourdhui);

    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(10);
    ligne->addWidget(fournisseur, 1);
    ligne->addWidget(_date);
    return entete;
}

void ApproFormDialog::ajouterLigne()
{
    auto *rangee = new QWidget;
    rangee->setObjectName(u"ligneCommande"_s);
    auto *produit = new QComboBox(rangee);
    produit->setObjectName(u"produitLigne"_s);
    produit->setAccessibleName(u"Produit"_s);
    for (const StockProduit &p : std::as_const(_produits))
        produit->addItem(p.nom, p.id);
    MoneyField *quantite = StockChamps::quantite(u"Qté"_s, u"qteLigne"_s, rangee);
    MoneyField *prix = StockChamps::nombre(u"Prix unit."_s, u"prixLigne"_s, rangee);
    auto *retirer = new QToolButton(rangee);
    retirer->setObjectName(u"retirerLigne"_s);
    retirer->setIcon(MaterialIcons::icon(MaterialIcons::deleteOutline, AppTheme::negative()));
    retirer->setAccessibleName(u"Retirer la ligne"_s);
    retirer->setToolTip(u"Retirer la ligne"_s);
    retirer->setAutoRaise(true);

    auto *ligne = new QHBoxLayout(rangee);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);
    ligne->addWidget(FormRows::captioned(u"Produit"_s, produit, rangee), 5);
    ligne->addWidget(FormRows::captioned(u"Qté"_s, quantite, rangee), 2);
    ligne->addWidget(FormRows::captioned(u"Prix unit."_s, prix, rangee), 3);
    ligne->addWidget(retirer, 0, Qt::AlignBottom);

    // count() - 1 is the stretch's slot, so rows keep their order above it.
    _colonneLignes->insertWidget(_colonneLignes->count() - 1, rangee);
    // _lignes keeps the fields of each row; _retirerLigne finds its entry by the row widget.
    _lignes.append({rangee, produit, quantite, prix});
    connect(quantite, &MoneyField::edited, this, &ApproFormDialog::_maj);
    connect(prix, &MoneyField::edited, this, &ApproFormDialog::_maj);
    connect(retirer, &QToolButton::clicked, this, [this, rangee] { _retirerLigne(rangee); });
    _maj();
    quantite->setFocus();
}

void ApproFormDialog::_retirerLigne(QWidget *rangee)
{
    // The entry is dropped from the list at once, so the _maj below no longer reads the fields of
    // a row that is only deleted later.
    _lignes.removeIf([rangee](const Ligne &l) { return l.rangee == rangee; });
    rangee->deleteLater();
    _maj();
}

// A line is sent only if its quantity is above 0; an empty quantity counts as 0 and an empty price
// as 0. So qty 0 at 5.00 is left out, while qty 2 with no price goes as 2 at 0.
QList<LigneApproSaisie> ApproFormDialog::lignesEnvoyees() const
{
    QList<LigneApproSaisie> lignes;
    for (const Ligne &l : _lignes) {
        const double quantite = l.quantite->value().value_or(0);
        if (quantite > 0)
            lignes.append({l.produit->currentData().toInt(), quantite, l.prix->value().value_or(0)});
    }
    return lignes;
}

// Every row counts toward the total, and empty fields count as 0: 2 × 3.50 plus a row with no
// quantity gives 7.00.
double ApproFormDialog::total() const
{
    double somme = 0;
    for (const Ligne &l : _lignes)
        somme += l.quantite->value().value_or(0) * l.prix->value().value_or(0);
    return somme;
}

std::optional<int> ApproFormDialog::fournisseurId() const
{
    if (!_fournisseur || _fournisseur->currentIndex() <= 0)
        return std::nullopt;
    return _fournisseur->currentData().toInt();
}

void ApproFormDialog::_maj()
{
    const bool lignes = !_lignes.isEmpty();
    _ajouterUnArticle->setVisible(!lignes);
    _total->setVisible(lignes);
    _total->setText(u"Total : "_s + Formatters::montant(total()));
    // Sending needs every quantity and price field acceptable and at least one line with a
    // quantity above 0.
    const bool lisibles = std::all_of(_lignes.cbegin(), _lignes.cend(), [](const Ligne &l) {
        return l.quantite->isAcceptable() && l.prix->isAcceptable();
    });
    setSubmitAllowed(lisibles && !lignesEnvoyees().isEmpty());
}

void ApproFormDialog::_confirmer()
{
    // The lines are checked again at send time, and an empty list sends nothing.
    const QList<LigneApproSaisie> lignes = lignesEnvoyees();
    if (lignes.isEmpty())
        return;
    // The inputs are captured once, so the save call and the verify call get the same orders,
    // supplier, date, notes and lines; an empty date falls back to today.
    const auto envoi = [this, montrees = _montrees, fournisseur = fournisseurId(),
                        date = _date->date().value_or(Clock::now().date()), notes = _notes->text().trimmed(),
                        lignes](const Action &action) {
        return action(montrees, fournisseur, date, notes, lignes);
    };
    // submitOnce is given the save call, the verify call and the handler for the creation's
    // outcome.
    submitOnce<Api::Creation>(
        [this, envoi] { return envoi(_enregistrer); }, [this, envoi] { return envoi(_verifier); },
        [this](Api::Creation creation) {
            const Api::WriteOutcome &issue = creation.issue;
            // On success the dialog closes first, then tells the screen the order was saved.
            if (issue.done()) {
                accept();
                Q_EMIT enregistree();
                return;
            }
            if (issue.earlierRecorded) {
                // Said in orange; the next press is planned on the orders read again.
                Q_EMIT anterieureEnregistree();
                // The orders are read again through _relire; a successful read replaces _montrees,
                // which the next press captures in _confirmer, while a failed read keeps the old
                // list. Either way the not-done outcome is then shown.
                submit(_relire(), [this, issue](std::optional<QList<StockAppro>> montrees) {
                    if (montrees)
                        _montrees = *montrees;
                    showNotDone(issue);
                });
                return;
            }
            // With no message from the server, a generic French error is shown.
            showFailure(issue.message.isEmpty() ? u"Erreur lors de l'enregistrement"_s : issue.message);
        });
}
