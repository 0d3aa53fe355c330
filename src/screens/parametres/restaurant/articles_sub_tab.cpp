// The restaurant's menu.
#include "screens/parametres/restaurant/articles_sub_tab.h"

#include "base/formatters.h"
#include "screens/parametres/restaurant/article_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Card delegate for the menu list. Every card has the same layout: a category tile, then the name
// and category badge on the top row, and under them the price, an optional stock badge and the
// description. It adds an availability switch after the inherited buttons.
class ArticleCarteDelegate : public DelegueCatalogue<Article>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // The height is fixed whatever the article holds, because the layout always uses two rows: the
    // name at the top and the price row 26 px below it.
    int cardHeight(const QModelIndex &, int) const override { return 48; }

    QColor borderColor(const QModelIndex &index) const override
    {
        // An article that cannot be ordered stands out by a red edge.
        return record(index).disponible ? CardDelegate::borderColor(index)
                                        : AppTheme::tint(AppTheme::negative(), 0.3);
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const Article &a = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor couleur = AppTheme::readable(a.categorieColor());
        const QRect r = CarteCatalogue::contenu(rect, true);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        // The 44 px category tile is centred vertically in the content rect, and all text starts
        // 12 px to its right.
        const QRect boite(r.left(), r.center().y() - 22, 44, 44);
        CarteCatalogue::pastille(p, boite, a.categorieIcone(), couleur);
        const int x = boite.right() + 12;

        const QString categorie = a.categorieLabel();
        const int wBadge = QFontMetrics(petit).horizontalAdvance(categorie) + 16;
        // The name is cut so the category badge still fits after it. Its width is the text advance
        // plus 2, capped at what is left of the row after the badge and an 8 px gap. For example,
        // with 300 px left and a 60 px badge, a name is capped at 232 px.
        const int wNom =
            std::min(QFontMetrics(gras).horizontalAdvance(a.nom) + 2, r.right() - x - wBadge - 8);
        drawText(p, QRect(x, r.top(), wNom, 22), a.nom, gras, theme.text);
        drawBadge(p, QPoint(x + wNom + 8, r.top() + 1), categorie, couleur, petit);

        const int y = r.top() + 26;
        const QString prix = Formatters::montant(a.prixVente);
        const int wPrix = QFontMetrics(petit).horizontalAdvance(prix) + 4;
        drawText(p, QRect(x, y, wPrix, 20), prix, petit, theme.text);
        int suite = x + wPrix + 10;
        if (a.stockProduitId) {
            const QColor bleu = AppTheme::catalogueColor(u"stock");
            // The leading spaces in the label leave room for the 12 px stock icon, which is drawn
            // over the badge's left side just after.
            const QRect badge = drawBadge(p, QPoint(suite, y), u"    Stock"_s, bleu, petit);
            p->drawPixmap(
                badge.left() + 5, badge.center().y() - 6,
                MaterialIcons::pixmap(MaterialIcons::inventory2, bleu, 12, p->device()->devicePixelRatioF()));
            // When the stock badge is drawn, the description starts after it instead of right
            // after the price.
            suite = badge.right() + 10;
        }
        // A missing or empty description draws nothing. Otherwise it takes the rest of the row up
        // to the content's right edge.
        if (a.description && !a.description->isEmpty())
            drawText(p, QRect(suite, y, r.right() - suite, 20), *a.description, petit, theme.mutedText);
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override
    {
        // The inherited buttons come first and the switch is appended last. Its "dispo" id is what
        // the click handler in the constructor tests for.
        QList<Button> b = DelegueCatalogue::buttons(rect, index);
        // After the edit button, which Return on a chosen card presses.
        b.append(CarteCatalogue::interrupteur(rect, u"dispo"_s, u"Disponible"_s, record(index).disponible,
                                              AppTheme::positive(), actif(index)));
        return b;
    }
};
} // namespace

