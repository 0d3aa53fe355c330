// The choice of a guest already in the register.
#include "screens/hebergements/clients/choix_client.h"

#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Height of one suggestion card. The list's fixed height is derived from it.
constexpr int hauteurSuggestion = 36;
// How many clients an empty search offers when setPremiersSansRecherche(true) is set.
constexpr int premiersOfferts = 5;

QColor accentClient()
{
    return AppTheme::departmentColor(u"hebergement");
}

// One suggested client: the initials, the name over the telephone, at the right what the form shows there.
class SuggestionDelegate : public CardDelegate
{
public:
    // Both are held by reference: the model's records are read at paint time, and setDroite
    // changes the ChoixClient field this delegate reads, so a repaint is enough to switch the
    // right-hand text.
    SuggestionDelegate(const RecordTableModel<Client> &model, const ChoixClient::Droite &droite,
                       QObject *parent)
        : CardDelegate(parent)
        , _model(model)
        , _droite(droite)
    {}

    int cardHeight(const QModelIndex &, int) const override { return hauteurSuggestion; }

    // The initials sit in a 32×32 tinted circle centred vertically. When there is a telephone, the
    // name takes an 18-pixel line and the telephone a 16-pixel line under it; otherwise the name
    // is centred over the whole height.
    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const Client &c = _model.record(index);
        QFont gras = p->font();
        gras.setBold(true);
        const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);
        const QRect badge(r.left(), r.center().y() - 16, 32, 32);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(accentClient(), 0.12));
        p->drawEllipse(badge);
        p->restore();
        drawText(p, badge, c.initiales(), gras, accentClient(), Qt::AlignCenter);
        const QString droite = texteDroite(c);
        // The right-hand text takes what it needs, up to a third of the row; the name has the rest.
        const int x = badge.right() + 10;
        // A few pixels over the measure: the painter may shape the text a little wider than it measures.
        const int largeurDroite =
            droite.isEmpty() ? 0 : std::min(QFontMetrics(petit).horizontalAdvance(droite) + 4, r.width() / 3);
        // Worked example: with a 300-pixel row whose right text measures 50, largeurDroite is 54
        // (under the 100 cap), and the name gets r.right() - x - 64.
        const int largeur = r.right() - x - (droite.isEmpty() ? 0 : largeurDroite + 10);
        if (c.telephone.isEmpty()) {
            drawText(p, QRect(x, r.top(), largeur, r.height()), c.nomComplet(), gras, theme.text);
        } else {
            drawText(p, QRect(x, r.top(), largeur, 18), c.nomComplet(), gras, theme.text);
            drawText(p, QRect(x, r.top() + 18, largeur, 16), c.telephone, petit, theme.mutedText);
        }
        if (!droite.isEmpty())
            drawText(p, QRect(r.right() - largeurDroite, r.top(), largeurDroite, r.height()), droite, petit,
                     theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
    }

    // An empty result hides the right column entirely, which happens with no stays (0) or with an
    // unknown nationality.
    QString texteDroite(const Client &c) const
    {
        if (_droite == ChoixClient::Droite::Nationalite)
            return c.nationalite;
        return c.nbSejours > 0 ? u"%1 séj."_s.arg(c.nbSejours) : QString();
    }

    // One transparent button covering the whole card, so a click anywhere on it emits
    // buttonClicked and takes that client.
    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        return {Button{u"prendre"_s, QString(), QColor(Qt::transparent), rect}};
    }

private:
    const RecordTableModel<Client> &_model;
    const ChoixClient::Droite &_droite;
};
} // namespace

