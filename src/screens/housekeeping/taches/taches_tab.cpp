// The "Tâches" tab of housekeeping.
#include "screens/housekeeping/taches/taches_tab.h"

#include "screens/housekeeping/taches/tache_card_delegate.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The "all" code sits among the status codes in the chips, so it must differ from each of them.
// While it is the filter, the proxy predicate lets every row through.
const QString toutesLesTaches = u"toutes"_s;

// A counter over the list: its count in bold, then its label, in its colour on a tint of it.
class CompteurStatut : public QLabel
{
public:
    // The count starts at 0; _majCompteurs sets the real one after each load.
    CompteurStatut(const StatutTache &statut, QWidget *parent)
        : QLabel(parent)
        , _statut(statut)
    {
        setObjectName(u"compteur_"_s + statut.code);
        setContentsMargins(12, 6, 12, 6);
        AppTheme::setInk(this, statut.couleur);
        setCount(0);
    }

    void setCount(int n)
    {
        // The shown text is rich (bold count), so the label is HTML-escaped there. The accessible
        // name gets the plain label with the same count.
        setText(u"<b>%1</b> %2"_s.arg(n).arg(_statut.label.toHtmlEscaped()));
        setAccessibleName(u"%1 %2"_s.arg(n).arg(_statut.label));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The pill is painted before QLabel paints, so the text lands on top. A radius of half the
        // height rounds both ends fully.
        p.setBrush(AppTheme::tint(_statut.couleur, 0.12));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.end();
        QLabel::paintEvent(event);
    }

private:
    StatutTache _statut;
};

// "Toutes" comes first, then one chip per status in statuts() order, all in the theme's primary
// colour.
QList<FilterChips::Chip> segmentsTaches()
{
    QList<FilterChips::Chip> liste{{toutesLesTaches, u"Toutes"_s, AppTheme::current().primary}};
    for (const StatutTache &s : TacheCardDelegate::statuts())
        liste.append({s.code, s.label, AppTheme::current().primary});
    return liste;
}
} // namespace

TachesTab::TachesTab(QWidget *parent)
    : QWidget(parent)
    , _filtre(toutesLesTaches)
    , _modele(new RecordTableModel<TacheNettoyage>(
          {{u"Tâche"_s,
            [](const TacheNettoyage &t) {
                // Conference rooms show their number bare, and rooms get "Chambre " before it.
                // "prioritaire" goes right after the place, e.g. "Chambre 12, prioritaire, <status
                // label>, Non assigné".
                QStringList texte{(t.isSalle ? t.numero : u"Chambre "_s + t.numero),
                                  TacheCardDelegate::statut(t.tacheStatut).label,
                                  t.agentNom.value_or(u"Non assigné"_s)};
                if (t.prioritaire)
                    texte.insert(1, u"prioritaire"_s);
                return texte.join(u", "_s);
            }}},
          this))
    , _proxy(new RecordFilterProxy(this))
    , _delegue(new TacheCardDelegate(*_modele, this))
    , _liste(new CardListView(this))
    , _aucune(new QLabel(u"Aucune tâche"_s, this))
{
    setObjectName(u"tachesTab"_s);
    _proxy->setSourceModel(_modele);
    // The predicate gets a source row and compares against _filtre as it is at refilter time. A
    // change of _filtre shows only after refilter(), which setFiltre calls.
    _proxy->setPredicate([this](int ligne) {
        return _filtre == toutesLesTaches || _modele->record(ligne).tacheStatut == _filtre;
    });

    _liste->setObjectName(u"listeTaches"_s);
    _liste->setAccessibleName(u"Tâches de nettoyage"_s);
    _liste->setModel(_proxy);
    _liste->setItemDelegate(_delegue);
    connect(_delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &id) {
                // Any button other than "terminer" opens the agents' menu at the cursor. With no
                // agent, that menu is not made.
                const TacheNettoyage tache = _modele->record(index);
                if (id == TacheCardDelegate::actionTerminer)
                    Q_EMIT terminerTache(tache.tacheId);
                else
                    ouvrirMenuAgents(tache, QCursor::pos());
            });

    _aucune->setObjectName(u"aucuneTache"_s);
    _aucune->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(_aucune, AppTheme::TextStyle::EmptyState);

    // _liste and _aucune share the stretch; setFiltre shows exactly one of the two.
    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->setSpacing(10);
    contenu->addWidget(_creerEntete());
    contenu->addWidget(_liste, 1);
    contenu->addWidget(_aucune, 1);
    // setDonnees ends in setFiltre, which uses _filtres, so _creerEntete must have run first. The
    // empty load sets counters to 0 and shows "Aucune tâche".
    setDonnees({}, {});
}

