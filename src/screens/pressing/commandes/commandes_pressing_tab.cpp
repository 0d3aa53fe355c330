// The laundry's orders: counters, filters and cards.
#include "screens/pressing/commandes/commandes_pressing_tab.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/ticket_depot_pressing_pdf.h"
#include "screens/pressing/pressing_looks.h"
#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
struct FiltrePressing
{
    QString code;
    QString label;
};
const QList<FiltrePressing> &filtresPressing()
{
    static const QList<FiltrePressing> filtres{{u"actives"_s, u"Actives"_s},
                                               {u"depose"_s, u"Déposées"_s},
                                               {u"en_traitement"_s, u"En traitement"_s},
                                               {u"pret"_s, u"Prêtes"_s},
                                               {u"livre"_s, u"Livrées"_s}};
    return filtres;
}

bool passeFiltre(const QString &filtre, const CommandePressing &c)
{
    if (filtre == u"actives")
        return c.statut != u"livre";
    return c.statut == filtre;
}

// A card the user opens with a click, Return or Space.
class CarteCommandePressing : public QFrame
{
public:
    CarteCommandePressing(std::function<void()> ouvrir, QWidget *parent)
        : QFrame(parent)
        , _ouvrir(std::move(ouvrir))
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        _ouvrir();
    }
    // Any key other than Return, Enter or Space goes to QFrame, which lets it pass on to the
    // parent, so keyboard navigation around the card keeps working.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            _ouvrir();
        else
            QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> _ouvrir;
};

QLabel *texteCarte(const QString &texte, AppTheme::TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, style);
    return label;
}
} // namespace

// The tab holds a reference to the screen's list, so that list must outlive the tab, and the
// screen must call rafraichir after each change to it. The page runs top to bottom: the counters
// row with "Nouvelle", the filter chips, the card list, the empty state, then a stretch. The final
// rafraichir fills the counters and the cards for the starting filter.
CommandesPressingTab::CommandesPressingTab(const QList<CommandePressing> &commandes, QWidget *parent)
    : QWidget(parent)
    , _commandes(commandes)
{
    setObjectName(u"commandesPressingTab"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    racine->addWidget(defilement);
    auto *page = new QWidget;
    AppTheme::setGround(page, AppTheme::Ground::Page);
    defilement->setWidget(page);
    QVBoxLayout *colonne = PageFrame::column(page);

    auto *entete = new QHBoxLayout;
    // The counters pair by index with the statuts list in rafraichir: 0 depose, 1 en_traitement, 2
    // pret. Reordering one list without the other would put the wrong count under a label.
    const QList<std::pair<QString, QColor>> compteurs{{u"Déposées"_s, AppTheme::pending()},
                                                      {u"Traitement"_s, AppTheme::info()},
                                                      {u"Prêtes"_s, AppTheme::positive()}};
    for (const auto &[label, couleur] : compteurs) {
        entete->addWidget(new IconLabel(MaterialIcons::radioButtonUnchecked, couleur, 12, page));
        auto *compte = texteCarte(QString(), AppTheme::TextStyle::Strong, page);
        // The label is kept in the "libelle" property because rafraichir rebuilds the whole text,
        // for example "3 Déposées", from the count and this label.
        compte->setProperty("libelle", label);
        _compteurs.append(compte);
        entete->addWidget(compte);
        entete->addSpacing(10);
    }
    entete->addStretch();
    _nouvelle =
        new QPushButton(MaterialIcons::icon(MaterialIcons::add, &AppTheme::onPrimary), u"Nouvelle"_s, page);
    _nouvelle->setObjectName(u"nouvelle"_s);
    AppTheme::setButtonKind(_nouvelle, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_nouvelle, AppTheme::catalogueColor(u"pressing"));
    // The tab only raises nouvelleCommande; creating the order is left to whoever listens.
    connect(_nouvelle, &QPushButton::clicked, this, &CommandesPressingTab::nouvelleCommande);
    entete->addWidget(_nouvelle);
    colonne->addLayout(entete);

    // The "actives" chip takes the laundry catalogue colour, since it covers several statuses;
    // every other chip takes its own status colour.
    QList<FilterChips::Chip> puces;
    for (const FiltrePressing &f : filtresPressing())
        puces.append({f.code, f.label,
                      f.code == u"actives" ? AppTheme::catalogueColor(u"pressing")
                                           : PressingLooks::couleurStatut(f.code)});
    _filtres = new FilterChips(puces, page);
    _filtres->setObjectName(u"filtres"_s);
    _filtres->setCurrent(_filtre);
    // A chip choice goes through setFiltre, which also rebuilds the cards.
    connect(_filtres, &FilterChips::chosen, this, &CommandesPressingTab::setFiltre);
    colonne->addWidget(_filtres);

    _liste = new QWidget(page);
    _cartes = new QVBoxLayout(_liste);
    _cartes->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_liste);

    // The empty state shows whenever the filter lets no order through, even if the list itself is
    // not empty.
    _vide = new QWidget(page);
    auto *vide = new QVBoxLayout(_vide);
    vide->addSpacing(40);
    vide->addWidget(new IconLabel(MaterialIcons::localLaundryService, &AppTheme::mutedText, 64, _vide), 0,
                    Qt::AlignHCenter);
    auto *aucune = texteCarte(u"Aucune commande"_s, AppTheme::TextStyle::EmptyState, _vide);
    aucune->setObjectName(u"aucuneCommande"_s);
    vide->addWidget(aucune, 0, Qt::AlignHCenter);
    colonne->addWidget(_vide);
    colonne->addStretch();
    rafraichir();
}

