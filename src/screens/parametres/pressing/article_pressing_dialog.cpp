// Creates a laundry article or edits one.
#include "screens/parametres/pressing/article_pressing_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/form_rows.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Object names of the four tariff fields, in the same order as ArticlePressing::services() and
// _tarifs.
const std::array<QString, 4> nomsTarifs{u"tarifLavage"_s, u"tarifRepassage"_s, u"tarifPressing"_s,
                                        u"tarifNettoyageSec"_s};

// The service's label after a dot of its colour.
QLabel *legendeService(const ArticlePressing::Service &service, QWidget *parent)
{
    // The dot takes the service's colour through setInk, the same colour the service's card cells
    // use.
    auto *l = new QLabel(u"● "_s + service.label, parent);
    AppTheme::setTextStyle(l, AppTheme::TextStyle::Caption);
    AppTheme::setInk(l, QColor::fromRgba(service.couleur));
    return l;
}
} // namespace

// Only an article with an id of 1 or more counts as an edit; an absent article, or one with id 0,
// gets the "Nouvel article" title and the "Ajouter" button.
ArticlePressingDialog::ArticlePressingDialog(std::optional<ArticlePressing> article, OnSave onSave,
                                             QWidget *parent)
    : FormDialog(article && article->id >= 1 ? u"Modifier l'article"_s : u"Nouvel article"_s,
                 MaterialIcons::check, article && article->id >= 1 ? u"Modifier"_s : u"Ajouter"_s, parent)
    , _article(std::move(article))
    , _onSave(std::move(onSave))
{
    setObjectName(u"articlePressingDialog"_s);
    setMinimumWidth(420);
    setMaximumWidth(480);
    setAccent(AppTheme::catalogueColor(u"pressing"));
    // Defaults for a new article: category "haut" and active; for an edit, every value comes from
    // the article given.
    ArticlePressing nouvel;
    nouvel.categorie = u"haut"_s;
    nouvel.actif = true;
    const ArticlePressing a = _article.value_or(nouvel);

    _nom = new TextField(u"Désignation"_s, u"nom"_s, a.nom, this);
    _nom->lineEdit()->setPlaceholderText(u"Ex : Chemise, Pantalon, Drap…"_s);
    // Its own words for an empty name: "Champ requis".
    _nom->clearErrorOnEdit();
    // The name is trimmed before the test, so a name of spaces alone fails and shows "Champ
    // requis".
    addCheck([this] {
        const bool vide = _nom->text().trimmed().isEmpty();
        _nom->setError(vide ? u"Champ requis"_s : QString());
        return !vide;
    });
    body()->addWidget(_nom);

    auto *ligne = new QHBoxLayout;
    QList<ChampsCatalogue::Entree> entrees;
    for (const QString &code : ArticlePressing::categories())
        entrees.append({code, ArticlePressing::categorieLabel(code)});
    _categorie = ChampsCatalogue::liste(u"categorie"_s, u"Catégorie"_s, entrees, a.categorie,
                                        ArticlePressing::categorieLabel(a.categorie), this);
    ligne->addWidget(FormRows::captioned(u"Catégorie"_s, _categorie, this), 2);
    _actif = new Interrupteur(u"Actif"_s, u"Inactif"_s, a.actif, this);
    _actif->setObjectName(u"actif"_s);
    _actif->setCouleur(AppTheme::positive());
    ligne->addWidget(_actif, 1, Qt::AlignBottom);
    body()->addLayout(ligne);

    auto *info = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::infoOutline, AppTheme::current().mutedText, 16,
                                           devicePixelRatioF()));
    auto *texte = new QLabel(u"Laisser à 0 si le service n'est pas proposé"_s, this);
    AppTheme::setTextStyle(texte, AppTheme::TextStyle::Caption);
    info->addWidget(icone);
    info->addWidget(texte, 1);
    body()->addLayout(info);

    auto *grille = new QGridLayout;
    grille->setHorizontalSpacing(12);
    // Index i picks the service, the object name and the slot in _tarifs together, so the three
    // lists must stay in the same order.
    for (std::size_t i = 0; i < _tarifs.size(); ++i) {
        const ArticlePressing::Service &service = ArticlePressing::services()[i];
        auto *champ = new MoneyField(service.label, this);
        champ->setObjectName(nomsTarifs[i]);
        champ->setPlaceholder(u"0"_s);
        champ->setInvalidMessage(u"Invalide"_s);
        // Decimals are kept, so that an edit of the name does not round a tariff of 1500.6.
        if (const double tarif = a.*service.tarif; tarif > 0)
            champ->setValue(tarif);
        _tarifs[i] = champ;
        // Two services per band of two grid rows, label above field: i=0 and i=1 go to rows 0 and
        // 1 in columns 0 and 1, while i=2 and i=3 go to rows 2 and 3.
        const int ligneGrille = int(i / 2) * 2;
        const int colonne = int(i % 2);
        grille->addWidget(legendeService(service, this), ligneGrille, colonne);
        grille->addWidget(champ, ligneGrille + 1, colonne);
    }
    body()->addLayout(grille);
    _nom->lineEdit()->setFocus();

    // Added after the name check, so the name is checked first, then each tariff field must be
    // acceptable.
    for (MoneyField *champ : _tarifs)
        addCheck([champ] { return champ->isAcceptable(); });
    connect(this, &FormDialog::submitted, this, &ArticlePressingDialog::_sauvegarder);
}

// A new article keeps id 0; the category falls back to the article's own, or to "haut" for a new
// one, when the list gives no code; an empty tariff field is saved as 0.
ArticlePressing ArticlePressingDialog::articleSaisi() const
{
    ArticlePressing article;
    article.id = _article ? _article->id : 0;
    article.nom = _nom->text().trimmed();
    article.categorie = ChampsCatalogue::code(_categorie, _article ? _article->categorie : u"haut"_s);
    for (std::size_t i = 0; i < _tarifs.size(); ++i)
        article.*ArticlePressing::services()[i].tarif = _tarifs[i]->value().value_or(0.0);
    article.actif = _actif->isChecked();
    return article;
}

void ArticlePressingDialog::_sauvegarder()
{
    // Kept open on a refusal, with what was typed: the tariffs of sixteen articles are long to type again.
    submit(_onSave(articleSaisi()), [this](bool enregistre) {
        // On success the dialog closes as accepted, which is what PressingTab waits for to show
        // its message.
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de l'enregistrement"_s);
    });
}
