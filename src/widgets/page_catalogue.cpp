// A catalogue of the settings on one page.
#include "widgets/page_catalogue.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/compteurs.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

PageCatalogue::PageCatalogue(const QString &nom, QWidget *parent)
    : QWidget(parent)
    , _contenu(new QWidget(this))
    , _compteurs(new Compteurs)
    , _barre(new QHBoxLayout)
    , _recherche(new QLineEdit(_contenu))
    , _pile(new QStackedWidget(_contenu))
    , _vue(new CardListView(_pile))
    , _vide(new QWidget(_pile))
    , _icone(new QLabel(_vide))
    , _titre(new QLabel(_vide))
    , _aide(new QLabel(_vide))
    , _aucunResultat([](const QString &) { return u"Aucun résultat"_s; })
    , _proxy(new RecordFilterProxy(this))
{
    auto *hote = new QHBoxLayout(this);
    hote->setContentsMargins(12, 0, 12, 0);
    hote->addStretch(1);
    hote->addWidget(_contenu, 100);
    hote->addStretch(1);
    setLargeurMax(600);
    _colonne = new QVBoxLayout(_contenu);
    _colonne->setContentsMargins(0, 8, 0, 8);

    // The counts scroll sideways when the column is narrower than they are.
    auto *defilement = new QScrollArea(_contenu);
    _defilement = defilement;
    defilement->hide();
    defilement->setObjectName(u"defilementCompteurs"_s);
    defilement->setAccessibleName(u"Compteurs"_s);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(false);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->viewport()->setAutoFillBackground(false);
    defilement->setWidget(_compteurs);
    defilement->setFixedHeight(_compteurs->height() + 14);
    _colonne->addWidget(defilement);

    _recherche->setObjectName(u"recherche"_s);
    _recherche->setClearButtonEnabled(true);
    _recherche
        ->addAction(MaterialIcons::icon(MaterialIcons::search, AppTheme::current().mutedText),
                    QLineEdit::LeadingPosition)
        ->setText(u"Rechercher"_s);
    _barre->addWidget(_recherche, 1);
    _colonne->addLayout(_barre);

    _vue->setObjectName(nom);
    _vue->viewport()->setAutoFillBackground(false);
    _vue->setModel(_proxy);

    _vide->setObjectName(nom + u"Vide"_s);
    auto *vide = new QVBoxLayout(_vide);
    vide->addStretch(1);
    _icone->setAlignment(Qt::AlignCenter);
    _titre->setObjectName(u"titreVide"_s);
    _aide->setObjectName(u"aideVide"_s);
    for (QLabel *l : {_titre, _aide}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::EmptyState);
    AppTheme::setTextStyle(_aide, AppTheme::TextStyle::Caption);
    vide->addWidget(_icone);
    vide->addWidget(_titre);
    vide->addWidget(_aide);
    vide->addStretch(2);
    AppTheme::follow(_icone, [this] {
        if (_glyph != 0)
            _icone->setPixmap(MaterialIcons::pixmap(_glyph, AppTheme::current().mutedText, 56,
                                                    _icone->devicePixelRatioF()));
    });
    _pile->addWidget(_vue);
    _pile->addWidget(_vide);
    _colonne->addWidget(_pile, 1);

    connect(_recherche, &QLineEdit::textChanged, _proxy, &RecordFilterProxy::setSearch);
    connect(_proxy, &QAbstractItemModel::modelReset, this, &PageCatalogue::_actualiser);
    connect(_proxy, &QAbstractItemModel::layoutChanged, this, &PageCatalogue::_actualiser);
    connect(_proxy, &QAbstractItemModel::rowsInserted, this, &PageCatalogue::_actualiser);
    connect(_proxy, &QAbstractItemModel::rowsRemoved, this, &PageCatalogue::_actualiser);
    _actualiser();
}

void PageCatalogue::setLargeurMax(int largeur)
{
    _contenu->setMaximumWidth(largeur);
}

void PageCatalogue::setComptes(QList<Compteurs::Compte> comptes)
{
    _compteurs->setComptes(std::move(comptes));
    _defilement->show();
}

void PageCatalogue::setIndicationRecherche(const QString &indication, const QString &nomAccessible)
{
    _recherche->setPlaceholderText(indication);
    _recherche->setAccessibleName(nomAccessible);
}

QPushButton *PageCatalogue::ajouterBouton(char16_t glyph, const QString &texte, const QString &nom,
                                          const QString &nomAccessible, const QColor &accent)
{
    auto *b = new QPushButton(MaterialIcons::icon(glyph, Qt::white), texte, _contenu);
    b->setObjectName(nom);
    b->setAccessibleName(nomAccessible);
    AppTheme::setButtonKind(b, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(b, accent);
    _barre->addWidget(b);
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
    delegue->setParent(_vue);
    _vue->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [action = std::move(action)](const QModelIndex &index, const QString &bouton) {
                action(index.data(RecordTableModelBase::RowRole).toInt(), bouton);
            });
}

void PageCatalogue::setDelegue(CardDelegate *delegue, std::function<void(int)> modifier,
                               std::function<void(int)> supprimer)
{
    setDelegue(delegue, [modifier = std::move(modifier),
                         supprimer = std::move(supprimer)](int row, const QString &bouton) {
        if (bouton == u"modifier"_s)
            modifier(row);
        else if (bouton == u"supprimer"_s)
            supprimer(row);
    });
}

void PageCatalogue::setVide(char16_t glyph, const QString &titre, const QString &aide, QWidget *extra)
{
    _glyph = glyph;
    _titreVide = titre;
    _aideVide = aide;
    _icone->setPixmap(MaterialIcons::pixmap(glyph, AppTheme::current().mutedText, 56, devicePixelRatioF()));
    if (extra) {
        extra->setParent(_vide);
        static_cast<QVBoxLayout *>(_vide->layout())->insertWidget(4, extra, 0, Qt::AlignHCenter);
        _extra = extra;
    }
    _actualiser();
}

void PageCatalogue::setAucunResultat(std::function<QString(const QString &)> texte)
{
    _aucunResultat = std::move(texte);
    _actualiser();
}

QString PageCatalogue::etatVide() const
{
    if (_pile->currentWidget() != _vide)
        return {};
    return _aide->isHidden() ? _titre->text() : _titre->text() + u'\n' + _aide->text();
}

void PageCatalogue::_actualiser()
{
    const bool catalogueVide = !_model || _model->rowCount() == 0;
    if (!catalogueVide && _proxy->rowCount() > 0) {
        _pile->setCurrentWidget(_vue);
        return;
    }
    _titre->setText(catalogueVide ? _titreVide : _aucunResultat(_recherche->text()));
    _aide->setText(_aideVide);
    _aide->setVisible(catalogueVide && !_aideVide.isEmpty());
    _icone->setVisible(catalogueVide && _glyph != 0);
    if (_extra)
        _extra->setVisible(catalogueVide);
    _pile->setCurrentWidget(_vide);
}

void PageCatalogue::changer(int id, QCoro::Task<bool> change, std::function<void(bool)> then)
{
    if (_enCours.contains(id))
        return;
    _enCours.insert(id);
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
    if (!oui || !self || _enCours.contains(id))
        return;
    changer(id, supprimer(), std::move(then));
}

std::function<void(bool)> PageCatalogue::siRefus(const QString &message)
{
    return [this, message](bool fait) {
        if (!fait)
            MessageBar::show(this, message, MessageBar::Failure);
    };
}
