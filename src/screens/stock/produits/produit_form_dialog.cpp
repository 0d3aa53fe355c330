// The form of a stock product.
#include "screens/stock/produits/produit_form_dialog.h"

#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
constexpr int formProduitLargeur = 480;
// The unit a new product opens with, and the one sent when the field is left blank.
const QString formProduitUnite = u"unité"_s;

QComboBox *formProduitListe(const QString &nom, const QString &libelle, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(nom);
    combo->setAccessibleName(libelle);
    return combo;
}
} // namespace

// Only the id of the given product is kept, to tell a new product from a changed one; the other
// fields are copied into the widgets below.
ProduitFormDialog::ProduitFormDialog(const std::optional<StockProduit> &produit, Action enregistrer,
                                     QWidget *parent)
    : FormDialog(produit ? u"Modifier le produit"_s : u"Nouveau produit"_s,
                 produit ? MaterialIcons::check : MaterialIcons::add, produit ? u"Enregistrer"_s : u"Créer"_s,
                 parent)
    , _id(produit ? std::optional(produit->id) : std::nullopt)
    , _enregistrer(std::move(enregistrer))
{
    setObjectName(u"produitFormDialog"_s);
    _nom = new TextField(u"Nom du produit *"_s, u"nomProduit"_s, produit ? produit->nom : QString(), this);
    _reference =
        new TextField(u"Référence"_s, u"referenceProduit"_s, produit ? produit->reference : QString(), this);
    _unite = new TextField(u"Unité"_s, u"uniteProduit"_s, produit ? produit->unite : formProduitUnite, this);
    _unite->lineEdit()->setPlaceholderText(u"bouteille, kg…"_s);

    _categorie = formProduitListe(u"categorieProduit"_s, u"Catégorie"_s, this);
    for (const StockCategorie &c : StockProduit::categories())
        _categorie->addItem(c.formulaire, c.code);
    // A category the form does not offer opens as the first one.
    _categorie->setCurrentIndex(std::max(0, produit ? _categorie->findData(produit->categorie) : 0));

    _stockMinimum = StockChamps::quantite(u"Stock minimum"_s, u"stockMinimum"_s, this);
    if (produit)
        StockChamps::remplir(_stockMinimum, produit->stockMinimum, false);

    body()->addWidget(_nom);
    body()->addLayout(FormRows::cote(_reference, _unite));
    body()->addWidget(FormRows::captioned(u"Catégorie"_s, _categorie, this));
    body()->addWidget(FormRows::captioned(u"Stock minimum"_s, _stockMinimum, this));
    // The restaurant section has to exist before the lines below fill its price and menu category.
    body()->addWidget(_creerSectionRestaurant());
    if (produit) {
        StockChamps::remplir(_prixVente, produit->prixVenteResto, true);
        const int menu = _categorieResto->findData(produit->categorieResto);
        // A menu category that is not listed falls back to the first entry, as the product
        // category does above.
        _categorieResto->setCurrentIndex(std::max(0, menu));
    }

    // Connected only now: the category was set above while _restaurant did not yet exist, and
    // _changerCategorie reads it.
    connect(_categorie, &QComboBox::currentIndexChanged, this, &ProduitFormDialog::_changerCategorie);
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, &ProduitFormDialog::_verifier);
    connect(_stockMinimum, &MoneyField::edited, this, &ProduitFormDialog::_verifier);
    connect(_prixVente, &MoneyField::edited, this, &ProduitFormDialog::_verifier);
    connect(this, &FormDialog::submitted, this, &ProduitFormDialog::_confirmer);
    // Run once to show or hide the section and set the button for the opening values.
    _changerCategorie();
    // The width is fixed at 480 and the height taken from the content.
    resize(formProduitLargeur, sizeHint().height());
    _nom->setFocus();
}

QWidget *ProduitFormDialog::_creerSectionRestaurant()
{
    _restaurant = new QWidget(this);
    _restaurant->setObjectName(u"sectionRestaurant"_s);
    auto *icone = new IconLabel(MaterialIcons::restaurant, &AppTheme::mutedText, 18, _restaurant);
    auto *titre = new QLabel(u"Restaurant"_s, _restaurant);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Strong);
    auto *entete = new QHBoxLayout;
    entete->setSpacing(6);
    entete->addWidget(icone);
    entete->addWidget(titre);
    entete->addStretch(1);

    _prixVente = StockChamps::nombre(u"Prix de vente (FCFA)"_s, u"prixVente"_s, _restaurant);
    _categorieResto = formProduitListe(u"categorieMenu"_s, u"Catégorie menu"_s, _restaurant);
    _categorieResto->addItem(u"Boisson"_s, u"boisson"_s);
    _categorieResto->addItem(u"Cocktail"_s, u"cocktail"_s);

    auto *colonne = new QVBoxLayout(_restaurant);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, _restaurant));
    colonne->addLayout(entete);
    colonne->addLayout(
        FormRows::cote(FormRows::captioned(u"Prix de vente (FCFA)"_s, _prixVente, _restaurant),
                       FormRows::captioned(u"Catégorie menu"_s, _categorieResto, _restaurant)));
    return _restaurant;
}

ProduitSaisie ProduitFormDialog::saisie() const
{
    ProduitSaisie s;
    s.nom = _nom->text().trimmed();
    s.reference = _reference->text().trimmed();
    s.categorie = _categorie->currentData().toString();
    const QString unite = _unite->text().trimmed();
    // A blank unit is sent as the default unit.
    s.unite = unite.isEmpty() ? formProduitUnite : unite;
    // An empty minimum stock is sent as 0.
    s.stockMinimum = _stockMinimum->value().value_or(0);
    // A price typed while a drink was chosen is not sent for a product that is no longer one.
    if (StockProduit::estBoisson(s.categorie)) {
        // An empty price is sent as 0.
        s.prixVente = _prixVente->value().value_or(0);
        s.categorieResto = _categorieResto->currentData().toString();
    }
    return s;
}

void ProduitFormDialog::_changerCategorie()
{
    // The section is shown or hidden by whether the chosen category is a drink.
    const bool boisson = StockProduit::estBoisson(_categorie->currentData().toString());
    // No menu category belongs to a product that is no drink: coming back to a drink starts afresh.
    if (!boisson)
        _categorieResto->setCurrentIndex(0);
    _restaurant->setVisible(boisson);
    _verifier();
    // The dialog grows or shrinks to fit the section it has just shown or hidden.
    adjustSize();
}

void ProduitFormDialog::_verifier()
{
    // isVisibleTo(this) answers for the section even before the dialog itself is on screen; a
    // hidden section's price is not checked.
    const bool prixLisible = !_restaurant->isVisibleTo(this) || _prixVente->isAcceptable();
    setSubmitAllowed(!_nom->text().trimmed().isEmpty() && _stockMinimum->isAcceptable() && prixLisible);
}

void ProduitFormDialog::_confirmer()
{
    const ProduitSaisie s = saisie();
    // The same rule as _verifier, checked again, except that the drink test here uses the category
    // and not the section's visibility.
    if (s.nom.isEmpty() || !_stockMinimum->isAcceptable() ||
        (StockProduit::estBoisson(s.categorie) && !_prixVente->isAcceptable()))
        return;
    // A result without an id counts as a failure, and the dialog stays open.
    submit(_enregistrer(s), [this](ProduitEnregistre resultat) {
        if (!resultat.id) {
            showFailure(u"Erreur lors de l'enregistrement"_s);
            return;
        }
        // Accepted before the signal, so listeners find the dialog already closed.
        accept();
        Q_EMIT enregistre(resultat);
    });
}
