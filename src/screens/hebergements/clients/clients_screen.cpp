// The hotel's register of guests: counts, a search, one card per client, the client's sheet and form.
#include "screens/hebergements/clients/clients_screen.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "pdf/pdf_output.h"
#include "screens/hebergements/clients/client_dialog.h"
#include "screens/hebergements/clients/client_sheet.h"
#include "widgets/app_theme.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_delegate.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"
#include "widgets/search_field.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Unlike the sheet's helper, this one writes the number too: 0 and 1 stay singular ("1 client"),
// and 12 gives "12 clients".
QString pluriel(qsizetype n, const QString &mot)
{
    return QString::number(n) + u' ' + mot + (n > 1 ? u"s"_s : QString());
}

// The full year, for the card's right column.
QString dateLongue(const QDateTime &date)
{
    return QLocale(QLocale::French).toString(date.date(), u"d MMM yyyy"_s);
}

// One client: the avatar, the name over the telephone and the profile, the stays and spending at the right.
class ClientDelegate : public CardDelegate
{
public:
    ClientDelegate(const RecordTableModel<Client> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    // Every card gets the same height, which the list's uniform item sizes rely on.
    int cardHeight(const QModelIndex &, int) const override { return 60; }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const Client &c = _model.record(index);
        const QColor couleur = ClientsScreen::couleurClient(c);
        QFont f = p->font();
        QFont gras = f;
        gras.setBold(true);
        const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);
        const qreal dpr = p->device()->devicePixelRatioF();

        // The 48 pixel avatar disc is centred vertically. The painter state is saved around the
        // fill, so the initials drawn next use the painter's own pen again.
        const QRect avatar(r.left(), r.center().y() - 24, 48, 48);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(couleur, 0.15));
        p->drawEllipse(avatar);
        p->restore();
        drawText(p, avatar, c.initiales(), gras, couleur, Qt::AlignCenter);

        // droite reserves 130 px for the right column, which ends 24 px from the card's edge to
        // leave room for the chevron. For a card spanning x 0 to 599 with the avatar at 0 to 47: x
        // = 59 and largeur = 599 − 24 − 130 − 59 = 386.
        const int droite = 130;
        const int x = avatar.right() + 12;
        const int largeur = r.right() - 24 - droite - x;
        int y = r.top();
        drawText(p, QRect(x, y, largeur, 20), c.nomComplet(), gras, theme.text);
        y += 20;
        // The telephone line is drawn only when there is a number; otherwise nationality and
        // profession move up to the second line.
        if (!c.telephone.isEmpty()) {
            p->drawPixmap(x, y + 3, MaterialIcons::pixmap(MaterialIcons::phone, theme.mutedText, 12, dpr));
            drawText(p, QRect(x + 16, y, largeur - 16, 18), c.telephone, petit, theme.mutedText);
            y += 18;
        }
        int xProfil = x;
        if (!c.nationalite.isEmpty()) {
            p->drawPixmap(xProfil, y + 3,
                          MaterialIcons::pixmap(MaterialIcons::flag, theme.mutedText, 12, dpr));
            // The nationality takes its text width plus 4, capped at half of largeur (193 in the
            // example). The profession starts after the icon, that width and an 8 px gap, and gets
            // what is left up to x + largeur.
            const int w = QFontMetrics(petit).horizontalAdvance(c.nationalite) + 4;
            drawText(p, QRect(xProfil + 16, y, std::min(w, largeur / 2), 18), c.nationalite, petit,
                     theme.mutedText);
            xProfil += 16 + std::min(w, largeur / 2) + 8;
        }
        if (!c.profession.isEmpty()) {
            p->drawPixmap(xProfil, y + 3,
                          MaterialIcons::pixmap(MaterialIcons::work, theme.mutedText, 12, dpr));
            drawText(p, QRect(xProfil + 16, y, x + largeur - xProfil - 16, 18), c.profession, petit,
                     theme.mutedText);
        }

        const QRect colonne(r.right() - 24 - droite, r.top(), droite, r.height());
        const QString sejours = pluriel(c.nbSejours, u"séjour"_s);
        // The tag fits its text plus 30 px, for the bed icon 6 px in and the text's margins; the
        // text starts 20 px in and stops 4 px before the tag's edge.
        const int wTag = QFontMetrics(petit).horizontalAdvance(sejours) + 16 + 14;
        const QRect tag(colonne.right() - wTag, colonne.top(), wTag, 18);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(couleur, 0.15));
        p->drawRoundedRect(tag, 6, 6);
        p->restore();
        p->drawPixmap(tag.left() + 6, tag.top() + 3,
                      MaterialIcons::pixmap(MaterialIcons::bed, couleur, 12, dpr));
        drawText(p, tag.adjusted(20, 0, -4, 0), sejours, petit, couleur);
        // Spending and last-stay date stack under the tag; the date moves up when there is no
        // spending to show.
        int yDroite = tag.bottom() + 2;
        if (c.totalDepense > 0) {
            drawText(p, QRect(colonne.left(), yDroite, droite, 18), Formatters::montant(c.totalDepense), gras,
                     AppTheme::clientColor(2), Qt::AlignRight | Qt::AlignVCenter);
            yDroite += 18;
        }
        if (c.dernierSejour)
            drawText(p, QRect(colonne.left(), yDroite, droite, 16), dateLongue(*c.dernierSejour), petit,
                     theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
        // The chevron sits 18 px from the right edge, inside the 24 px kept free of the right
        // column.
        p->drawPixmap(r.right() - 18, r.center().y() - 9,
                      MaterialIcons::pixmap(MaterialIcons::chevronRight, theme.mutedText, 18, dpr));
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        // The whole card opens the client's sheet.
        return {Button{u"detail"_s, QString(), QColor(Qt::transparent), rect}};
    }

