// The counting of an inventory.
#include "screens/stock/inventaires/saisie_inventaire_dialog.h"

#include "screens/stock/inventaires/saisie_inventaire_model.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/confirmation.h"
#include "widgets/filtre_caracteres.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The editor of a count: digits, "." and ","; each keystroke reaches the model, so that the gap follows;
// Return saves the line.
class CompteDelegate : public QStyledItemDelegate
{
public:
    // The model is shared with the dialog, which owns it. The delegate keeps only a pointer to it.
    // _valider receives the row whose editor got Return.
    CompteDelegate(SaisieInventaireModel *modele, std::function<void(int)> valider, QObject *parent)
        : QStyledItemDelegate(parent)
        , _modele(modele)
        , _valider(std::move(valider))
    {}

    // This delegate is installed on ColCompte only, so each editor it makes belongs to a count
    // cell. The row is captured when the editor is made, and both connections use the editor as
    // their context, so they end when the editor is destroyed.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editeur = new QLineEdit(parent);
        editeur->setAccessibleName(u"Qté comptée de "_s + _modele->ligne(index.row()).produitNom);
        editeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editeur->setValidator(new FiltreCaracteres(u"[0-9.,]"_s, editeur));
        const int row = index.row();
        // textEdited fires on the user's typing only, not on the setText in setEditorData, so
        // opening an editor never marks a line as modified.
        connect(editeur, &QLineEdit::textEdited, editeur,
                [this, row](const QString &texte) { _modele->setTexte(row, texte); });
        connect(editeur, &QLineEdit::returnPressed, editeur, [this, row] { _valider(row); });
        return editeur;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The editor is loaded from the raw typed text rather than the parsed quantity, so an
        // unreadable text comes back exactly as it was typed.
        static_cast<QLineEdit *>(editor)->setText(_modele->texte(index.row()));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // On commit the text has usually reached the model already through textEdited. setTexte
        // then returns early on the same text, and nothing changes.
        _modele->setTexte(index.row(), static_cast<QLineEdit *>(editor)->text());
    }

private:
    SaisieInventaireModel *_modele;
    std::function<void(int)> _valider;
};

// The dialog's starting size in pixels. The layout and the stretching product column take it from
// there.
constexpr int saisieLargeur = 760;
constexpr int saisieHauteur = 620;

} // namespace

// _enregistrer is called once per line saved. The model copies the inventory's lines and is
// parented to the dialog.
SaisieInventaireDialog::SaisieInventaireDialog(const StockInventaire &inventaire, Action enregistrer,
                                               QWidget *parent)
    : QDialog(parent)
    , _enregistrer(std::move(enregistrer))
    , _modele(new SaisieInventaireModel(inventaire, this))
    , _table(new QTableView(this))
{
    setObjectName(u"saisieInventaireDialog"_s);
    setWindowTitle(u"Saisie inventaire"_s);
    setModal(true);

    auto *titre = new QLabel(u"Saisie inventaire"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleLarge);
    auto *fermerEnHaut = new QToolButton(this);
    fermerEnHaut->setObjectName(u"fermerSaisie"_s);
    fermerEnHaut->setIcon(MaterialIcons::icon(MaterialIcons::close, &AppTheme::text));
    fermerEnHaut->setAccessibleName(u"Fermer"_s);
    fermerEnHaut->setToolTip(u"Fermer"_s);
    fermerEnHaut->setAutoRaise(true);
    connect(fermerEnHaut, &QToolButton::clicked, this, &SaisieInventaireDialog::reject);
    auto *entete = new QHBoxLayout;
    entete->addWidget(titre, 1);
    entete->addWidget(fermerEnHaut);

    _table->setObjectName(u"lignesInventaire"_s);
    _table->setAccessibleName(u"Lignes de l'inventaire"_s);
    _table->setModel(_modele);
    _table->setItemDelegateForColumn(SaisieInventaireModel::ColCompte,
                                     new CompteDelegate(
                                         _modele, [this](int row) { _enregistrerEtSuivre(row); }, _table));
    // With CurrentChanged, moving onto a count cell opens its editor at once. Only ColCompte is
    // editable (see the model's flags), so the other cells never open one.
    _table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    _table->setSelectionBehavior(QAbstractItemView::SelectItems);
    _table->setSelectionMode(QAbstractItemView::SingleSelection);
    _table->verticalHeader()->hide();
    // Every row as high as the others: thousands of lines lay out at once.
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font's line height plus 14 px of padding, fixed for every row.
    _table->verticalHeader()->setDefaultSectionSize(_table->fontMetrics().height() + 14);
    QHeaderView *colonnes = _table->horizontalHeader();
    colonnes->setSectionResizeMode(SaisieInventaireModel::ColProduit, QHeaderView::Stretch);
    colonnes->setSectionResizeMode(SaisieInventaireModel::ColSysteme, QHeaderView::Fixed);
    colonnes->setSectionResizeMode(SaisieInventaireModel::ColCompte, QHeaderView::Fixed);
    colonnes->setSectionResizeMode(SaisieInventaireModel::ColEtat, QHeaderView::Fixed);
    colonnes->setSectionResizeMode(SaisieInventaireModel::ColEcart, QHeaderView::Fixed);
    // These columns keep fixed widths. ColProduit stretches over whatever width is left.
    _table->setColumnWidth(SaisieInventaireModel::ColSysteme, 130);
    _table->setColumnWidth(SaisieInventaireModel::ColCompte, 120);
    _table->setColumnWidth(SaisieInventaireModel::ColEtat, 40);
    _table->setColumnWidth(SaisieInventaireModel::ColEcart, 90);
    // A click on the state cell (its check mark) saves that line. enregistrerLigne ignores the
    // click when nothing readable is typed or a save is already running.
    connect(_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == SaisieInventaireModel::ColEtat)
            enregistrerLigne(index.row());
    });

    auto *fermer = new QPushButton(u"Fermer"_s, this);
    fermer->setObjectName(u"fermerSaisieBas"_s);
    fermer->setAccessibleName(u"Fermer"_s);
    AppTheme::setButtonKind(fermer, AppTheme::ButtonKind::Filled);
    connect(fermer, &QPushButton::clicked, this, &SaisieInventaireDialog::reject);
    auto *pied = new QHBoxLayout;
    pied->addStretch(1);
    pied->addWidget(fermer);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 18, 20, 16);
    colonne->setSpacing(12);
    colonne->addLayout(entete);
    colonne->addWidget(_table, 1);
    colonne->addLayout(pied);
    resize(saisieLargeur, saisieHauteur);
    // Typing starts on the first line's count. An inventory with no lines has no index 0, so this
    // step is skipped.
    if (_modele->rowCount() > 0)
        _table->setCurrentIndex(_modele->index(0, SaisieInventaireModel::ColCompte));
}

