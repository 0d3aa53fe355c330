// The laundry's articles and tariffs.
#include "screens/parametres/pressing/pressing_tab.h"

#include "screens/parametres/pressing/article_pressing_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr int largeurDeuxRangees = 340; // narrower, the tariffs stand two by two
constexpr int largeurCompacte = 420;    // narrower, the header's buttons lose their texts
// Height of one tariff cell, shared by cardHeight and paintCard so the card's height and its
// drawing agree.
constexpr int hauteurCellule = 40;
// Widest the page's content may grow; also the ceiling in resizeEvent's width test.
constexpr int largeurMax = 640;

// Draws each article as a card: a category icon, the name, a category badge, an active or inactive
// badge, then one cell per service.
class PressingCarteDelegate : public DelegueCatalogue<ArticlePressing>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // Uses the same width test as paintCard: a content width of 360 gives one band, 52 + 40 = 92
    // pixels; a width of 300 gives two, 52 + 80 + 6 = 138.
    int cardHeight(const QModelIndex &, int width) const override
    {
        const int rangees =
            CarteCatalogue::contenu(QRect(0, 0, width, 0)).width() >= largeurDeuxRangees ? 1 : 2;
        return 52 + rangees * hauteurCellule + (rangees - 1) * 6;
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        // The category's colour is passed through readable, so both the icon square and the
        // category badge stay legible on the current theme.
        const ArticlePressing &a = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor couleur = AppTheme::readable(ArticlePressing::categorieCouleur(a.categorie));
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        const QRect carre(r.left(), r.top(), 44, 44);
        CarteCatalogue::pastille(p, carre, ArticlePressing::categorieIcone(a.categorie), couleur);
        const int x = carre.right() + 12;
        drawText(p, QRect(x, r.top(), r.right() - x, 22), a.nom, gras, theme.text);
        // drawBadge returns the rect it painted, and the state badge is placed 6 pixels after its
        // right edge.
        const QRect categorie = drawBadge(p, QPoint(x, r.top() + 24),
                                          ArticlePressing::categorieLabel(a.categorie), couleur, petit);
        drawBadge(p, QPoint(categorie.right() + 6, r.top() + 24), a.actif ? u"Actif"_s : u"Inactif"_s,
                  a.actif ? AppTheme::positive() : theme.mutedText, petit);

        // Same threshold as cardHeight: four cells in one band when wide enough, else two bands of
        // two.
        const bool uneRangee = r.width() >= largeurDeuxRangees;
        const int colonnes = uneRangee ? 4 : 2;
        const int ecart = 6;
        // Cell width after the gaps: a content width of 400 with 4 columns gives (400 - 18) / 4 =
        // 95; a width of 300 with 2 columns gives (300 - 6) / 2 = 147.
        const int w = (r.width() - (colonnes - 1) * ecart) / colonnes;
        int i = 0;
        for (const ArticlePressing::Service &service : ArticlePressing::services()) {
            // With two columns, i=3 lands in column 1 of the second band, 52 + 46 pixels below the
            // card's content top.
            const QRect cellule(r.left() + (i % colonnes) * (w + ecart),
                                r.top() + 52 + (i / colonnes) * (hauteurCellule + ecart), w, hauteurCellule);
            _cellule(p, cellule, service, a.*service.tarif, petit);
            ++i;
        }
    }

private:
    // A tariff above 0 in the service's colour, rounded to a whole number; else a grey dash.
    static void _cellule(QPainter *p, const QRect &cellule, const ArticlePressing::Service &service,
                         double tarif, const QFont &police)
    {
        // An offered service gets a filled tint with no outline; one at 0 or below gets a grey
        // outline and no fill.
        const bool offert = tarif > 0;
        const QColor couleur = offert ? QColor::fromRgba(service.couleur) : AppTheme::current().mutedText;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(offert ? Qt::NoPen : QPen(AppTheme::tint(couleur, 0.4)));
        p->setBrush(offert ? QBrush(AppTheme::tint(couleur, 0.12)) : QBrush(Qt::NoBrush));
        // Moving the edges in by half a pixel keeps the antialiased one-pixel outline inside the
        // cell.
        p->drawRoundedRect(QRectF(cellule).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p->restore();
        // The service's colour as text on its own tint.
        const QColor encre = offert ? AppTheme::legibleOn(couleur, AppTheme::tint(couleur, 0.12))
                                    : AppTheme::current().mutedText;
        // Rounds halves up: 1500.5 shows "1501 F", 1500.4 shows "1500 F"; a service not offered
        // shows a dash.
        const QString valeur = offert ? QString::number(std::floor(tarif + 0.5), 'f', 0) + u" F"_s : u"—"_s;
        // The service's name takes the upper half of the cell, and the bold value takes the lower
        // half below it.
        drawText(p, cellule.adjusted(4, 2, -4, -cellule.height() / 2), service.label, police, encre,
                 Qt::AlignCenter);
        QFont fort = police;
        fort.setBold(true);
        drawText(p, cellule.adjusted(4, cellule.height() / 2 - 2, -4, -2), valeur, fort, encre,
                 Qt::AlignCenter);
    }
};

// Both default-loading buttons share this outlined look; the follow hook recomputes a readable
// text colour whenever the theme changes.
BusyButton *boutonDefauts(char16_t glyph, const QString &texte, const QString &nom, QWidget *parent)
{
    auto *b = new BusyButton(glyph, texte, QString(), parent);
    b->setObjectName(nom);
    b->setAccessibleName(texte);
    AppTheme::setButtonKind(b, AppTheme::ButtonKind::Outlined);
    const QColor accent = AppTheme::catalogueColor(u"pressing");
    AppTheme::setAccent(b, accent);
    AppTheme::follow(b, [b, accent] { b->setForeground(AppTheme::readable(accent)); });
    return b;
}
} // namespace

