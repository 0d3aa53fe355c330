// The article picker over the order sheet.
#include "screens/restauration/commande/article_picker.h"

#include "screens/restauration/commande/article_choix_delegate.h"
#include "screens/restauration/commande/articles_choix_model.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/search_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Owns the model and the button as children. The delegate and the click handler both read the same
// model, and every quantity change comes back through quantitesChangees.
ArticlePicker::ArticlePicker(const QList<Article> &menu, QWidget *parent)
    : QWidget(parent)
    , _modele(new ArticlesChoixModel(menu, this))
    , _ajouter(new QPushButton(this))
{
    setObjectName(u"articlePicker"_s);
    setAccessibleName(u"Ajouter des articles"_s);

    auto *titre = new QLabel(u"Ajouter des articles"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::HeaderTitle);
    _ajouter->setObjectName(u"ajouterArticles"_s);
    AppTheme::setButtonKind(_ajouter, AppTheme::ButtonKind::Filled);
    // Its room is kept while it is hidden: the list must not move under the pointer as it appears.
    QSizePolicy place = _ajouter->sizePolicy();
    place.setRetainSizeWhenHidden(true);
    _ajouter->setSizePolicy(place);
    // Handed over once: a double click, or a click while the sheet slides away, adds nothing more.
    connect(_ajouter, &QPushButton::clicked, this, [this] {
        // Nothing is handed over with no article chosen, or after a first handover.
        if (_remis || _modele->total() == 0)
            return;
        _remis = true;
        _ajouter->setEnabled(false);
        Q_EMIT ajouter(_modele->lignes());
    });
    auto *entete = new QHBoxLayout;
    entete->addWidget(titre, 1);
    entete->addWidget(_ajouter);

    const QColor accent = AppTheme::light().navy;
    // Each chip's id goes to setCategorie; "tous" shows every available article.
    auto *categories = new FilterChips({{u"tous"_s, u"Tous"_s, accent},
                                        {u"entree"_s, u"Entrées"_s, accent},
                                        {u"plat"_s, u"Plats"_s, accent},
                                        {u"dessert"_s, u"Desserts"_s, accent},
                                        {u"boisson"_s, u"Boissons"_s, accent},
                                        {u"cocktail"_s, u"Cocktails"_s, accent}},
                                       this);
    categories->setObjectName(u"categories"_s);
    categories->setCurrent(u"tous"_s);
    connect(categories, &FilterChips::chosen, _modele, &ArticlesChoixModel::setCategorie);

    auto *recherche = new SearchField(u"Rechercher un article…"_s, u"Rechercher un article"_s, this);
    recherche->setObjectName(u"recherche"_s);
    connect(recherche, &QLineEdit::textChanged, _modele, &ArticlesChoixModel::setRecherche);

    auto *liste = new CardListView(this);
    liste->setObjectName(u"articles"_s);
    liste->setAccessibleName(u"Articles"_s);
    liste->setModel(_modele);
    auto *delegue = new ArticleChoixDelegate(*_modele, liste);
    liste->setItemDelegate(delegue);
    // The delegate reports the button's id: "plus" adds one, any other id takes one away.
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &id) {
        const int article = _modele->article(index).id;
        if (id == u"plus")
            _modele->augmenter(article);
        else
            _modele->diminuer(article);
    });
    connect(_modele, &ArticlesChoixModel::quantitesChangees, this, &ArticlePicker::_actualiser);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 0, 16, 0);
    colonne->setSpacing(10);
    colonne->addLayout(entete);
    colonne->addWidget(categories);
    colonne->addWidget(recherche);
    colonne->addWidget(liste, 1);
    // Called once here so the button starts hidden, with a total of zero.
    _actualiser();
}

// 640 pixels wide; inside another window, 85 % of that window's height (680 for an 800-pixel
// window), otherwise 600.
QSize ArticlePicker::sizeHint() const
{
    // 85 % of the window's height.
    return {640, window() != this ? int(window()->height() * 0.85) : 600};
}

// The count is the sum of the quantities, not the number of lines: two of one article and one of
// another give "Ajouter (3)".
void ArticlePicker::_actualiser()
{
    const int total = _modele->total();
    _ajouter->setVisible(total > 0);
    _ajouter->setText(u"Ajouter (%1)"_s.arg(total));
    _ajouter->setAccessibleName(_ajouter->text());
}
