// Step 2 of the booking wizard: the free rooms.
#include "screens/hebergements/nouvelle_reservation/etape_chambre.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// The accommodation department's colour is used for the chosen card's outline, the room-number
// square, the rate and the check mark.
QColor navyChambre()
{
    return AppTheme::departmentColor(u"hebergement");
}

// One free room: its number, type, floor and capacity, the nightly rate and the stay's total; the
// chosen one outlined in navy with a check mark.
class ChambreDelegate : public CardDelegate
{
public:
    // The delegate reads the choice and the night count through callbacks on each paint, so it
    // always draws EtapeChambre's current state without holding copies of it.
    ChambreDelegate(const RecordTableModel<Chambre> &model, std::function<bool(const Chambre &)> choisie,
                    std::function<int()> nuits, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
        , _choisie(std::move(choisie))
        , _nuits(std::move(nuits))
    {}

    // Every card is a fixed 56 px tall. The 44 px number square is centred in it.
    int cardHeight(const QModelIndex &, int) const override { return 56; }

    QColor borderColor(const QModelIndex &index) const override
    {
        return choisie(index) ? navyChambre() : CardDelegate::borderColor(index);
    }
    QColor fillColor(const QModelIndex &index) const override
    {
        return choisie(index) ? AppTheme::tint(navyChambre(), 0.06) : CardDelegate::fillColor(index);
    }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const QColor navy = navyChambre();
        const Chambre &c = _model.record(index);
        const int nuits = _nuits();
        QFont gras = p->font();
        gras.setBold(true);
        const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);
        const QRect carre(r.left(), r.center().y() - 22, 44, 44);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(navy, 0.1));
        p->drawRoundedRect(carre, 8, 8);
        p->restore();
        drawText(p, carre, c.numero, gras, navy, Qt::AlignCenter);
        const int droite = 150;
        const int x = carre.right() + 12;
        // The right column is 150 px wide, and the text area gets what is left. Example: with
        // r.left() = 0 and r.right() = 599, the square ends at 43, so x = 55 and largeur = 599 −
        // 55 − 150 = 394. When the card is chosen, 28 px is kept free for the check mark, giving
        // 366.
        const int largeur = r.right() - x - droite - (choisie(index) ? 28 : 0);
        drawText(p, QRect(x, r.top() + 4, largeur, 20),
                 u"Ch. %1 – %2"_s.arg(c.numero, Chambre::typeCourt(c.type)), gras, theme.text);
        drawText(p, QRect(x, r.top() + 26, largeur, 18),
                 u"Ét. %1 · %2 pers. max"_s.arg(c.etage).arg(c.capacite), petit, theme.mutedText);
        // The column starts where the text ends, so on a chosen card it moves 28 px left, clear of
        // the check mark.
        const QRect colonne(x + largeur, r.top(), droite, r.height());
        drawText(p, QRect(colonne.left(), colonne.top(), droite, 18),
                 Formatters::montant(c.tarifBase.value_or(0.0)), gras, navy,
                 Qt::AlignRight | Qt::AlignVCenter);
        drawText(p, QRect(colonne.left(), colonne.top() + 18, droite, 14), u"/ nuit"_s, petit,
                 theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
        // The total shows only once a positive night count is known. For example, 25000 a night ×
        // 3 nights gives "Total : " and 75000. A room with no rate counts as 0.
        if (nuits > 0)
            drawText(p, QRect(colonne.left(), colonne.top() + 32, droite, 16),
                     u"Total : "_s + Formatters::montant(c.tarifBase.value_or(0.0) * nuits), petit,
                     AppTheme::positive(), Qt::AlignRight | Qt::AlignVCenter);
        if (choisie(index))
            p->drawPixmap(r.right() - 22, r.center().y() - 11,
                          MaterialIcons::pixmap(MaterialIcons::checkCircle, navy, 22,
                                                p->device()->devicePixelRatioF()));
    }

    // One transparent button covers the whole card, so a click anywhere on it reports "choisir".
    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        return {Button{u"choisir"_s, QString(), QColor(Qt::transparent), rect}};
    }

private:
    bool choisie(const QModelIndex &index) const { return _choisie(_model.record(index)); }

    const RecordTableModel<Chambre> &_model;
    std::function<bool(const Chambre &)> _choisie;
    std::function<int()> _nuits;
};
} // namespace

