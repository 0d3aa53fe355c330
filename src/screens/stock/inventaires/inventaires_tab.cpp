// The store room's inventories.
#include "screens/stock/inventaires/inventaires_tab.h"

#include "base/formatters.h"
#include "documents/inventaire_pdf.h"
#include "screens/stock/inventaires/inventaire_card_delegate.h"
#include "screens/stock/inventaires/inventaire_detail.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_frame.h"
#include "widgets/pdf_preview.h"
#include "widgets/record_table_model.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The model's only column: one sentence per inventory, built from the same etat and avancement
// texts as the card. The cards themselves are painted by InventaireCardDelegate.
QList<RecordTableModel<StockInventaire>::Column> colonnesInventaires()
{
    return {{u"Inventaire"_s, [](const StockInventaire &i) {
                 return u"Inventaire du %1, %2, %3"_s.arg(Formatters::dateHeureTexte(i.dateDebut),
                                                          InventaireCardDelegate::etat(i).toLower(),
                                                          InventaireCardDelegate::avancement(i));
             }}};
}

} // namespace

InventairesTab::InventairesTab(QWidget *parent)
    : QWidget(parent)
    , _modele(new RecordTableModel<StockInventaire>(colonnesInventaires(), this))
    , _pile(new QStackedWidget)
    , _liste(new CardListView)
{
    setObjectName(u"inventairesTab"_s);
    // The delegate reads records through _modele by reference, and the click handler below maps
    // each button id to a signal or an action.
    auto *delegue = new InventaireCardDelegate(*_modele, _liste);
    _liste->setObjectName(u"listeInventaires"_s);
    _liste->setAccessibleName(u"Inventaires"_s);
    _liste->setModel(_modele);
    _liste->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &bouton) {
                const StockInventaire &i = _modele->record(index);
                if (bouton == InventaireCardDelegate::boutonSaisir)
                    Q_EMIT saisir(i);
                else if (bouton == InventaireCardDelegate::boutonAnnuler)
                    Q_EMIT annuler(i);
                // Nothing to close while no line is counted.
                else if (bouton == InventaireCardDelegate::boutonCloturer && i.nbLignesSaisies() > 0)
                    Q_EMIT cloturer(i);
                else if (bouton == InventaireCardDelegate::boutonDetail)
                    InventaireDetail::ouvrir(this, i);
                else if (bouton == InventaireCardDelegate::boutonPdf)
                    exporterPdf(i);
            });

    auto *creer = AppTheme::filledButton(MaterialIcons::add, u"Créer un inventaire"_s, u"creerInventaire"_s);
    connect(creer, &QPushButton::clicked, this, &InventairesTab::creer);
    // The empty state sits at index 1 of the pile and offers its own create button; _majOutils
    // switches to it when there are no inventories.
    auto *vide = new StateView;
    vide->setEmptyState(MaterialIcons::checklist, u"Aucun inventaire"_s, creer);
    vide->emptyLabel()->setObjectName(u"aucunInventaire"_s);
    vide->showEmpty();
    _pile->addWidget(_liste);
    _pile->addWidget(vide);

    _nombre = new QLabel(this);
    _nombre->setObjectName(u"nombreInventaires"_s);
    AppTheme::setTextStyle(_nombre, AppTheme::TextStyle::Strong);
    // The "in progress" badge and the "Nouvel inventaire" button share the toolbar's right side;
    // _majOutils shows exactly one of them.
    _enCours = new QWidget(this);
    _enCours->setObjectName(u"inventaireEnCours"_s);
    auto *enCoursLigne = new QHBoxLayout(_enCours);
    enCoursLigne->setContentsMargins(10, 4, 10, 4);
    enCoursLigne->setSpacing(6);
    enCoursLigne->addWidget(new IconLabel(MaterialIcons::hourglassEmpty, AppTheme::pending(), 16, _enCours));
    auto *enCoursTexte = new QLabel(u"Inventaire en cours"_s, _enCours);
    AppTheme::setTextStyle(enCoursTexte, AppTheme::TextStyle::Label);
    AppTheme::setInk(enCoursTexte, AppTheme::pending());
    enCoursLigne->addWidget(enCoursTexte);
    AppTheme::setTint(_enCours, AppTheme::pending(), 0.12);
    _nouvel = AppTheme::filledButton(MaterialIcons::add, u"Nouvel inventaire"_s, u"nouvelInventaire"_s);
    connect(_nouvel, &QPushButton::clicked, this, &InventairesTab::creer);
    auto *outils = new QHBoxLayout;
    outils->addWidget(_nombre);
    outils->addStretch(1);
    outils->addWidget(_enCours);
    outils->addWidget(_nouvel);

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->addLayout(outils);
    contenu->addWidget(_pile, 1);
    // Called once here so the count, the badge and the pile already match the empty model before
    // any data arrives.
    _majOutils();
}

InventairesTab::~InventairesTab() = default;

void InventairesTab::setInventaires(QList<StockInventaire> inventaires)
{
    // The records are replaced inside StockChamps::garderPlace on the list; the toolbar is then
    // recomputed from the new records.
    StockChamps::garderPlace(_liste, [&] { _modele->setRecords(std::move(inventaires)); });
    _majOutils();
}

const QList<StockInventaire> &InventairesTab::inventaires() const
{
    return _modele->records();
}

// Only scrolls the list back to the top; the records stay.
void InventairesTab::reinitialiser()
{
    _liste->scrollToTop();
}

void InventairesTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button's label depends on the width, so each resize recomputes the toolbar.
    _majOutils();
}

void InventairesTab::_majOutils()
{
    const QList<StockInventaire> &tous = inventaires();
    const int n = int(tous.size());
    // A plural "s" is added from two upward: 0 gives "0 inventaire", 1 gives "1 inventaire" and 3
    // gives "3 inventaires".
    _nombre->setText(QString::number(n) + u" inventaire"_s + (n >= 2 ? u"s"_s : QString()));
    // If any inventory is open, the badge replaces the create button.
    const bool ouvert =
        std::any_of(tous.cbegin(), tous.cend(), [](const StockInventaire &i) { return i.estEnCours(); });
    _enCours->setVisible(ouvert);
    _nouvel->setVisible(!ouvert);
    // Below largeurOutils the button keeps only its icon.
    _nouvel->setText(width() >= largeurOutils ? u"Nouvel inventaire"_s : QString());
    _pile->setCurrentIndex(n > 0 ? 0 : 1);
}

void InventairesTab::exporterPdf(const StockInventaire &inventaire)
{
    // The PDF is first generated here. An exception, like an empty result, leaves octets empty and
    // shows the error message, and no preview opens.
    QByteArray octets;
    try {
        octets = InventairePdf::generer(inventaire);
    } catch (const std::exception &) {
    }
    if (octets.isEmpty()) {
        MessageBar::show(this, u"Erreur lors de la génération du PDF"_s, MessageBar::Failure);
        return;
    }
    // The builder captures a copy of the inventory and generates the PDF again when the preview
    // asks for it, so it does not depend on the caller's reference.
    PdfBuilder constructeur = [inventaire]() -> QCoro::Task<QByteArray> {
        co_return InventairePdf::generer(inventaire);
    };
    Async::run(this, ouvrirApercuPdf(this, std::move(constructeur), InventairePdf::nomFichier(inventaire),
                                     u"Rapport d'inventaire #%1"_s.arg(inventaire.id)));
}
