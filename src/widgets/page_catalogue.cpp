// A catalogue of the settings on one page.
#include "widgets/page_catalogue.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/compteurs.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/state_view.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

// Two stacks: _etats switches between the body and the failure view, and inside the body _pile
// switches between the card list and the empty state. The cards read _proxy, which the search
// field filters.
PageCatalogue::PageCatalogue(const QString &nom, QWidget *parent, int largeurMax)
    : QWidget(parent)
    , _etats(new QStackedLayout(this))
    , _corps(new QWidget)
    , _echec(new StateView)
    , _colonne(PageFrame::column(_corps, PageFrame::Edges::Padded, largeurMax))
    , _rangeeCompteurs(new QHBoxLayout)
    , _compteurs(new Compteurs)
    , _barre(new QHBoxLayout)
    , _recherche(new SearchField(QString(), QString()))
    , _pile(new QStackedWidget)
    , _vue(new CardListView(_pile))
    , _vide(new StateView(_pile))
    , _sousVide(new QWidget)
    , _aide(new QLabel(_sousVide))
    , _aucunResultat([](const QString &) { return u"Aucun résultat"_s; })
    , _proxy(new RecordFilterProxy(this))
{
    _etats->addWidget(_corps);
    _echec->setObjectName(nom + u"Echec"_s);
    _etats->addWidget(_echec);
    connect(_echec, &StateView::retryRequested, this, &PageCatalogue::_reessayer);

    // The counts go on to a second line when the column is narrower than they are, rather than hide
    // behind a scroll; the row shows once given.
    _defilement = _compteurs;
    _compteurs->setObjectName(u"compteurs"_s);
    _defilement->hide();
    _rangeeCompteurs->addWidget(_defilement, 1);
    _colonne->addLayout(_rangeeCompteurs);

    _recherche->setObjectName(u"recherche"_s);
    _recherche->drive(_proxy);
    _barre->addWidget(_recherche, 1);
    _colonne->addLayout(_barre);

    _vue->setObjectName(nom);
    // The cards stand on the page's ground, not on a white panel.
    AppTheme::setGround(_vue, AppTheme::Ground::None);
    AppTheme::setGround(_vue->viewport(), AppTheme::Ground::None);
    _vue->setModel(_proxy);
    _vide->setObjectName(nom + u"Vide"_s);
    // The empty catalogue's help line is smaller than its title, above what fills the catalogue.
    auto *sousVide = new QVBoxLayout(_sousVide);
    sousVide->setContentsMargins(0, 0, 0, 0);
    _aide->setObjectName(u"aideVide"_s);
    _aide->setAlignment(Qt::AlignCenter);
    _aide->setWordWrap(true);
    AppTheme::setTextStyle(_aide, AppTheme::TextStyle::Caption);
    sousVide->addWidget(_aide);
    // _sousVide is handed to the empty state as its extra content, holding the help line and any
    // widget added through setVide().
    _vide->setEmptyState(0, QString(), _sousVide);
    _pile->addWidget(_vue);
    _pile->addWidget(_vide);
    _colonne->addWidget(_pile, 1);

    // Every change in the filtered rows re-chooses between the cards and the empty state.
    connect(_proxy, &QAbstractItemModel::modelReset, this, &PageCatalogue::_actualiser);
    connect(_proxy, &QAbstractItemModel::layoutChanged, this, &PageCatalogue::_actualiser);
    connect(_proxy, &QAbstractItemModel::rowsInserted, this, &PageCatalogue::_actualiser);
    connect(_proxy, &QAbstractItemModel::rowsRemoved, this, &PageCatalogue::_actualiser);
    _actualiser();
}

void PageCatalogue::setComptes(QList<Compteurs::Compte> comptes)
{
    _compteurs->setComptes(std::move(comptes));
    // Shown from the first call on, even for an empty list.
    _defilement->show();
}

void PageCatalogue::setIndicationRecherche(const QString &indication, const QString &nomAccessible)
{
    _recherche->setPlaceholderText(indication);
    _recherche->setAccessibleName(nomAccessible);
}

QPushButton *PageCatalogue::ajouterBouton(char16_t glyph, const QString &texte, const QString &nom,
                                          const QString &nomAccessible, const QColor &accent,
                                          QBoxLayout *dans)
{
    auto *b = new QPushButton(MaterialIcons::icon(glyph, Qt::white), texte, this);
    b->setObjectName(nom);
    b->setAccessibleName(nomAccessible);
    AppTheme::setButtonKind(b, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(b, accent);
    (dans ? dans : _barre)->addWidget(b);
    return b;
}

void PageCatalogue::setModel(RecordTableModelBase *model)
{
    _model = model;
    _proxy->setSourceModel(model);
    _actualiser();
}

void PageCatalogue::setDelegue(CardDelegate *delegue, std::function<void(int, const QString &)> action)
{
    // The view owns the delegate from here on.
    delegue->setParent(_vue);
    _vue->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [action = std::move(action)](const QModelIndex &index, const QString &bouton) {
                // The row passed on is the one the index gives under RowRole, not its position in
                // the filtered list.
                action(index.data(RecordTableModelBase::RowRole).toInt(), bouton);
            });
}