// The model has a single column, the article's name.
PressingTab::PressingTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeArticlesPressing"_s, parent, largeurMax)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<ArticlePressing>(
          {{u"Article"_s, [](const ArticlePressing &a) { return a.nom; }}}, this))
{
    setObjectName(u"pressingTab"_s);
    // The category is searched by its label, as the cards show it: "hauts" finds the shirts.
    _model->setSearchText([](const ArticlePressing &a) {
        return a.nom + u'\n' + ArticlePressing::categorieLabel(a.categorie);
    });
    compteurs()->setObjectName(u"compteursPressing"_s);
    setIndicationRecherche(u"Rechercher un article…"_s, u"Rechercher un article du pressing"_s);

    // This header button and the empty-state button below both call initialiserDefaut, which keeps
    // them busy together.
    _defauts = boutonDefauts(MaterialIcons::restartAlt, u"Défauts"_s, u"defauts"_s, this);
    connect(_defauts, &QPushButton::clicked, this, &PressingTab::initialiserDefaut);
    rangeeCompteurs()->addWidget(_defauts);
    _ajouter =
        ajouterBouton(MaterialIcons::add, u"Ajouter"_s, u"ajouterArticlePressing"_s, u"Ajouter un article"_s,
                      AppTheme::catalogueColor(u"pressing"), rangeeCompteurs());
    connect(_ajouter, &QPushButton::clicked, this, [this] { ouvrir(); });

    vue()->setAccessibleName(u"Articles du pressing"_s);
    setModel(_model);
    // Activating a card opens it for editing, and the delete action asks for confirmation first.
    setDelegue(
        new PressingCarteDelegate(*_model, *this), [this](int row) { ouvrir(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    _chargerDefauts = boutonDefauts(MaterialIcons::download, u"Charger les articles par défaut"_s,
                                    u"chargerDefauts"_s, this);
    connect(_chargerDefauts, &QPushButton::clicked, this, &PressingTab::initialiserDefaut);
    setVide(MaterialIcons::localLaundryService, u"Aucun article configuré"_s,
            u"Ajoutez des articles manuellement ou chargez les tarifs par défaut."_s, _chargerDefauts);
    setAucunResultat(
        [](const QString &recherche) { return u"Aucun résultat pour « "_s + recherche + u" »"_s; });
    // Called with an empty list so the counters read 0 before the first articles arrive.
    setArticles({});
}

// Both counts cover every article given, not only those left by the current search.
void PressingTab::setArticles(const QList<ArticlePressing> &articles)
{
    _model->setRecords(articles);
    setComptes(
        {{u"Total"_s, articles.size(), AppTheme::catalogueColor(u"pressing")},
         {u"Actifs"_s,
          std::count_if(articles.cbegin(), articles.cend(), [](const ArticlePressing &a) { return a.actif; }),
          AppTheme::positive()}});
}

// The articles the proxy lets through, in the order it shows them, after the search.
QList<ArticlePressing> PressingTab::filtres() const
{
    return visibleRecords(*_model, *proxy());
}

// The base handler runs first; then a width of 400 gives min(376, 640) = 376, below 420, so the
// texts go, while 700 gives 640 and they stay.
void PressingTab::resizeEvent(QResizeEvent *event)
{
    PageCatalogue::resizeEvent(event);
    // A narrow header keeps its two buttons as icons, named for screen readers all the same.
    const bool compact = std::min(width() - 24, largeurMax) < largeurCompacte;
    _defauts->setIdleText(compact ? QString() : u"Défauts"_s);
    _ajouter->setText(compact ? QString() : u"Ajouter"_s);
}

// With no article the dialog creates a new one; it deletes itself on close, and the message shows
// only on acceptance, which follows a successful save.
void PressingTab::ouvrir(const std::optional<ArticlePressing> &article)
{
    auto *dialog = new ArticlePressingDialog(article, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this] { MessageBar::show(this, u"Article enregistré"_s, MessageBar::Success); });
    dialog->open();
}

void PressingTab::confirmerSuppression(const ArticlePressing &article)
{
    // The list changes when the settings screen hands over the one it reads again.
    supprimer(
        article.id, u"Supprimer cet article ?"_s,
        u"« "_s + article.nom + u" » sera définitivement supprimé."_s,
        [this, id = article.id] { return _operations.onDelete(id); },
        [this](bool supprime) {
            MessageBar::showOutcome(this, supprime, u"Article supprimé"_s,
                                    u"Erreur : article utilisé dans des commandes en cours"_s);
        });
}

// Two guards: a run already in progress stops here, and the same flag is tested again after the
// confirmation returns, along with the tab still existing.
void PressingTab::initialiserDefaut()
{
    if (_initialisation)
        return;
    QPointer<PressingTab> self(this);
    const bool oui = Confirmation::demander(
        this, u"Initialiser les articles ?"_s,
        u"Les articles existants seront remplacés par la liste par défaut (16 articles)."_s,
        u"Initialiser"_s);
    if (!oui || !self || _initialisation)
        return;
    _setInitialisation(true);
    // The flag and both buttons stay busy until the server answers, whatever the outcome.
    Async::when(this, _operations.onInitDefaut(), [this](bool fait) {
        _setInitialisation(false);
        MessageBar::showOutcome(this, fait, u"Articles par défaut chargés"_s,
                                u"Erreur lors de l'initialisation"_s);
    });
}

// One flag drives both buttons, so neither can start a second run while one is going.
void PressingTab::_setInitialisation(bool enCours)
{
    _initialisation = enCours;
    _defauts->setBusy(enCours);
    _chargerDefauts->setBusy(enCours);
}