void CommandesPressingTab::setFiltre(const QString &code)
{
    _filtre = code;
    // The chips are updated too, so a filter set from code and not by a click still shows the
    // right chip as current.
    _filtres->setCurrent(code);
    rafraichir();
}

QList<CommandePressing> CommandesPressingTab::_filtrees() const
{
    QList<CommandePressing> filtrees;
    for (const CommandePressing &c : _commandes)
        if (passeFiltre(_filtre, c))
            filtrees.append(c);
    return filtrees;
}

// Every widget item of _cartes is a card, because rafraichir adds nothing else to that layout. The
// pointers returned here are deleted by the next rafraichir.
QList<QWidget *> CommandesPressingTab::cartes() const
{
    QList<QWidget *> liste;
    for (int i = 0; i < _cartes->count(); ++i)
        if (QWidget *w = _cartes->itemAt(i)->widget())
            liste.append(w);
    return liste;
}

QString CommandesPressingTab::age(const QDateTime &depot, const QDateTime &maintenant)
{
    // Integer division truncates. For example, 59 minutes gives 0 hours and "À l'instant", 23h59
    // gives "Il y a 23h", and 47 hours gives 47 / 24 = 1, so "Il y a 1j".
    const qint64 heures = depot.secsTo(maintenant) / 3600;
    if (heures < 1)
        return u"À l'instant"_s;
    if (heures < 24)
        return u"Il y a %1h"_s.arg(heures);
    return u"Il y a %1j"_s.arg(heures / 24);
}