// The model has a single column joining name and telephone. The delegate paints the cards itself
// from the record.
ChoixClient::ChoixClient(const QString &hint, const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
    , _recherche(new SearchField(hint, accessibleName, this))
    , _suggestions(new CardListView(this))
    , _modele(new RecordTableModel<Client>(
          {{u"Client"_s, [](const Client &c) { return c.nomComplet() + u", "_s + c.telephone; }}}, this))
    , _carte(new QFrame(this))
{
    setObjectName(u"choixClient"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);

    _recherche->setObjectName(u"rechercheClient"_s);
    _recherche->installEventFilter(this);
    // Only user edits open or close the suggestions; setText calls made under a signal blocker do
    // not pass here.
    connect(_recherche, &QLineEdit::textEdited, this, [this](const QString &texte) {
        _texte = texte;
        montrer(!texte.isEmpty());
    });
    // The clear button empties the field without an edit.
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        if (texte.isEmpty() && !_texte.isEmpty()) {
            _texte.clear();
            montrer(false);
        }
    });
    colonne->addWidget(_recherche);

    _suggestions->setObjectName(u"suggestions"_s);
    _suggestions->setAccessibleName(u"Clients suggérés"_s);
    _suggestions->setModel(_modele);
    // 6 × card / 2 gives exactly the height of three cards with their margins and padding. The
    // list scrolls for the rest.
    _suggestions->setFixedHeight(
        6 * (hauteurSuggestion + 2 * (CardDelegate::margin + CardDelegate::padding)) / 2);
    // The delegate keeps a reference to _droite, so later setDroite calls reach it without a new
    // delegate.
    auto *delegue = new SuggestionDelegate(*_modele, _droite, _suggestions);
    _suggestions->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &) { choisir(_modele->record(index)); });
    colonne->addWidget(_suggestions);
    _aucun = new QLabel(u"Aucun client trouvé."_s, this);
    _aucun->setObjectName(u"aucunClient"_s);
    AppTheme::setTextStyle(_aucun, AppTheme::TextStyle::Caption);
    colonne->addWidget(_aucun);

    _echecBoite = NoticeBox::readFailure(
        u"Impossible de lire les clients"_s, u"reessayerClients"_s, [this] { Q_EMIT reessayer(); }, this);
    _echecBoite->setObjectName(u"echecClients"_s);
    colonne->addWidget(_echecBoite);

    _carte->setObjectName(u"clientChoisi"_s);
    // The card is shown only while a client is chosen; rafraichir toggles it.
    AppTheme::makeCard(static_cast<QFrame *>(_carte));
    // As tall as its two lines, however much room the form around it has; the icon beside them.
    _carte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *rangee = new QHBoxLayout(_carte);
    rangee->addWidget(new IconLabel(MaterialIcons::person, accentClient(), 22, _carte), 0, Qt::AlignVCenter);
    auto *textes = new QVBoxLayout;
    _nom = new QLabel(_carte);
    _nom->setObjectName(u"clientChoisiNom"_s);
    AppTheme::setTextStyle(_nom, AppTheme::TextStyle::CardTitle);
    textes->addWidget(_nom);
    _detail = new QLabel(_carte);
    _detail->setObjectName(u"clientChoisiDetail"_s);
    AppTheme::setTextStyle(_detail, AppTheme::TextStyle::Caption);
    textes->addWidget(_detail);
    rangee->addLayout(textes, 1);
    auto *lacher = AppTheme::roundIconButton(MaterialIcons::close, &AppTheme::mutedText,
                                             u"Retirer le client"_s, 32, _carte);
    lacher->setObjectName(u"deselectionnerClient"_s);
    connect(lacher, &QToolButton::clicked, this, &ChoixClient::retirer);
    rangee->addWidget(lacher, 0, Qt::AlignVCenter);
    colonne->addWidget(_carte);
    colonne->addStretch();
    rafraichir();
}

ChoixClient::~ChoixClient() = default;

// Takes effect on the next filter. The default is 6.
void ChoixClient::setLimite(int limite)
{
    _limite = limite;
    rafraichir();
}

void ChoixClient::setPremiersSansRecherche(bool offerts)
{
    _premiers = offerts;
    rafraichir();
}

// Only the painting depends on this, so a viewport repaint suffices without touching the model.
void ChoixClient::setDroite(Droite droite)
{
    _droite = droite;
    _suggestions->viewport()->update();
}

// A successful read clears any earlier failure, bringing the search back in place of the failure
// box.
void ChoixClient::setClients(QList<Client> clients)
{
    _clients = std::move(clients);
    _echec.reset();
    rafraichir();
}

// The clients are dropped, so a failed read never leaves an older list to suggest from.
void ChoixClient::echecLecture(const QString &erreur)
{
    _clients.clear();
    _echec = erreur;
    _echecBoite->setText(erreur);
    rafraichir();
}

