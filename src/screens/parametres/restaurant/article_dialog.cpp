// Creates a menu article or edits one.
#include "screens/parametres/restaurant/article_dialog.h"

#include "base/json_fields.h"
#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/filtre_caracteres.h"
#include "widgets/form_rows.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// The menu's own categories; a code outside them has no label but itself.
constexpr std::array<QStringView, 6> categoriesCarte{u"entree", u"plat",    u"dessert",
                                                     u"snack",  u"boisson", u"cocktail"};

// The product's id taken through wholeOrNothing; when it gives nothing, the product is still
// listed, with no data, and choosing it saves no link.
std::optional<int> idProduit(const QJsonObject &produit)
{
    return JsonFields::wholeOrNothing(produit, "id"_L1);
}
} // namespace

// A code outside the menu's six is returned unchanged, "vins" shows as "vins"; a known one gets
// Article's own label.
QString ArticleDialog::labelCategorie(const QString &code)
{
    if (std::find(categoriesCarte.begin(), categoriesCarte.end(), code) == categoriesCarte.end())
        return code;
    return Article{.categorie = code}.categorieLabel();
}

// Unlike the laundry dialog, any article given counts as an edit here, whatever its id.
ArticleDialog::ArticleDialog(std::optional<Article> article, QStringList categories,
                             const QString &categorieDefaut, const QColor &couleur,
                             QList<QJsonObject> produitsStock, OnSave onSave, QWidget *parent)
    : FormDialog(article ? u"Modifier l'article"_s : u"Nouvel article"_s, MaterialIcons::check,
                 article ? u"Enregistrer"_s : u"Ajouter"_s, parent)
    , _article(std::move(article))
    , _produitsStock(std::move(produitsStock))
    , _onSave(std::move(onSave))
    , _categorie(_article ? _article->categorie : categorieDefaut)
{
    setObjectName(u"articleDialog"_s);
    setMinimumWidth(420);
    setMaximumWidth(480);
    setAccent(couleur);
    const Article a = _article.value_or(Article{});

    _nom = new TextField(u"Nom *"_s, u"nom"_s, a.nom, this);
    _nom->setRequired();
    body()->addWidget(_nom);

    auto *ligne = new QHBoxLayout;
    QList<ChampsCatalogue::Entree> entrees;
    // Every category passed in gets an entry, including codes outside the menu's own, labelled by
    // their code.
    for (const QString &code : categories)
        entrees.append({code, labelCategorie(code)});
    _categories = ChampsCatalogue::liste(u"categorie"_s, u"Catégorie"_s, entrees, _categorie,
                                         labelCategorie(_categorie), this);
    ligne->addWidget(FormRows::captioned(u"Catégorie"_s, _categories, this));
    // Decimals are kept: a price of 2499.9 is not cut to 2499 by an edit of the name.
    _prix = ChampsCatalogue::montant(u"Prix (FCFA) *"_s, u"prix"_s,
                                     _article ? std::optional(a.prixVente) : std::nullopt, this, ligne);
    // Only digits, dot and comma can be typed into the price.
    _prix->lineEdit()->setValidator(new FiltreCaracteres(u"[0-9.,]"_s, _prix));
    body()->addLayout(ligne);

    _description =
        ChampsCatalogue::description(u"Description (facultatif)"_s, a.description.value_or(QString()), this);
    body()->addWidget(_description);

    // With no products, no combo is built, and articleSaisi keeps the article's existing link as
    // it was.
    if (!_produitsStock.isEmpty()) {
        _stock = new QComboBox(this);
        _stock->setObjectName(u"stock"_s);
        _stock->setAccessibleName(u"Lié au stock (déduction auto)"_s);
        const QColor bleu = AppTheme::catalogueColor(u"stock");
        _stock->addItem(MaterialIcons::icon(MaterialIcons::inventory2, bleu), u"Aucun lien"_s);
        for (const QJsonObject &produit : std::as_const(_produitsStock)) {
            const std::optional<int> id = idProduit(produit);
            _stock->addItem(JsonFields::text(produit, "nom"_L1), id ? QVariant(*id) : QVariant());
        }
        // A link to a product missing from the list opens as none, and is removed when saved.
        const int lie = a.stockProduitId ? _stock->findData(*a.stockProduitId) : -1;
        _stock->setCurrentIndex(lie > 0 ? lie : 0);
        auto *ligneStock = new QHBoxLayout;
        ligneStock->addWidget(FormRows::captioned(u"Lié au stock (déduction auto)"_s, _stock, this));
        body()->addLayout(ligneStock);
    }

    // A new article starts available.
    _disponible = new Interrupteur(u"Disponible"_s, u"Indisponible"_s, _article ? a.disponible : true, this);
    _disponible->setObjectName(u"disponible"_s);
    _disponible->setCouleur(AppTheme::positive());
    body()->addWidget(_disponible);

    // The price must hold an amount before submitting.
    addCheck([this] { return ChampsCatalogue::requis(_prix); });
    connect(this, &FormDialog::submitted, this, &ArticleDialog::_sauvegarder);
}

Article ArticleDialog::articleSaisi() const
{
    const QString description = _description->toPlainText().trimmed();
    // The article's existing link is the starting value; when the combo exists, its current choice
    // replaces it, and an entry without data gives no link.
    std::optional<int> stock = _article ? _article->stockProduitId : std::nullopt;
    if (_stock) {
        const QVariant choisi = _stock->currentData();
        stock = choisi.isValid() ? std::optional(choisi.toInt()) : std::nullopt;
    }
    // A description of spaces alone is trimmed to empty and saved as absent; a new article keeps
    // id 0.
    return Article{
        .id = _article ? _article->id : 0,
        .nom = _nom->text().trimmed(),
        .categorie = ChampsCatalogue::code(_categories, _categorie),
        .prixVente = _prix->value().value_or(0.0),
        .disponible = _disponible->isChecked(),
        .description = description.isEmpty() ? std::nullopt : std::optional(description),
        .stockProduitId = stock,
    };
}

void ArticleDialog::_sauvegarder()
{
    // Closes on success; on failure the dialog stays open with what was typed and shows the error.
    submit(_onSave(articleSaisi()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de la sauvegarde"_s);
    });
}
