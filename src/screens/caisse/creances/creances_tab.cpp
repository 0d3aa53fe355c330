// The receivables of the cash desk.
#include "screens/caisse/creances/creances_tab.h"

#include "base/formatters.h"
#include "screens/caisse/creances/creance_card_delegate.h"
#include "screens/caisse/creances/regler_dialog.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/tab_page.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
QList<FilterChips::Chip> filtresStatut()
{
    return {
        {QString(), u"Toutes"_s, AppTheme::current().primary},
        {u"en_attente"_s, u"En attente"_s, CreanceCardDelegate::couleurStatut(u"en_attente"_s)},
        {u"partiel"_s, u"Partiel"_s, CreanceCardDelegate::couleurStatut(u"partiel"_s)},
        {u"solde"_s, u"Soldées"_s, CreanceCardDelegate::couleurStatut(u"solde"_s)},
    };
}

// What a screen reader says of a card: the client, the status and what is left.
QList<RecordTableModel<Creance>::Column> colonnes()
{
    return {{u"Créance"_s, [](const Creance &c) {
                 return u"%1, %2, %3, restant %4"_s.arg(c.clientNom, c.serviceLabel(), c.statutLabel(),
                                                        Formatters::montant(c.restant()));
             }}};
}
} // namespace

CreancesTab::CreancesTab(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _service(auth)
    , _peutRegler(peutRegler(auth))
    , _modele(new RecordTableModel<Creance>(colonnes(), this))
    , _page(new TabPage(this))
    , _liste(new CardListView)
{
    setObjectName(u"creancesTab"_s);

    auto *delegue = new CreanceCardDelegate(*_modele, _peutRegler, _liste);
    _liste->setObjectName(u"listeCreances"_s);
    _liste->setAccessibleName(u"Créances"_s);
    _liste->setModel(_modele);
    _liste->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index) { _ouvrirReglement(_modele->record(index)); });

    _page->setContent(_liste);
    _page->setEmptyState(MaterialIcons::accountBalanceWallet, u"Aucune créance"_s);
    _page->setLoader([this](bool silent) { _charger(silent); });
    // A settlement whose reply was lost is settled by the list read again: the desk is told, and the
    // next settlement is planned on the receivable as the list then shows it.
    _page->settlesWritesUnder([this] { return QStringList{_service.prefixeReglements()}; });
    connect(_page, &TabPage::stateChanged, this, [this](TabPage::State state) {
        if (state == TabPage::State::Failed)
            _afficherEntete(false);
    });
    // F5 anywhere in the tab, not only in its list.
    addAction(_page->refreshAction());

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->addWidget(_creerEntete());
    contenu->addWidget(AppTheme::divider(Qt::Horizontal));
    contenu->addWidget(_page, 1);

    _afficherEntete(false);
    _charger();
}

CreancesTab::~CreancesTab() = default;

bool CreancesTab::peutRegler(const AuthService &auth)
{
    return auth.peut(Droit::ReglerCreance);
}

const QList<Creance> &CreancesTab::creances() const
{
    return _modele->records();
}

QWidget *CreancesTab::_creerEntete()
{
    auto *entete = new QWidget(this);
    _totalRestant = new KpiFigure(u"Total restant dû"_s, entete);
    _totalRestant->setObjectName(u"totalRestant"_s);
    _enAttente = new KpiFigure(u"En attente"_s, entete);
    _enAttente->setObjectName(u"enAttente"_s);
    auto *actualiser = new QToolButton(entete);
    actualiser->setObjectName(u"actualiser"_s);
    actualiser->setDefaultAction(_page->refreshAction());
    actualiser->setToolTip(u"Actualiser"_s);
    actualiser->setAccessibleName(u"Actualiser"_s);
    actualiser->setAutoRaise(true);

    _filtres = new FilterChips(filtresStatut(), entete);
    _filtres->setObjectName(u"filtresStatut"_s);
    // Even the chip already chosen loads again.
    connect(_filtres, &FilterChips::chosen, this, [this](const QString &statut) {
        _statut = statut;
        _charger();
    });

    auto *chiffres = new QHBoxLayout;
    chiffres->setSpacing(24);
    chiffres->addWidget(_totalRestant);
    chiffres->addWidget(_enAttente);
    chiffres->addStretch(1);
    chiffres->addWidget(actualiser, 0, Qt::AlignTop);
    auto *colonne = new QVBoxLayout(entete);
    colonne->setContentsMargins(0, 0, 0, 8);
    colonne->setSpacing(12);
    colonne->addLayout(chiffres);
    colonne->addWidget(_filtres);
    return entete;
}

void CreancesTab::_charger(bool silent)
{
    const std::optional<QString> statut = _statut.isEmpty() ? std::nullopt : std::optional(_statut);
    _page->load<QList<Creance>>([this, statut] { return _service.getCreances(statut); },
                                [this](QList<Creance> creances) {
                                    _modele->setRecords(std::move(creances));
                                    _afficherEntete(true);
                                    return _modele->rowCount() > 0;
                                },
                                silent);
}

// The figures over the list as loaded (the server has filtered it already); a dash while no list is
// known, so that a failed read never reads as nothing owed.
void CreancesTab::_afficherEntete(bool charge)
{
    const AppTheme &theme = AppTheme::current();
    if (!charge) {
        _totalRestant->setValue(u"—"_s, theme.mutedText);
        _enAttente->setValue(u"—"_s, theme.mutedText);
        return;
    }
    double restant = 0;
    int enAttente = 0;
    for (const Creance &c : creances()) {
        if (c.statut != u"solde")
            restant += c.restant();
        if (c.statut == u"en_attente")
            ++enAttente;
    }
    _totalRestant->setValue(Formatters::montant(restant),
                            restant > 0 ? AppTheme::negative() : AppTheme::positive());
    _enAttente->setValue(QString::number(enAttente) + u" créance(s)"_s,
                         enAttente >= 1 ? AppTheme::negative() : theme.mutedText);
}

void CreancesTab::_ouvrirReglement(const Creance &creance)
{
    auto *dialog = new ReglerDialog(creance, _service, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ReglerDialog::regle, this, &CreancesTab::_reglementTermine);
    // An earlier settlement found recorded moved the balance: the card shows it under the dialog.
    connect(dialog, &ReglerDialog::anterieurEnregistre, this, [this] { _charger(true); });
    dialog->open();
}

// The list is read again in every case, so that the card shows what the server holds.
void CreancesTab::_reglementTermine(const Api::WriteOutcome &issue)
{
    _charger(true);
    if (issue.done())
        MessageBar::show(this, u"Règlement enregistré"_s, MessageBar::Success);
    else
        MessageBar::show(this, issue.message.isEmpty() ? u"Erreur"_s : issue.message, MessageBar::Failure);
}