ArticlesSubTab::ArticlesSubTab(Parametres parametres, QWidget *parent)
    : PageCatalogue(u"listeArticles"_s, parent)
    , _parametres(std::move(parametres))
    , _model(new RecordTableModel<Article>({{u"Article"_s, [](const Article &a) { return a.nom; }}}, this))
{
    setObjectName(u"articlesSubTab"_s);
    compteurs()->setObjectName(u"compteursArticles"_s);
    setIndicationRecherche(u"Rechercher…"_s, u"Rechercher un article"_s);
    connect(ajouterBouton(MaterialIcons::add, u"Ajouter"_s, u"ajouterArticle"_s, u"Ajouter un article"_s,
                          _parametres.couleur),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Articles de la carte"_s);
    setModel(_model);
    // The handler routes by button id. "dispo" flips availability and "modifier" opens the edit
    // form. Any other id is taken as a deletion request. In every case the article is copied from
    // the model row when the click happens.
    setDelegue(new ArticleCarteDelegate(*_model, *this), [this](int row, const QString &bouton) {
        const Article article = _model->record(row);
        if (bouton == u"dispo"_s)
            changerDisponibilite(article, !article.disponible);
        else if (bouton == u"modifier"_s)
            ouvrirFormulaire(article);
        else
            confirmerSuppression(article);
    });
    setVide(MaterialIcons::menuBook, _parametres.texteVide, _parametres.texteVideAide);
    // Starting from an empty list puts the counters and the empty-state text in place before the
    // host hands over a menu.
    setArticles({});
}

void ArticlesSubTab::setArticles(const QList<Article> &articles)
{
    _model->setRecords(articles);
    _majCompteurs();
}

QList<Article> ArticlesSubTab::filtres() const
{
    return visibleRecords(*_model, *proxy());
}

void ArticlesSubTab::_majCompteurs()
{
    // Both counters come from every record in the model, not from the rows the search leaves
    // visible.
    const QList<Article> &articles = _model->records();
    const auto disponibles =
        std::count_if(articles.cbegin(), articles.cend(), [](const Article &a) { return a.disponible; });
    setComptes({{u"Total"_s, articles.size(), AppTheme::readable(_parametres.couleur)},
                {u"Disponibles"_s, disponibles, AppTheme::positive()}});
}

int ArticlesSubTab::_ligne(int id) const
{
    const QList<Article> &articles = _model->records();
    const auto it =
        std::find_if(articles.cbegin(), articles.cend(), [id](const Article &a) { return a.id == id; });
    // Returns the article's current model row, or -1 when no article has that id. The callbacks
    // below use this because setArticles may replace or reorder the list before the server
    // answers.
    return it == articles.cend() ? -1 : int(it - articles.cbegin());
}

void ArticlesSubTab::ouvrirFormulaire(const std::optional<Article> &article)
{
    // The menu shown changes only when the host hands over a new one: a saved article shows after the
    // host's next read.
    auto *dialog =
        new ArticleDialog(article, _parametres.categories, _parametres.categorieDefaut, _parametres.couleur,
                          _parametres.produitsStock, _parametres.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ArticlesSubTab::changerDisponibilite(const Article &article, bool disponible)
{
    // Only the copy sent to onSave gets the new availability. The model is left alone until the
    // server has answered.
    Article change = article;
    change.disponible = disponible;
    changer(article.id, _parametres.onSave(change), [this, id = article.id, disponible](bool fait) {
        // If the save failed, or the article is no longer in the model, the card keeps its old
        // state and the host is not told.
        const int ligne = _ligne(id);
        if (!fait || ligne < 0)
            return;
        // The change is applied to the record now in the model, not to the captured copy. Any
        // newer data the host handed over in between is therefore kept.
        Article a = _model->record(ligne);
        a.disponible = disponible;
        _model->replaceRecord(ligne, a);
        _majCompteurs();
        Q_EMIT articlesModifies(_model->records());
    });
}

void ArticlesSubTab::confirmerSuppression(const Article &article)
{
    supprimer(
        article.id, u"Supprimer l'article ?"_s, u"\""_s + article.nom + u"\" sera définitivement supprimé."_s,
        [this, id = article.id] { return _parametres.onDelete(id); },
        [this, id = article.id](bool supprime) {
            // Any refusal from onDelete is reported as the article being used in orders.
            if (!supprime) {
                MessageBar::show(this, u"Impossible : article utilisé dans des commandes"_s,
                                 MessageBar::Failure);
                return;
            }
            // retirer returns false when the id is no longer in the model. The counters and the
            // host are then left as they are.
            if (!retirer(*_model, id))
                return;
            _majCompteurs();
            Q_EMIT articlesModifies(_model->records());
        });
}