private:
    // Read at each paint; it is held by reference, not copied.
    const RecordTableModel<Client> &_model;
};

// A count in a rounded pill: an icon and a text in a colour, over a light tint of it.
class Pastille : public QWidget
{
public:
    // teinte: the register's colour, by its place in the guest palette, read at each paint so that it
    // follows the theme.
    Pastille(char16_t icone, int teinte, QWidget *parent)
        : QWidget(parent)
        , _icone(icone)
        , _teinte(teinte)
    {
        setFixedHeight(32);
    }

    void setTexte(const QString &texte)
    {
        _texte = texte;
        setAccessibleName(texte);
        // sizeHint depends on the text, so the geometry is refreshed and the row lays the pill out
        // again at its new width.
        updateGeometry();
        update();
    }
    QString texte() const { return _texte; }

    QSize sizeHint() const override
    {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        // 44 px is 34 before the text (a 12 px margin, the 16 px icon and a gap) plus 10 after it,
        // the same margins paintEvent gives the text.
        return {QFontMetrics(f).horizontalAdvance(_texte) + 44, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is looked up at each paint, so the pill follows a change of theme.
        const QColor couleur = AppTheme::clientColor(_teinte);
        p.setBrush(AppTheme::tint(couleur, 0.12));
        // A radius of half the height gives fully round ends.
        p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        p.drawPixmap(12, (height() - 16) / 2,
                     MaterialIcons::pixmap(_icone, couleur, 16, devicePixelRatioF()));
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(couleur);
        p.drawText(rect().adjusted(34, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, _texte);
    }

private:
    char16_t _icone;
    int _teinte;
    QString _texte;
};
} // namespace

ClientsScreen::ClientsScreen(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _service(auth)
    , _model(new RecordTableModel<Client>(
          {{u"Client"_s,
            [](const Client &c) {
                // The model's single column: the name, then each non-empty telephone, nationality
                // and profession, then the stay count, joined by commas.
                QStringList parts{c.nomComplet()};
                for (const QString &t : {c.telephone, c.nationalite, c.profession})
                    if (!t.isEmpty())
                        parts.append(t);
                parts.append(pluriel(c.nbSejours, u"séjour"_s));
                return parts.join(u", "_s);
            }}},
          this))
    , _filtre(new RecordFilterProxy(this))
    , _page(new TabPage(this))
{
    setObjectName(u"clientsScreen"_s);
    // What the search looks into: the full name, the telephone as stored, the nationality, the document.
    _model->setSearchText([](const Client &c) {
        return c.nomComplet() + u'\n' + c.telephone + u'\n' + c.nationalite + u'\n' + c.numeroPiece;
    });
    _filtre->setSourceModel(_model);

    // contenu is the widget holding the page's column; the row, search field and buttons are
    // created on it.
    QVBoxLayout *colonne = PageFrame::column(this);
    QWidget *contenu = colonne->parentWidget();

    // The counts, over the whole list whatever the search.
    auto *bande = new QWidget;
    auto *rangee = new QHBoxLayout(bande);
    rangee->setContentsMargins(0, 4, 0, 4);
    // Icons and palette places, in order, for all clients, recent stays and loyal clients. This
    // order has to match the three texts from compteurs, which _afficher assigns by index to the
    // pills created here.
    const std::array<std::pair<char16_t, int>, 3> genres{{
        {MaterialIcons::people, 0},
        {MaterialIcons::calendarToday, 5},
        {MaterialIcons::star, 2},
    }};
    const std::array<QString, 3> noms{u"compteClients"_s, u"compteCeMois"_s, u"compteFideles"_s};
    for (std::size_t i = 0; i < genres.size(); ++i) {
        auto *p = new Pastille(genres[i].first, genres[i].second, bande);
        p->setObjectName(noms[i]);
        _pastilles.append(p);
        rangee->addWidget(p);
    }
    rangee->addStretch(1);
    colonne->addWidget(new ScrollingRow(bande, u"Nombre de clients"_s, contenu));

    // The search and the creation.
    auto *recherche = new QHBoxLayout;
    _recherche = new SearchField(u"Rechercher par nom, téléphone, nationalité, N° pièce…"_s,
                                 u"Rechercher un client"_s, contenu);
    _recherche->setObjectName(u"recherche"_s);
    // Typing in the field filters the proxy the list shows.
    _recherche->drive(_filtre);
    recherche->addWidget(_recherche, 1);
    auto *nouveau =
        AppTheme::filledButton(MaterialIcons::personAdd, u"Nouveau client"_s, u"nouveauClient"_s, contenu);
    connect(nouveau, &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    recherche->addWidget(nouveau);
    colonne->addLayout(recherche);

    // The list, or the invitation to create the first client.
    _liste = new CardListView;
    _liste->setObjectName(u"listeClients"_s);
    _liste->setAccessibleName(u"Clients"_s);
    _liste->setModel(_filtre);
    // Every card is as high as the others: the register lays out without measuring each one.
    _liste->setUniformItemSizes(true);
    _liste->viewport()->setAutoFillBackground(false);
    auto *delegue = new ClientDelegate(*_model, _liste);
    _liste->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &) { showDetail(_model->record(index)); });
    _page->setContent(_liste);

    _invitation = new QWidget;
    auto *invitation = new QVBoxLayout(_invitation);
    auto *lignes = new QLabel(
        u"Ajoutez un client manuellement ou\nfaites une réservation pour créer un client."_s, _invitation);
    lignes->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(lignes, AppTheme::TextStyle::BodyMedium);
    invitation->addWidget(lignes);
    auto *premier = AppTheme::filledButton(MaterialIcons::personAdd, u"Nouveau client"_s,
                                           u"nouveauClientVide"_s, _invitation);
    connect(premier, &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    invitation->addWidget(premier, 0, Qt::AlignHCenter);
    // The invitation, with its own create button, is shown as the empty state.
    _page->setEmptyState(MaterialIcons::people, u"Aucun client enregistré"_s, _invitation);
    _page->watch(_filtre);
    colonne->addWidget(_page, 1);

    // Showing an empty list first puts "0 client", "0 ce mois" and "0 fidèle" in the pills before
    // the first answer arrives.
    _afficher({});
    // The loader is set before the first load, so later reloads go through charger too.
    _page->setLoader([this](bool silent) { charger(silent); });
    charger();
}

ClientsScreen::~ClientsScreen() = default;

const QList<Client> &ClientsScreen::clients() const
{
    return _model->records();
}

QList<Client> ClientsScreen::filtres() const
{
    QList<Client> visibles;
    visibles.reserve(_filtre->rowCount());
    // The rows are taken in the filter's order, so after a search the list holds only the matches.
    for (int row = 0; row < _filtre->rowCount(); ++row)
        visibles.append(_model->record(_filtre->index(row, 0)));
    return visibles;
}

QColor ClientsScreen::couleurClient(const Client &client)
{
    // With no name the client gets the first colour.
    if (client.nom.isEmpty())
        return AppTheme::clientColor(0);
    // Otherwise the first letter's code modulo 6 picks one of six colours, so clients with the
    // same initial share a colour: "M" (77) gives 77 % 6 = 5.
    return AppTheme::clientColor(int(client.nom.at(0).unicode() % 6));
}

QStringList ClientsScreen::compteurs(const QList<Client> &clients, const QDateTime &maintenant)
{
    qsizetype ceMois = 0;
    qsizetype fideles = 0;
    for (const Client &c : clients) {
        // Whole days since the last stay; a stay dated in the future counts too.
        if (c.dernierSejour && c.dernierSejour->isValid() && c.dernierSejour->secsTo(maintenant) / 86400 < 31)
            ++ceMois;
        // A client counts as loyal from two stays on.
        if (c.nbSejours > 1)
            ++fideles;
    }
    // The three texts come in the order of the pills.
    return {pluriel(clients.size(), u"client"_s), QString::number(ceMois) + u" ce mois"_s,
            pluriel(fideles, u"fidèle"_s)};
}

void ClientsScreen::charger(bool silent)
{
    _page->load<QList<Client>>([this] { return _service.getClients(); },
                               [this](QList<Client> clients) {
                                   _afficher(std::move(clients));
                                   // The answer is whether any row passes the current search, not
                                   // whether the full list is empty.
                                   return _filtre->rowCount() > 0;
                               },
                               silent);
}

void ClientsScreen::_afficher(QList<Client> clients)
{
    _model->setRecords(std::move(clients));
    // The counts are taken over every record, whatever the search shows.
    const QStringList textes = compteurs(_model->records(), Clock::now());
    for (int i = 0; i < _pastilles.size(); ++i)
        static_cast<Pastille *>(_pastilles[i])->setTexte(textes[i]);
}

void ClientsScreen::showDetail(const Client &client)
{
    // "Modifier" closes the sheet, then opens the form on the client.
    auto ouverte = std::make_shared<QPointer<BottomSheet>>();
    // The sheet stands over the window, not inside the register: it goes when the register goes (a tab
    // switched behind it), and "Modifier" reaches the register only while it exists.
    QPointer<ClientsScreen> self(this);
    // The callback is built before the sheet opens, so it reaches the sheet through the shared
    // pointer filled just below; a sheet that is already gone leaves that QPointer null, and the
    // check skips it.
    auto *feuille = new ClientSheet(
        _auth, client,
        [self, ouverte, client] {
            if (*ouverte)
                (*ouverte)->dismiss();
            if (self)
                self->ouvrirFormulaire(client);
        },
        PdfOutput::systeme());
    *ouverte = BottomSheet::open(this, feuille);
    // When the register is destroyed the sheet is dismissed; Qt drops this connection if the sheet
    // goes first.
    connect(this, &QObject::destroyed, *ouverte, &BottomSheet::dismiss);
}

void ClientsScreen::ouvrirFormulaire(const std::optional<Client> &client)
{
    // Without a client the form creates one; saving goes through _enregistrer.
    auto *dialog = new ClientDialog(
        client, [this](Client saisi) { return _enregistrer(std::move(saisi)); }, this);
    // The dialog deletes itself when closed; open() shows it window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<bool> ClientsScreen::_enregistrer(Client client)
{
    // The guard is read after the await, because the register can be destroyed while the save is
    // pending.
    QPointer<ClientsScreen> self(this);
    const bool enregistre = co_await _service.saveClient(std::move(client));
    // The reloaded list is the confirmation; a failure is told by the form, which keeps the input.
    if (enregistre && self)
        self->charger(true);
    // The result goes back to the form, which decides from it whether to close.
    co_return enregistre;
}