void SaisieInventaireDialog::enregistrerLigne(int row)
{
    const std::optional<double> quantite = _modele->quantite(row);
    // A line already being saved is not sent twice, so a double click or a repeated Return makes
    // only one request. A line in the Intacte state with a readable quantity is still sent again.
    if (!quantite || _modele->etat(row) == SaisieInventaireModel::Enregistrement)
        return;
    const StockInventaireLigne &ligne = _modele->ligne(row);
    // The line is marked before the request goes out. It shows "…" and any further click returns
    // early above.
    _modele->marquerEnregistrement(row);
    Async::when(this, _enregistrer(ligne.id, *quantite),
                [this, row, quantite = *quantite, produit = ligne.produitNom](std::optional<double> ecart) {
                    // Only the presence of a gap matters here. The model recomputes the gap it
                    // shows from the typed text.
                    if (ecart) {
                        _modele->marquerEnregistree(row, quantite);
                        return;
                    }
                    // The typed text stays. The Echec state keeps the line counted by
                    // nonEnregistrees, so closing still asks first.
                    _modele->marquerEchec(row);
                    MessageBar::show(this, u"Quantité non enregistrée : "_s + produit, MessageBar::Failure);
                });
}

// Return on a count saves it and goes on to the next line's count.
void SaisieInventaireDialog::_enregistrerEtSuivre(int row)
{
    // Deferred to the event loop, so the editor's returnPressed handler has returned before the
    // current cell moves and that editor is closed.
    QTimer::singleShot(0, this, [this, row] {
        enregistrerLigne(row);
        // Past the last row the index is invalid: the count is saved, but the cursor stays on the
        // last line.
        const QModelIndex suivante = _modele->index(row + 1, SaisieInventaireModel::ColCompte);
        if (suivante.isValid()) {
            _table->setCurrentIndex(suivante);
            _table->edit(suivante);
        }
    });
}

void SaisieInventaireDialog::reject()
{
    const int perdues = _modele->nonEnregistrees();
    if (perdues > 0 &&
        !Confirmation::demander(
            this, u"Fermer la saisie ?"_s,
            u"%1 quantité(s) saisie(s) ne sont pas enregistrée(s) et seront perdue(s)."_s.arg(perdues),
            u"Fermer"_s))
        return;
    // fermee is emitted only when the dialog really closes, not when the user answers the
    // confirmation by staying. Escape also comes through reject.
    QDialog::reject();
    Q_EMIT fermee();
}