void PageCatalogue::setDelegue(CardDelegate *delegue, std::function<void(int)> modifier,
                               std::function<void(int)> supprimer)
{
    setDelegue(delegue, [modifier = std::move(modifier),
                         supprimer = std::move(supprimer)](int row, const QString &bouton) {
        // Any other button name is ignored.
        if (bouton == u"modifier"_s)
            modifier(row);
        else if (bouton == u"supprimer"_s)
            supprimer(row);
    });
}

void PageCatalogue::setVide(char16_t glyph, const QString &titre, const QString &aide, QWidget *extra)
{
    _titreVide = titre;
    _aide->setText(aide);
    _aide->setVisible(!aide.isEmpty());
    // Each call with an extra widget adds another one under the help line.
    if (extra)
        static_cast<QVBoxLayout *>(_sousVide->layout())->addWidget(extra, 0, Qt::AlignHCenter);
    _vide->setEmptyState(glyph, titre);
    _actualiser();
}

void PageCatalogue::setAucunResultat(std::function<QString(const QString &)> texte)
{
    _aucunResultat = std::move(texte);
    _actualiser();
}

QString PageCatalogue::etatVide() const
{
    if (_enEchec || _pile->currentWidget() != _vide)
        return {};
    // Empty while the page shows a failure or shows cards; otherwise the empty state's title,
    // followed by the help line on a second line when that line is shown.
    return _aide->isVisibleTo(_vide) ? _vide->emptyText() + u'\n' + _aide->text() : _vide->emptyText();
}

void PageCatalogue::setEchec(const std::optional<QString> &erreur)
{
    const bool avant = _enEchec;
    _enEchec = erreur.has_value();
    if (erreur)
        _echec->showFailure(*erreur);
    // A failure replaces the whole body, counts and search included. echecChange() is emitted only
    // when the failure state flips.
    _etats->setCurrentWidget(_enEchec ? static_cast<QWidget *>(_echec) : _corps);
    if (avant != _enEchec)
        Q_EMIT echecChange();
}

void PageCatalogue::_reessayer()
{
    // Reloads the nearest TabPage ancestor; with no such ancestor, retrying does nothing.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *page = qobject_cast<TabPage *>(w)) {
            page->reload();
            return;
        }
}

void PageCatalogue::_actualiser()
{
    // No model counts as an empty catalogue, as does a model with no rows.
    const bool catalogueVide = !_model || _model->rowCount() == 0;
    if (!catalogueVide && _proxy->rowCount() > 0) {
        _pile->setCurrentWidget(_vue);
        return;
    }
    // A search that keeps nothing says so alone, without the invitation to fill the catalogue.
    _vide->setEmptyText(catalogueVide ? _titreVide : _aucunResultat(_recherche->text()), catalogueVide);
    _vide->showEmpty();
    _pile->setCurrentWidget(_vide);
}

void PageCatalogue::changer(int id, QCoro::Task<bool> change, std::function<void(bool)> then)
{
    // At most one change runs per record: a second request while one is pending is dropped.
    if (_enCours.contains(id))
        return;
    _enCours.insert(id);
    // The cards are repainted whenever the pending set changes, so their drawing can reflect it.
    _vue->viewport()->update();
    Async::when(this, _garder(id, std::move(change)), [this, id, then = std::move(then)](bool fait) {
        _enCours.remove(id);
        _vue->viewport()->update();
        then(fait);
    });
}

QCoro::Task<bool> PageCatalogue::_garder(int id, QCoro::Task<bool> change)
{
    // A change that throws frees its record's buttons before the failure reaches the message bar.
    QPointer<PageCatalogue> self(this);
    try {
        co_return co_await std::move(change);
    } catch (...) {
        if (self) {
            self->_enCours.remove(id);
            self->_vue->viewport()->update();
        }
        // Rethrown after the record is freed, so the failure still reaches whoever awaits the
        // task.
        throw;
    }
}

void PageCatalogue::supprimer(int id, const QString &titre, const QString &texte,
                              std::function<QCoro::Task<bool>()> supprimer, std::function<void(bool)> then)
{
    if (_enCours.contains(id))
        return;
    QPointer<PageCatalogue> self(this);
    const bool oui = Confirmation::demander(this, titre, texte);
    // Checked again after the answer, because while the question waits, the page can be destroyed
    // or a change to the same record can start.
    if (!oui || !self || _enCours.contains(id))
        return;
    // The deletion task is created only after the user confirms.
    changer(id, supprimer(), std::move(then));
}

std::function<void(bool)> PageCatalogue::siRefus(const QString &message)
{
    // Only a refusal shows a message; success is left to the caller's own outcome.
    return [this, message](bool fait) {
        if (!fait)
            MessageBar::show(this, message, MessageBar::Failure);
    };
}