TachesTab::~TachesTab() = default;

QWidget *TachesTab::_creerEntete()
{
    auto *entete = new QWidget(this);
    auto *colonne = new QVBoxLayout(entete);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);
    auto *compteurs = new QHBoxLayout;
    compteurs->setSpacing(8);
    // Counters go into _compteurs in statuts() order, and _majCompteurs pairs index i of both
    // lists.
    for (const StatutTache &s : TacheCardDelegate::statuts()) {
        auto *compteur = new CompteurStatut(s, entete);
        _compteurs.append(compteur);
        compteurs->addWidget(compteur);
    }
    compteurs->addStretch(1);
    auto *rangee = new QWidget(entete);
    rangee->setLayout(compteurs);
    compteurs->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(new ScrollingRow(rangee, u"Tâches par état"_s, entete));

    _filtres = new FilterChips(segmentsTaches(), entete);
    _filtres->setObjectName(u"filtresTaches"_s);
    // A chosen chip calls setFiltre, which sets the chips' current item back to the same code.
    connect(_filtres, &FilterChips::chosen, this, &TachesTab::setFiltre);
    colonne->addWidget(new ScrollingRow(_filtres, u"Filtres par état"_s, entete));
    return entete;
}

QList<TacheNettoyage> TachesTab::prioritairesDabord(QList<TacheNettoyage> taches)
{
    // stable_partition keeps the received order within each group: [A, B*, C, D*] becomes [B*, D*,
    // A, C].
    std::stable_partition(taches.begin(), taches.end(),
                          [](const TacheNettoyage &t) { return t.prioritaire; });
    return taches;
}

void TachesTab::setDonnees(const QList<TacheNettoyage> &taches, const QList<Agent> &agents)
{
    _agents = agents;
    // With no agent the delegate is told so, and ouvrirMenuAgents returns nullptr.
    _delegue->setSansAgent(agents.isEmpty());
    _modele->setRecords(prioritairesDabord(taches));
    _majCompteurs();
    // Reapplies the current filter to the new rows and updates which of list and empty label
    // shows.
    setFiltre(_filtre);
}

void TachesTab::setFiltre(const QString &code)
{
    _filtre = code;
    _filtres->setCurrent(code);
    _proxy->refilter();
    const bool vide = _proxy->rowCount() == 0;
    _aucune->setVisible(vide);
    _liste->setVisible(!vide);
}

QList<TacheNettoyage> TachesTab::tachesAffichees() const
{
    return visibleRecords(*_modele, *_proxy);
}

void TachesTab::_majCompteurs()
{
    // The counts cover every row, whatever the filter.
    const QList<StatutTache> statuts = TacheCardDelegate::statuts();
    for (int i = 0; i < statuts.size(); ++i) {
        const QString code = statuts[i].code;
        // Raw codes are compared, so a row whose status is outside statuts() adds to no counter,
        // though its card looks like "a_faire".
        const auto n = std::count_if(_modele->records().cbegin(), _modele->records().cend(),
                                     [&code](const TacheNettoyage &t) { return t.tacheStatut == code; });
        // Every entry of _compteurs was made as a CompteurStatut in _creerEntete.
        static_cast<CompteurStatut *>(_compteurs[i])->setCount(int(n));
    }
}

QMenu *TachesTab::ouvrirMenuAgents(const TacheNettoyage &tache, const QPoint &position)
{
    if (_agents.isEmpty())
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setObjectName(u"menuAgents"_s);
    // The menu deletes itself when closed, so the returned pointer holds only while it is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(u"Assigner un agent"_s);
    for (const Agent &agent : std::as_const(_agents)) {
        QAction *action = menu->addAction(
            MaterialIcons::icon(MaterialIcons::person, AppTheme::current().text), agent.nomComplet());
        // The row is captured by value as it was when the menu opened; only the agent's id is
        // kept.
        connect(action, &QAction::triggered, this, [this, tache, agentId = agent.id] {
            // Looked up again by id: the list may have been reloaded while the menu was open.
            for (const Agent &a : std::as_const(_agents))
                if (a.id == agentId)
                    Q_EMIT assignerTache(tache.tacheId, a.id, a.nomComplet(), tache.id);
        });
    }
    // popup() returns at once; the chosen action fires later.
    menu->popup(position);
    return menu;
}