void CommandesPressingTab::rafraichir()
{
    const QStringList statuts{u"depose"_s, u"en_traitement"_s, u"pret"_s};
    for (int i = 0; i < _compteurs.size(); ++i) {
        // The counters count the whole list, not the filtered orders, so they stay the same
        // whichever filter is chosen.
        const auto n = std::count_if(_commandes.cbegin(), _commandes.cend(),
                                     [&](const CommandePressing &c) { return c.statut == statuts.at(i); });
        _compteurs.at(i)->setText(u"%1 %2"_s.arg(n).arg(_compteurs.at(i)->property("libelle").toString()));
    }
    // takeAt(0) runs until it returns null, deleting each card and then its layout item. The cards
    // are rebuilt from nothing on every refresh.
    while (QLayoutItem *item = _cartes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<CommandePressing> filtrees = _filtrees();
    for (const CommandePressing &c : filtrees)
        _cartes->addWidget(_carte(c));
    _vide->setVisible(filtrees.isEmpty());
}

QWidget *CommandesPressingTab::_carte(const CommandePressing &c)
{
    const qint64 id = c.id;
    // The card captures the order's id, not its position, so commandeChoisie names the right
    // order. The card is a child of _liste and goes with the tab, so capturing this stays valid.
    auto *carte = new CarteCommandePressing([this, id] { Q_EMIT commandeChoisie(id); }, _liste);
    carte->setObjectName(u"carte_%1"_s.arg(id));
    // An order that is ready ("pret") gets the positive edge, setting it apart from the orders
    // still in progress.
    AppTheme::makeCard(carte, c.statut == u"pret" ? AppTheme::CardEdge::Positive : AppTheme::CardEdge::Plain);
    const QString service = TicketPressingService::libelleService(c.typeService);
    carte->setAccessibleName(
        u"%1, %2, %3"_s.arg(c.clientNom, service, PressingLooks::libelleStatut(c.statut)));
    auto *grille = new QVBoxLayout(carte);
    auto *ligne = new QHBoxLayout;
    auto *tuile = new IconLabel(MaterialIcons::localLaundryService,
                                PressingLooks::couleurService(c.typeService), 28, carte);
    AppTheme::setTint(tuile, PressingLooks::couleurService(c.typeService), 0.12);
    tuile->setFixedSize(44, 44);
    ligne->addWidget(tuile);

    auto *milieu = new QVBoxLayout;
    milieu->addWidget(texteCarte(c.clientNom, AppTheme::TextStyle::CardTitle, carte));
    milieu->addWidget(
        texteCarte(u"Ch. "_s + c.chambreNumero + u" · "_s + service, AppTheme::TextStyle::Caption, carte));
    milieu->addWidget(
        texteCarte(u"%1 article(s) · %2"_s.arg(c.nbArticles()).arg(age(c.dateDepot, Clock::now())),
                   AppTheme::TextStyle::Caption, carte));
    ligne->addLayout(milieu, 1);

    auto *droite = new QVBoxLayout;
    const QColor couleurStatut = PressingLooks::couleurStatut(c.statut);
    // The status badge is a button only for its icon and text. It takes no focus and lets mouse
    // events through, so a click on it still opens the card.
    auto *badge = new QPushButton(MaterialIcons::icon(PressingLooks::iconeStatut(c.statut), couleurStatut),
                                  PressingLooks::libelleStatut(c.statut), carte);
    badge->setObjectName(u"statut"_s);
    badge->setFocusPolicy(Qt::NoFocus);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    AppTheme::setButtonKind(badge, AppTheme::ButtonKind::Text);
    AppTheme::setAccent(badge, couleurStatut);
    droite->addWidget(badge, 0, Qt::AlignRight);
    auto *total = texteCarte(Formatters::montant(c.total()), AppTheme::TextStyle::Strong, carte);
    total->setObjectName(u"total"_s);
    droite->addWidget(total, 0, Qt::AlignRight);
    if (c.factureeChambre) {
        auto *facture = texteCarte(u"Facturé chambre"_s, AppTheme::TextStyle::Caption, carte);
        AppTheme::setInk(facture, AppTheme::positive());
        droite->addWidget(facture, 0, Qt::AlignRight);
    }
    ligne->addLayout(droite);
    grille->addLayout(ligne);

    // Each article line gives one chip, for example "2× Chemise", inked and tinted in its
    // category's colour. The row is left out when the order has no articles.
    if (!c.articles.isEmpty()) {
        auto *puces = new QHBoxLayout;
        for (const LignePressing &l : c.articles) {
            auto *puce =
                texteCarte(u"%1× %2"_s.arg(l.quantite).arg(l.nom), AppTheme::TextStyle::Small, carte);
            const QColor couleur = PressingLooks::couleurCategorie(l.categorie);
            AppTheme::setInk(puce, couleur);
            AppTheme::setTint(puce, couleur, 0.12);
            puce->setContentsMargins(6, 2, 6, 2);
            puces->addWidget(puce);
        }
        puces->addStretch();
        grille->addLayout(puces);
    }
    return carte;
}