// The limit is checked before each append, so at most limite clients are kept, and limite 0
// returns none. The telephone is matched against the lowered search as written. For example, "ali"
// matches "Ali DIALLO" and "Alice Kane".
QList<Client> ChoixClient::filtrer(const QList<Client> &clients, const QString &recherche, int limite,
                                   int premiersSansRecherche)
{
    if (recherche.isEmpty())
        return clients.mid(0, premiersSansRecherche);
    const QString cherche = recherche.toLower();
    QList<Client> trouves;
    for (const Client &c : clients) {
        if (trouves.size() == limite)
            break;
        if (c.nomComplet().toLower().contains(cherche) || c.telephone.contains(cherche))
            trouves.append(c);
    }
    return trouves;
}

// Reads the current search text, not the field, which may have been cleared while a client is
// chosen.
QList<Client> ChoixClient::suggestions() const
{
    return filtrer(_clients, _texte, _limite, _premiers ? premiersOfferts : 0);
}

// The field is set under a blocker so the edit handlers do not run twice; montrer then applies the
// same opening rule as a typed edit.
void ChoixClient::setRecherche(const QString &texte)
{
    _texte = texte;
    {
        const QSignalBlocker silence(_recherche);
        _recherche->setText(texte);
    }
    montrer(!texte.isEmpty());
}

// The detail line always starts with "Client existant", then the telephone and nationality when
// each is non-empty, joined by bullets.
void ChoixClient::choisir(const Client &client)
{
    _client = client;
    _nom->setText(client.nomComplet());
    // What identifies the guest beside the name: the telephone and the nationality the register holds.
    QStringList detail{u"Client existant"_s};
    for (const QString &t : {client.telephone, client.nationalite})
        if (!t.isEmpty())
            detail.append(t);
    _detail->setText(detail.join(u"  •  "_s));
    _texte.clear();
    {
        // Cleared under a blocker so the textChanged handler does not refresh on its own. The
        // suggestions are closed directly, then one refresh shows the card.
        const QSignalBlocker silence(_recherche);
        _recherche->clear();
    }
    _ouvertes = false;
    rafraichir();
    Q_EMIT choisi(client);
}

// Mirrors choisir: the search is emptied silently and closed, and the refresh brings the search
// field back.
void ChoixClient::retirer()
{
    _client.reset();
    _texte.clear();
    {
        const QSignalBlocker silence(_recherche);
        _recherche->clear();
    }
    _ouvertes = false;
    rafraichir();
    Q_EMIT retire();
}

bool ChoixClient::eventFilter(QObject *watched, QEvent *event)
{
    // A press in the field opens the list only when the register holds clients. With an empty
    // search, the list then offers the first premiersOfferts clients or nothing, according to
    // _premiers.
    if (watched == _recherche && event->type() == QEvent::MouseButtonPress && !_clients.isEmpty())
        montrer(true);
    return QWidget::eventFilter(watched, event);
}

void ChoixClient::montrer(bool ouvertes)
{
    _ouvertes = ouvertes;
    rafraichir();
}

// Visibility follows a precedence. A chosen client shows only the card. Failing that, a read
// failure shows only the failure box. Otherwise the search shows, with suggestions when opened and
// the register is not empty.
void ChoixClient::rafraichir()
{
    const bool choisi = _client.has_value();
    const bool echec = !choisi && _echec.has_value();
    _echecBoite->setVisible(echec);
    _recherche->setVisible(!choisi && !echec);
    _carte->setVisible(choisi);
    const bool ouvertes = !choisi && !echec && _ouvertes && !_clients.isEmpty();
    if (ouvertes) {
        const QList<Client> filtres = suggestions();
        const auto &montres = _modele->records();
        // The model is reset only when the ids or their order differ, so refreshing the same
        // suggestions leaves the shown list as it is.
        if (montres.size() != filtres.size() ||
            !std::equal(filtres.cbegin(), filtres.cend(), montres.cbegin(),
                        [](const Client &a, const Client &b) { return a.id == b.id; }))
            _modele->setRecords(filtres);
    }
    _suggestions->setVisible(ouvertes);
    // An empty register read as such finds nothing too, and says so.
    _aucun->setVisible(!choisi && !echec && !_texte.isEmpty() && suggestions().isEmpty());
}
