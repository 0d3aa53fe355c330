// One department's cash desk: the takings of its open period, with the system totals per payment mode
// and the closing, and, beside them, the history of its closings.
#include "screens/caisse/arrets/service_arret_tab.h"

#include "base/formatters.h"
#include "screens/caisse/arrets/faire_arret_dialog.h"
#include "screens/caisse/arrets/historique_arret_view.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/modes_paiement.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"
#include "widgets/state_view.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// The payment modes a transaction can carry; an absent or unknown mode reads as cash.
ModePaiement modeDe(const CaisseTransaction &t)
{
    // A mode that is missing or not among these four codes falls back to the first, so a
    // transaction marked "cheque" is drawn, labelled and coloured as cash; the same four codes
    // pick the totals' colours in _afficher.
    static const QStringList codes{u"especes"_s, u"mobile_money"_s, u"carte"_s, u"chambre"_s};
    const bool connu = t.modeReglement && codes.contains(*t.modeReglement);
    return ModesPaiement::mode(connu ? *t.modeReglement : codes.front());
}

// One transaction: the mode's icon and label over the reference, the amount over the time.
class TransactionDelegate : public CardDelegate
{
public:
    explicit TransactionDelegate(const RecordTableModel<CaisseTransaction> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    // Every card is 40 px high whatever the width: the 24 px icon drawn 8 px down leaves 8 px
    // under it (8 + 24 + 8 = 40).
    int cardHeight(const QModelIndex &, int) const override { return 40; }

    // Border and fill are both tints of the mode's colour (0.3 and 0.05), so each card carries its
    // payment mode's colour.
    QColor borderColor(const QModelIndex &index) const override
    {
        return AppTheme::tint(couleur(index), 0.3);
    }
    QColor fillColor(const QModelIndex &index) const override { return AppTheme::tint(couleur(index), 0.05); }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        // Records are looked up through the model at paint time, so a new setRecords shows without
        // a new delegate.
        const CaisseTransaction &t = _model.record(index);
        const ModePaiement mode = modeDe(t);
        const QColor c = couleur(index);
        p->drawPixmap(r.left(), r.top() + 8,
                      MaterialIcons::pixmap(mode.icone, c, 24, p->device()->devicePixelRatioF()));
        QFont f = p->font();
        QFont semi = f;
        semi.setWeight(QFont::DemiBold);
        const QFont small = AppTheme::font(AppTheme::TextStyle::Small);
        QFont bold = f;
        bold.setBold(true);
        const int right = 150;
        // The text column starts 36 px in (24 px icon plus a 12 px gap) and leaves 150 px at the
        // right for the figures; on a 400 px card it is 400 - 36 - 150 = 214 px wide.
        const QRect texte(r.left() + 36, r.top(), r.width() - 36 - right, r.height());
        // Each column is split in halves: on a 40 px card, adjusted(0, 0, 0, -20) keeps the top 20
        // px for the label, and adjusted(0, 20, 0, 0) the bottom 20 px for the reference.
        drawText(p, texte.adjusted(0, 0, 0, -r.height() / 2), mode.label, semi, theme.text);
        drawText(p, texte.adjusted(0, r.height() / 2, 0, 0), t.reference, small, theme.mutedText);
        const QRect droite(r.right() - right, r.top(), right, r.height());
        // The amount is drawn in bold in the mode's colour, over the time in muted small text.
        drawText(p, droite.adjusted(0, 0, 0, -r.height() / 2), Formatters::montant(t.montant), bold, c,
                 Qt::AlignRight | Qt::AlignVCenter);
        drawText(p, droite.adjusted(0, r.height() / 2, 0, 0), Formatters::heure(t.createdAt), small,
                 theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    QColor couleur(const QModelIndex &index) const
    {
        // Derived from modeDe, so an unknown mode takes cash's colour, as it takes cash's icon and
        // label.
        return AppTheme::paymentModeColor(modeDe(_model.record(index)).code);
    }

    const RecordTableModel<CaisseTransaction> &_model;
};

QFrame *separateur(QWidget *parent)
{
    return AppTheme::divider(Qt::Horizontal, parent);
}
} // namespace

ServiceArretTab::ServiceArretTab(AuthService &auth, QString service, char16_t icone, QColor couleur,
                                 QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _caisse(auth)
    , _service(std::move(service))
    , _icone(icone)
    , _couleur(couleur)
    , _inner(new QTabBar(this))
    , _vues(new QStackedWidget(this))
    , _page(new TabPage(this))
    , _transactions(new RecordTableModel<CaisseTransaction>(
          {{u"Transaction"_s,
            [](const CaisseTransaction &t) {
                // The model's single column joins the mode label, amount, time and reference with
                // commas; the card itself is painted by TransactionDelegate, not from this text.
                return u"%1, %2, %3, %4"_s.arg(modeDe(t).label, Formatters::montant(t.montant),
                                               Formatters::heure(t.createdAt), t.reference);
            }}},
          this))
{
    // One name per department, e.g. "serviceArretTab_bar" for the service "bar".
    setObjectName(u"serviceArretTab_"_s + _service);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    _inner->setObjectName(u"innerTabs"_s);
    _inner->setExpanding(true);
    _inner->setDrawBase(false);
    // Tab 0 is "En cours" and tab 1 "Historique"; _vues gets its pages in the same order, because
    // currentChanged passes the tab index straight to setCurrentIndex.
    _inner->addTab(MaterialIcons::icon(MaterialIcons::schedule, _couleur), u"En cours"_s);
    _inner->addTab(MaterialIcons::icon(MaterialIcons::history, _couleur), u"Historique"_s);
    _inner->setAccessibleName(u"Vues de la caisse"_s);
    AppTheme::setAccent(_inner, _couleur);
    colonne->addWidget(_inner);
    colonne->addWidget(separateur(this));
    colonne->addWidget(_vues, 1);

    _vues->addWidget(_creerEnCours());
    // The history is made, and read, each time it is shown, and thrown away when the user goes back to
    // "En cours": it never shows closings as they stood at an earlier visit.
    _historique = new LazyPage(
        [this] {
            // The count is read here at each build, so a history made after a closing starts from
            // the current _compteurArrets.
            auto *vue = new HistoriqueArretView(_auth, _service, _couleur);
            vue->setCompteurArrets(_compteurArrets);
            return vue;
        },
        LazyPage::WhenHidden::Discard, _vues);
    _vues->addWidget(_historique);
    connect(_inner, &QTabBar::currentChanged, _vues, &QStackedWidget::setCurrentIndex);
    // The history read settles a closing left unknown: found there, it emptied the period on screen, which
    // is read again when the desk comes back to it.
    connect(_inner, &QTabBar::currentChanged, this, [this](int vue) {
        // Read on every switch, in both directions: whether this department's closing is still
        // pending under its write key.
        const bool enSuspens = Api::WriteOnce::pending(_caisse.cleArret(_service));
        // The period is read again, silently, only when returning to "En cours" after a closing
        // that was pending at the last switch and no longer is: pending when "Historique" opens,
        // settled by its read, then back to tab 0, reloads.
        if (vue == 0 && _arretEnSuspens && !enSuspens)
            _charger(true);
        _arretEnSuspens = enSuspens;
    });

    // The page calls this with silent set as it needs; the first load below is not silent.
    _page->setLoader([this](bool silent) { _charger(silent); });
    _charger();
}

ServiceArretTab::~ServiceArretTab() = default;

QString ServiceArretTab::textePeriode(const std::optional<QDateTime> &depuis)
{
    if (!depuis || !depuis->isValid() || depuis->date().year() < 2010)
        return u"Début de période non défini"_s;
    return u"Depuis le "_s + Formatters::dateNum(*depuis) + u" à "_s + Formatters::heure(*depuis);
}

QWidget *ServiceArretTab::_creerEnCours()
{
    auto *contenu = new QWidget;
    QVBoxLayout *colonne = PageFrame::column(contenu);
    colonne->addWidget(_creerEntete());
    colonne->addWidget(separateur(contenu));
    colonne->addWidget(_creerTotaux());
    colonne->addWidget(separateur(contenu));

    // Index 0 is the transaction list and index 1 the empty state; _afficher picks between them.
    _corps = new QStackedWidget(contenu);
    _liste = new CardListView(_corps);
    _liste->setObjectName(u"transactions"_s);
    _liste->setAccessibleName(u"Transactions de la période"_s);
    _liste->setModel(_transactions);
    _liste->viewport()->setAutoFillBackground(false);
    _liste->setItemDelegate(new TransactionDelegate(*_transactions, _liste));
    auto *vide = new StateView(_corps);
    vide->setEmptyState(_icone, u"Aucune transaction depuis le dernier arrêt"_s);
    vide->emptyLabel()->setObjectName(u"aucuneTransaction"_s);
    // This view only ever shows its empty state, so it is set once here.
    vide->showEmpty();
    _corps->addWidget(_liste);
    _corps->addWidget(vide);
    colonne->addWidget(_corps, 1);

    // The whole "En cours" content goes inside _page, which runs its loads; _page is what becomes
    // _vues' page 0.
    _page->setContent(contenu);
    return _page;
}

QWidget *ServiceArretTab::_creerEntete()
{
    auto *entete = new QWidget;
    auto *rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(4, 8, 4, 8);
    auto *icone = new QLabel(entete);
    icone->setPixmap(MaterialIcons::badge(_icone, _couleur, AppTheme::tint(_couleur, 0.12), 44, 26, 12,
                                          devicePixelRatioF()));
    rangee->addWidget(icone);
    auto *textes = new QVBoxLayout;
    _periodeTexte = new QLabel(entete);
    _periodeTexte->setObjectName(u"periodeTexte"_s);
    AppTheme::setTextStyle(_periodeTexte, AppTheme::TextStyle::TitleMedium);
    _nbTransactions = new QLabel(entete);
    _nbTransactions->setObjectName(u"nbTransactions"_s);
    AppTheme::setTextStyle(_nbTransactions, AppTheme::TextStyle::BodyMedium);
    textes->addWidget(_periodeTexte);
    textes->addWidget(_nbTransactions);
    rangee->addLayout(textes, 1);
    _faireArret =
        AppTheme::filledButton(MaterialIcons::lock, u"Faire l'arrêt"_s, u"faireArret"_s, entete, _couleur);
    connect(_faireArret, &QPushButton::clicked, this, &ServiceArretTab::_faireLArret);
    rangee->addWidget(_faireArret);
    return entete;
}

QWidget *ServiceArretTab::_creerTotaux()
{
    auto *rangee = new QWidget;
    auto *layout = new QHBoxLayout(rangee);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(24);
    // The order here is the order _afficher fills _totaux by index (cash, mobile, card, room,
    // total), so labels and values must stay aligned.
    for (const QString &label : {u"Espèces"_s, u"Mobile"_s, u"Carte"_s, u"Chambre"_s, u"TOTAL"_s}) {
        auto *figure = new KpiFigure(label, rangee);
        // Names such as "total_Espèces" or "total_TOTAL", taken from the label as it stands.
        figure->setObjectName(u"total_"_s + label);
        _totaux.append(figure);
        layout->addWidget(figure);
    }
    layout->addStretch(1);
    return new ScrollingRow(rangee, u"Totaux par mode de paiement"_s);
}

void ServiceArretTab::_charger(bool silent)
{
    // The result replaces _periode even when empty, and the callback returns whether a period came
    // back, which the page receives as the load's outcome.
    _page->load<std::optional<CaisseArretData>>([this] { return _caisse.getCaisseArret(_service); },
                                                [this](std::optional<CaisseArretData> periode) {
                                                    _periode = std::move(periode);
                                                    if (_periode)
                                                        _afficher(*_periode);
                                                    return _periode.has_value();
                                                },
                                                silent);
}

void ServiceArretTab::_afficher(const CaisseArretData &periode)
{
    _periodeTexte->setText(textePeriode(periode.depuis));
    _nbTransactions->setText(QString::number(periode.nbTransactions) + u" transaction(s)"_s);
    // A period with no transactions cannot be closed: at 0 the button is disabled.
    _faireArret->setEnabled(periode.nbTransactions != 0);
    // The room transfers pair with the "chambre" colour at index 3, under "Chambre"; the total
    // takes the department's own colour.
    const std::array<std::pair<double, QColor>, 5> valeurs{{
        {periode.sysEspeces, AppTheme::paymentModeColor(u"especes")},
        {periode.sysMobile, AppTheme::paymentModeColor(u"mobile_money")},
        {periode.sysCarte, AppTheme::paymentModeColor(u"carte")},
        {periode.sysTransfert, AppTheme::paymentModeColor(u"chambre")},
        {periode.sysTotal(), _couleur},
    }};
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        _totaux[int(i)]->setValue(Formatters::montant(valeurs[i].first), valeurs[i].second, i == 4);
    _transactions->setRecords(periode.transactions);
    // An empty period shows the empty state (index 1) rather than an empty list.
    _corps->setCurrentIndex(periode.transactions.isEmpty() ? 1 : 0);
}

void ServiceArretTab::_faireLArret()
{
    // No period is known (nothing loaded, or an empty reply), so there is nothing to close.
    if (!_periode)
        return;
    // Deleted on close; a closing recorded here goes to _arretEnregistre, an earlier one found
    // recorded goes straight to _arretsRelus, with no message.
    auto *dialog = new FaireArretDialog(_couleur, _caisse, _service, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FaireArretDialog::arretEnregistre, this, &ServiceArretTab::_arretEnregistre);
    connect(dialog, &FaireArretDialog::arretAnterieurEnregistre, this, &ServiceArretTab::_arretsRelus);
    dialog->open();
}

void ServiceArretTab::_arretEnregistre()
{
    // Cleared before _arretsRelus so that its _charger runs with silent false: has_value() is then
    // false.
    _periode.reset();
    _arretsRelus();
    MessageBar::show(this, u"Arrêt de caisse enregistré ✓"_s, _couleur);
}

// A closing was recorded (this desk's, or an earlier attempt found since): the period and the history are
// read again.
void ServiceArretTab::_arretsRelus()
{
    // One increment per recorded closing; a live history view gets it now, and if the page holds
    // none the count still reaches the next one made through the factory.
    ++_compteurArrets;
    if (auto *vue = qobject_cast<HistoriqueArretView *>(_historique->widget()))
        vue->setCompteurArrets(_compteurArrets);
    // Silent while old figures are shown, so they stay up during the read; not silent after
    // _arretEnregistre has cleared the period.
    _charger(_periode.has_value());
}
