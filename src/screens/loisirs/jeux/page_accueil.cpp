// What the game-room tab shows while the hotel has no game.
#include "screens/loisirs/jeux/page_accueil.h"

#include "models/jeu_hotel.h"
#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;
namespace Icon = MaterialIcons;

namespace {
// The six kinds shown as tiles, in this order. Placed three per row, they fill two rows.
const QStringList typesJeu{u"billard"_s, u"ping_pong"_s, u"baby_foot"_s,
                           u"console"_s, u"karaoke"_s,   u"autre"_s};

// The banner: the module's purple, from its own shade to a lighter one.
class Banniere : public QWidget
{
public:
    explicit Banniere(QWidget *parent)
        : QWidget(parent)
    {
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(20, 18, 20, 18);
        colonne->setSpacing(6);
        auto *entete = new QHBoxLayout;
        auto *icone = new IconLabel(Icon::sportsEsports, &AppTheme::onPrimary, 36, this);
        auto *titres = new QVBoxLayout;
        auto *titre = new QLabel(u"Salle de Jeux"_s, this);
        titre->setFont(AppTheme::font(AppTheme::TextStyle::TitleLarge));
        auto *sousTitre = new QLabel(u"Gestion des jeux et réservations"_s, this);
        titres->addWidget(titre);
        titres->addWidget(sousTitre);
        entete->addWidget(icone);
        entete->addLayout(titres, 1);
        colonne->addLayout(entete);
        auto *texte =
            new QLabel(u"Ce module vous permet de gérer les réservations de vos jeux (billard, "
                       u"ping-pong, console…) et d'encaisser les tarifs horaires directement depuis "
                       u"l'application."_s,
                       this);
        texte->setWordWrap(true);
        colonne->addWidget(texte);
        for (QLabel *label : {titre, sousTitre, texte})
            AppTheme::setInk(label, &AppTheme::onPrimary);
    }

protected:
    // The banner draws its own rounded background; its labels are inked in the on-primary colour
    // so they read over it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient degrade(rect().topLeft(), rect().bottomRight());
        // The gradient runs diagonally from the top-left corner to the bottom-right one, ending
        // 25% lighter than it starts (lighter(125)).
        degrade.setColorAt(0, AppTheme::outsider());
        degrade.setColorAt(1, AppTheme::outsider().lighter(125));
        p.setPen(Qt::NoPen);
        p.setBrush(degrade);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

QLabel *titreSection(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::TitleMedium);
    return label;
}

QWidget *tuileType(const QString &type, QWidget *parent)
{
    // Each tile is coloured from its kind through JeuHotel, so the tiles match the colours the
    // game cards use for the same kinds.
    auto *tuile = new NoticeBox(0, JeuHotel::typeCouleur(type), parent);
    // The other games' navy reads lighter on the dark theme's ground: icon and ink follow the theme.
    const QColor couleur = JeuHotel::typeCouleur(type);
    auto *icone = new IconLabel(JeuHotel::typeIcone(type), couleur, 28, tuile);
    auto *label = new QLabel(PageAccueil::typeLabel(type), tuile);
    label->setAlignment(Qt::AlignCenter);
    AppTheme::setInk(label, couleur);
    tuile->body()->addWidget(icone, 0, Qt::AlignHCenter);
    tuile->body()->addWidget(label);
    return tuile;
}

QWidget *etape(char16_t glyphe, const QString &texte, QWidget *parent)
{
    auto *ligne = new QWidget(parent);
    auto *rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 8, 0, 8);
    auto *icone = new QLabel(ligne);
    // The badge is rendered at the parent's device pixel ratio, so it stays sharp on high-density
    // screens.
    icone->setPixmap(Icon::badge(glyphe, AppTheme::current().onPrimary, AppTheme::outsider(), 34, 20, 8,
                                 parent->devicePixelRatioF()));
    auto *label = new QLabel(texte, ligne);
    label->setWordWrap(true);
    rangee->addWidget(icone);
    rangee->addWidget(label, 1);
    return ligne;
}
} // namespace

// Two labels are fixed here. Any other kind takes JeuHotel's label, but if that label equals the
// one JeuHotel gives "autre", the kind is unknown to it and shows as "Autre jeu".
QString PageAccueil::typeLabel(const QString &type)
{
    if (type == u"console")
        return u"Console"_s;
    if (type == u"autre")
        return u"Autre jeu"_s;
    const QString label = JeuHotel::typeLabel(type);
    return label == JeuHotel::typeLabel(u"autre"_s) ? u"Autre jeu"_s : label;
}

// The page is made resizable, so it follows the scroll area's width and only scrolls vertically
// when the content is taller.
PageAccueil::PageAccueil(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"pageAccueil"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    AppTheme::setGround(page, AppTheme::Ground::Page);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(14);
    // The order down the page is: banner, warning, the kinds' grid, the configuration steps, then
    // the note on prices.
    colonne->addWidget(new Banniere(page));

    auto *attention = new NoticeBox(Icon::warningAmber, AppTheme::pending(), page);
    attention->setObjectName(u"aucunJeu"_s);
    attention->setTitle(u"Aucun jeu configuré"_s);
    attention->setText(u"Vous devez d'abord ajouter vos jeux dans les Paramètres avant de pouvoir créer des "
                       u"réservations."_s);
    colonne->addWidget(attention);

    colonne->addWidget(titreSection(u"Types de jeux disponibles"_s, page));
    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    for (int i = 0; i < typesJeu.size(); ++i)
        grille->addWidget(tuileType(typesJeu[i], page), i / 3, i % 3);
    colonne->addLayout(grille);

    colonne->addWidget(titreSection(u"Comment configurer ?"_s, page));
    const QList<std::pair<char16_t, QString>> etapes{
        {Icon::settings, u"1 — Ouvrez l'écran Paramètres (menu principal)"_s},
        {Icon::sportsEsports, u"2 — Cliquez sur l'onglet \"Jeux\""_s},
        {Icon::add, u"3 — Ajoutez chaque jeu (nom, type, tarif/heure)"_s},
        {Icon::check, u"4 — Revenez ici pour créer les réservations"_s},
    };
    for (qsizetype i = 0; i < etapes.size(); ++i) {
        // Dividers go only between steps, so the four steps get three dividers.
        if (i > 0)
            colonne->addWidget(AppTheme::divider(Qt::Horizontal, page));
        colonne->addWidget(etape(etapes[i].first, etapes[i].second, page));
    }

    auto *info = new NoticeBox(Icon::infoOutline, AppTheme::info(), page);
    info->setText(
        u"Chaque jeu a un tarif horaire. Au moment de la réservation, le personnel saisit le client "
        u"(résident de l'hôtel ou externe), l'heure de début et la durée. Le total est calculé "
        u"automatiquement."_s);
    colonne->addWidget(info);
    colonne->addStretch(1);
    // The page is handed to the scroll area only once it is filled; the scroll area then owns it.
    setWidget(page);
}