EtapeChambre::EtapeChambre(QWidget *parent)
    : QWidget(parent)
    , _compte(new QLabel(this))
    , _etats(new StateView(this))
    , _modele(new RecordTableModel<Chambre>({{u"Chambre"_s,
                                              [](const Chambre &c) {
                                                  // The model's single column text sums up the room as
                                                  // number, short type and nightly rate.
                                                  return u"Chambre %1, %2, %3"_s.arg(
                                                      c.numero, Chambre::typeCourt(c.type),
                                                      Formatters::montant(c.tarifBase.value_or(0.0)));
                                              }}},
                                            this))
    , _liste(new CardListView(this))
{
    auto *colonne = new QVBoxLayout(this);
    auto *titre = new QLabel(u"Chambres disponibles"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleMedium);
    colonne->addWidget(titre);
    _compte->setObjectName(u"chambresCompte"_s);
    AppTheme::setTextStyle(_compte, AppTheme::TextStyle::Caption);
    colonne->addWidget(_compte);

    _etats->setObjectName(u"chambresEtat"_s);
    _etats->setEmptyState(MaterialIcons::hotel, u"Aucune chambre disponible pour ces dates"_s);
    _etats->emptyLabel()->setObjectName(u"chambresVide"_s);
    _etats->setFailureTitle(u"Impossible de lire les chambres disponibles"_s);
    connect(_etats, &StateView::retryRequested, this, &EtapeChambre::reessayer);
    colonne->addWidget(_etats, 1);

    _liste->setObjectName(u"chambresListe"_s);
    _liste->setAccessibleName(u"Chambres disponibles"_s);
    _liste->setModel(_modele);
    _liste->viewport()->setAutoFillBackground(false);
    _liste->setMinimumHeight(240);
    // The choice is matched by room id, not by object. A reloaded list therefore still outlines
    // the same room.
    auto *delegue = new ChambreDelegate(
        *_modele, [this](const Chambre &c) { return _choisie && _choisie->id == c.id; },
        [this] { return _nbNuits; }, _liste);
    _liste->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &) { choisir(_modele->record(index)); });
    colonne->addWidget(_liste, 1);
    // Starts with no rooms and not loading, which rafraichir treats as waiting and shows as
    // loading.
    oublier();
}

EtapeChambre::~EtapeChambre() = default;

void EtapeChambre::oublier()
{
    _chambres.reset();
    _choisie.reset();
    _chargement = false;
    _erreur.reset();
    rafraichir();
}

// Keeps the previous rooms and choice. Clearing the error matters: while loading, a stale error
// would otherwise stay on screen.
void EtapeChambre::charger()
{
    _chargement = true;
    _erreur.reset();
    rafraichir();
}

void EtapeChambre::setChambres(const QList<Chambre> &chambres, int nbNuits)
{
    _chambres = chambres;
    _nbNuits = nbNuits;
    _chargement = false;
    _erreur.reset();
    // For example, four rooms for three nights reads "4 chambre(s) disponible(s) pour 3 nuit(s)".
    _compte->setText(u"%1 chambre(s) disponible(s) pour %2 nuit(s)"_s.arg(chambres.size()).arg(nbNuits));
    _modele->setRecords(chambres);
    rafraichir();
}

void EtapeChambre::echec(const QString &erreur)
{
    _chambres.reset();
    _choisie.reset();
    // Empties the model too, so a list from earlier dates is never drawn under the failure.
    _modele->setRecords({});
    _chargement = false;
    _erreur = erreur;
    rafraichir();
}

void EtapeChambre::choisir(const Chambre &chambre)
{
    _choisie = chambre;
    // The outline depends on _choisie read through the delegate callback, not on the model, so
    // only a repaint shows the new choice.
    _liste->viewport()->update();
    Q_EMIT chambreChoisie();
}

void EtapeChambre::rafraichir()
{
    // Precedence runs failure, then waiting, then empty, then the list. An error counts only when
    // not loading, so charger() after a failure shows loading. Waiting also covers "never loaded".
    // Dereferencing _chambres below is guarded: not waiting and not failed implies a list is
    // present.
    const bool echoue = !_chargement && _erreur.has_value();
    const bool attente = !echoue && (_chargement || !_chambres.has_value());
    const bool vide = !attente && !echoue && _chambres->isEmpty();
    _compte->setVisible(!attente && !echoue);
    // In the list case showEmpty still runs, but the state view is hidden, so only the list is
    // seen.
    _etats->setVisible(attente || vide || echoue);
    if (echoue)
        _etats->showFailure(*_erreur);
    else if (attente)
        _etats->showLoading();
    else
        _etats->showEmpty();
    _liste->setVisible(!attente && !vide && !echoue);
    _liste->viewport()->update();
}
