// One client's file, shown in a sheet from the register, and its stay history as a PDF document.
#include "screens/hebergements/clients/client_sheet.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/client_sejours_pdf.h"
#include "models/config_hotel.h"
#include "pdf/pdf_output.h"
#include "screens/hebergements/clients/clients_screen.h"
#include "services/auth_service.h"
#include "services/parametres_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/material_icons.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Adds an "s" only above one, so the caption reads "séjour" for 0 and 1 and "séjours" for 2; the
// number itself is shown separately, as the stat's value.
QString pluriel(int n, const QString &mot)
{
    return mot + (n > 1 ? u"s"_s : QString());
}

// Day, abbreviated French month and two-digit year, short enough for the narrow summary column.
QString dateCourte(const QDateTime &date)
{
    return QLocale(QLocale::French).toString(date.date(), u"d MMM yy"_s);
}

// The stay's date as the sheet writes it; a text that does not read as a date is today.
QString dateSejour(const QString &texte)
{
    // The text goes through the PDF document's own reader and long format, so the sheet and the
    // exported history write each stay's date the same way.
    return ClientSejoursPdf::dateLongue(ClientSejoursPdf::lireDate(texte).value_or(Clock::now().date()));
}

// A label with an optional ink and bold weight; the default, invalid colour leaves the theme's
// text colour in place.
QLabel *texte(const QString &t, QWidget *parent, const QColor &couleur = {}, bool gras = false)
{
    auto *label = new QLabel(t, parent);
    if (couleur.isValid())
        AppTheme::setInk(label, couleur);
    if (gras) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// The part of the sheet under its header, scrolled when it is taller than the window leaves room for: a
// long stay history is read to its end. It asks for its whole content's height, so that the sheet grows
// up to the window before it scrolls.
class ZoneDefilanteFiche : public QScrollArea
{
public:
    // The width stays the scroll area's own, while the height is the content's full hint plus the
    // frame on both sides; defilante sets no frame, so that term adds nothing and the hint is the
    // content's height.
    QSize sizeHint() const override
    {
        const QSize contenu = widget() ? widget()->sizeHint() : QSize();
        return {QScrollArea::sizeHint().width(), contenu.height() + 2 * frameWidth()};
    }
};

// Long values wrap instead of scrolling sideways, because the content is resizable and there is no
// horizontal bar. The sheet's background shows through, because neither the viewport nor the
// content fills its own.
QScrollArea *defilante(QWidget *contenu)
{
    auto *zone = new ZoneDefilanteFiche;
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->viewport()->setAutoFillBackground(false);
    contenu->setAutoFillBackground(false);
    zone->setWidget(contenu);
    return zone;
}

QPixmap avatar(const Client &client, int taille, qreal dpr)
{
    const QColor couleur = ClientsScreen::couleurClient(client);
    // The pixmap is allocated in device pixels and then given its ratio, so it paints at taille
    // logical pixels without blur: 56 at a ratio of 2 gives a 112 by 112 image drawn as 56 by 56.
    QPixmap image(QSize(taille, taille) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::tint(couleur, 0.15));
    // The disc is a 15% tint of the client's colour, with the initials drawn over it in the full
    // colour, the same look as the register's cards.
    p.drawEllipse(QRect(0, 0, taille, taille));
    p.setFont(AppTheme::font(AppTheme::TextStyle::Figure));
    p.setPen(couleur);
    p.drawText(QRect(0, 0, taille, taille), Qt::AlignCenter, client.initiales());
    return image;
}

// A value in bold over a small caption, centred.
QWidget *statItem(const QString &valeur, const QString &legende, const QColor &couleur, QWidget *parent)
{
    auto *item = new QWidget(parent);
    auto *colonne = new QVBoxLayout(item);
    colonne->setContentsMargins(4, 4, 4, 4);
    auto *v = texte(valeur, item, couleur, true);
    v->setAlignment(Qt::AlignCenter);
    auto *l = texte(legende, item, AppTheme::current().mutedText);
    l->setAlignment(Qt::AlignCenter);
    colonne->addWidget(v);
    colonne->addWidget(l);
    // Joining value and caption lets a screen reader announce "3 séjours" as one item rather than
    // two labels.
    item->setAccessibleName(valeur + u' ' + legende);
    return item;
}

// A titled box of label–value rows; nothing at all when no row has a value.
QWidget *section(const QString &titre, const QList<std::tuple<char16_t, QString, QString>> &lignes,
                 QWidget *parent)
{
    // Rows with an empty value are dropped first. Dividers then fall only between shown rows, and
    // a section with no row returns null, which the callers skip.
    QList<std::tuple<char16_t, QString, QString>> remplies;
    for (const auto &l : lignes)
        if (!std::get<2>(l).isEmpty())
            remplies.append(l);
    if (remplies.isEmpty())
        return nullptr;
    const AppTheme &theme = AppTheme::current();
    auto *bloc = new QWidget(parent);
    // Names built from the title and from each label let a block, or one of its values, be found
    // by object name.
    bloc->setObjectName(u"section_"_s + titre);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 8, 0, 0);
    colonne->addWidget(texte(titre.toUpper(), bloc, theme.mutedText, true));
    auto *cadre = new QFrame(bloc);
    AppTheme::makeCard(cadre);
    auto *rangs = new QVBoxLayout(cadre);
    rangs->setContentsMargins(12, 4, 12, 4);
    for (int i = 0; i < remplies.size(); ++i) {
        const auto &[icone, libelle, valeur] = remplies[i];
        // A divider goes before every row but the first.
        if (i > 0)
            rangs->addWidget(AppTheme::divider(Qt::Horizontal, cadre));
        auto *rangee = new QHBoxLayout;
        auto *ic = new QLabel(cadre);
        ic->setPixmap(MaterialIcons::pixmap(icone, theme.mutedText, 16, cadre->devicePixelRatioF()));
        rangee->addWidget(ic);
        // Label and value share the row at a 2 to 3 stretch; the value is right-aligned and wraps,
        // so a long place or profession makes its row taller.
        rangee->addWidget(texte(libelle, cadre, theme.mutedText), 2);
        auto *v = texte(valeur, cadre, {}, true);
        v->setObjectName(u"valeur_"_s + libelle);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setWordWrap(true);
        rangee->addWidget(v, 3);
        rangs->addLayout(rangee);
    }
    colonne->addWidget(cadre);
    return bloc;
}
} // namespace

ClientSheet::ClientSheet(AuthService &auth, Client client, std::function<void()> onModifier,
                         PdfOutput &output, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _service(auth)
    , _parametres(auth)
    , _client(std::move(client))
    , _onModifier(std::move(onModifier))
    , _output(output)
    , _vues(new QStackedWidget(this))
    , _historique(new TabPage(this))
{
    setObjectName(u"clientSheet"_s);
    const AppTheme &theme = AppTheme::current();
    const QColor couleur = ClientsScreen::couleurClient(_client);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 8, 16, 16);

    auto *entete = new QHBoxLayout;
    auto *photo = new QLabel(this);
    photo->setObjectName(u"avatar"_s);
    // Its disc is a tint of the theme's surface: painted again when the theme changes.
    AppTheme::follow(photo, [this, photo] { photo->setPixmap(avatar(_client, 56, devicePixelRatioF())); });
    entete->addWidget(photo);
    auto *noms = new QVBoxLayout;
    auto *nom = texte(_client.nomComplet(), this, {}, true);
    nom->setObjectName(u"nomComplet"_s);
    nom->setWordWrap(true);
    // The wrapped name is capped at two lines plus 2 pixels, so a longer name is cut off rather
    // than pushing the header down.
    nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 2);
    noms->addWidget(nom);
    // Profession is preferred for the subtitle; nationality shows only when there is no
    // profession, and nothing shows when both are empty.
    const QString sousTitre = !_client.profession.isEmpty() ? _client.profession : _client.nationalite;
    if (!sousTitre.isEmpty())
        noms->addWidget(texte(sousTitre, this, theme.mutedText));
    entete->addLayout(noms, 1);
    _boutonHistorique = new QToolButton(this);
    _boutonHistorique->setObjectName(u"boutonHistorique"_s);
    _boutonHistorique->setAutoRaise(true);
    _boutonHistorique->setIconSize(QSize(24, 24));
    connect(_boutonHistorique, &QToolButton::clicked, this, &ClientSheet::toggleHistorique);
    entete->addWidget(_boutonHistorique);
    _modifier = new QPushButton(MaterialIcons::icon(MaterialIcons::edit, couleur), u"Modifier"_s, this);
    _modifier->setObjectName(u"modifier"_s);
    _modifier->setToolTip(u"Modifier"_s);
    _modifier->setAccessibleName(u"Modifier"_s);
    AppTheme::setButtonKind(_modifier, AppTheme::ButtonKind::Text);
    // With an empty onModifier the button does nothing.
    connect(_modifier, &QPushButton::clicked, this, [this] {
        if (_onModifier)
            _onModifier();
    });
    entete->addWidget(_modifier);
    _exporter = new BusyButton(MaterialIcons::pictureAsPdf, u"Exporter PDF"_s, QString(), this);
    _exporter->setObjectName(u"exporterPdf"_s);
    _exporter->setToolTip(u"Exporter PDF"_s);
    _exporter->setAccessibleName(u"Exporter PDF"_s);
    AppTheme::setButtonKind(_exporter, AppTheme::ButtonKind::Text);
    // A text button: its icon and ring in the accent, as its label (white would vanish on the sheet).
    AppTheme::follow(_exporter, [this] { _exporter->setForeground(AppTheme::current().accentText); });
    connect(_exporter, &QPushButton::clicked, this, &ClientSheet::exporterPdf);
    entete->addWidget(_exporter);
    colonne->addLayout(entete);

    // The stack's page 0 is the file and page 1 the history; toggleHistorique selects them by
    // these indexes, so the order of these addWidget calls matters.
    QScrollArea *fiche = defilante(_creerFiche());
    fiche->setObjectName(u"defilementFiche"_s);
    _vues->addWidget(fiche);
    auto *histo = new QWidget;
    auto *histoColonne = new QVBoxLayout(histo);
    histoColonne->setContentsMargins(0, 8, 0, 0);
    histoColonne->addWidget(texte(u"HISTORIQUE DES SÉJOURS"_s, histo, theme.mutedText, true));
    auto *liste = new QWidget;
    auto *carte = new QFrame(liste);
    AppTheme::makeCard(carte);
    // _lignes is the card's layout, which _afficherSejours refills; the stretch under the card in
    // pile keeps the card at the top when it holds few rows.
    _lignes = new QVBoxLayout(carte);
    _lignes->setContentsMargins(12, 4, 12, 4);
    auto *pile = new QVBoxLayout(liste);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->addWidget(carte);
    pile->addStretch(1);
    QScrollArea *defilement = defilante(liste);
    defilement->setObjectName(u"defilementHistorique"_s);
    _historique->setContent(defilement);
    _historique->setEmptyState(MaterialIcons::hotel, u"Aucun séjour enregistré"_s);
    // The loader fetches this client's stays by id; the result callback fills the rows, keeps the
    // list for the export, and answers whether any stay came back.
    _historique->setLoader([this](bool silent) {
        _historique->load<QList<Sejour>>([this] { return _service.getSejoursClient(_client.id); },
                                         [this](QList<Sejour> sejours) {
                                             _afficherSejours(sejours);
                                             return !sejours.isEmpty();
                                         },
                                         silent);
    });
    histoColonne->addWidget(_historique, 1);
    _vues->addWidget(histo);
    colonne->addWidget(_vues, 1);

    // Set to true so that the toggle below flips it to false: the sheet opens on the file, and
    // that same call sets the history button's icon, hides the export button and selects page 0.
    // It has to come after all three buttons exist.
    _historiqueAffiche = true;
    toggleHistorique();
}

QWidget *ClientSheet::_creerFiche()
{
    const AppTheme &theme = AppTheme::current();
    const QColor couleur = ClientsScreen::couleurClient(_client);
    auto *fiche = new QWidget;
    auto *colonne = new QVBoxLayout(fiche);
    colonne->setContentsMargins(0, 8, 0, 0);

    auto *resume = new QFrame(fiche);
    resume->setObjectName(u"resume"_s);
    // The summary band is an 8% tint of the client's colour.
    AppTheme::setTint(resume, couleur, 0.08);
    auto *stats = new QHBoxLayout(resume);
    // The three figures are the number of stays, the total spent ("—" when it is zero or below)
    // and the last stay's short date ("—" when there is none).
    stats->addWidget(statItem(QString::number(_client.nbSejours), pluriel(_client.nbSejours, u"séjour"_s),
                              couleur, resume),
                     1);
    stats->addWidget(AppTheme::divider(Qt::Vertical, resume));
    stats->addWidget(statItem(_client.totalDepense > 0 ? Formatters::montant(_client.totalDepense) : u"—"_s,
                              u"dépensé"_s, AppTheme::clientColor(2), resume),
                     1);
    stats->addWidget(AppTheme::divider(Qt::Vertical, resume));
    stats->addWidget(statItem(_client.dernierSejour ? dateCourte(*_client.dernierSejour) : u"—"_s,
                              u"dernier séjour"_s, theme.mutedText, resume),
                     1);
    colonne->addWidget(resume);

    // The loyalty banner appears only from two stays on, the same threshold the register's
    // "fidèle" count uses.
    if (_client.nbSejours > 1) {
        auto *banniere = new QHBoxLayout;
        auto *etoile = new QLabel(fiche);
        etoile->setPixmap(MaterialIcons::pixmap(MaterialIcons::star, AppTheme::clientColor(2), 18,
                                                fiche->devicePixelRatioF()));
        banniere->addWidget(etoile);
        auto *fidele = texte(u"Client fidèle — "_s + QString::number(_client.nbSejours) + u" séjours"_s,
                             fiche, AppTheme::clientColor(2), true);
        fidele->setObjectName(u"clientFidele"_s);
        banniere->addWidget(fidele, 1);
        colonne->addLayout(banniere);
    }

    // When all five personal values are empty, section returns null and nothing is added.
    if (QWidget *perso =
            section(u"Informations personnelles"_s,
                    {{MaterialIcons::calendarToday, u"Date de naissance"_s, _client.dateNaissanceFormatee()},
                     {MaterialIcons::hotel, u"Lieu de naissance"_s, _client.lieuNaissance},
                     {MaterialIcons::flag, u"Nationalité"_s, _client.nationalite},
                     {MaterialIcons::work, u"Profession"_s, _client.profession},
                     {MaterialIcons::phone, u"Contact permanent"_s, _client.telephone}},
                    fiche))
        colonne->addWidget(perso);
    // The document section is built only when a type or a number exists, so an issue date or place
    // alone does not show it; an empty type keeps its label lookup skipped and its row dropped.
    if (!_client.typePiece.isEmpty() || !_client.numeroPiece.isEmpty())
        if (QWidget *piece = section(
                u"Pièce d'identité"_s,
                {{MaterialIcons::assignmentInd, u"Type"_s,
                  _client.typePiece.isEmpty() ? QString() : Client::labelTypePiece(_client.typePiece)},
                 {MaterialIcons::assignmentInd, u"Numéro"_s, _client.numeroPiece},
                 {MaterialIcons::calendarToday, u"Délivrée le"_s, _client.dateDelivranceFormatee()},
                 {MaterialIcons::business, u"Délivrée à"_s, _client.lieuDelivrance}},
                fiche))
            colonne->addWidget(piece);
    // The stretch holds the sections at the top when the file is shorter than the view.
    colonne->addStretch(1);
    return fiche;
}

QString ClientSheet::texteDepart(const std::optional<QString> &dateSortie)
{
    // A missing or empty departure reads "En cours"; any other text goes through dateSejour, so
    // one that does not read as a date shows today's date.
    return dateSortie && !dateSortie->isEmpty() ? dateSejour(*dateSortie) : u"En cours"_s;
}

void ClientSheet::toggleHistorique()
{
    // The state flips first; every setting below reads the new value.
    _historiqueAffiche = !_historiqueAffiche;
    const QColor couleur = _historiqueAffiche ? AppTheme::clientColor(2) : AppTheme::clientColor(0);
    const QString aide = _historiqueAffiche ? u"Masquer l'historique"_s : u"Voir l'historique"_s;
    _boutonHistorique->setIcon(MaterialIcons::icon(MaterialIcons::history, couleur));
    _boutonHistorique->setToolTip(aide);
    _boutonHistorique->setAccessibleName(aide);
    // "Modifier" shows only on the file and the export only on the history.
    _modifier->setVisible(!_historiqueAffiche);
    _exporter->setVisible(_historiqueAffiche);
    _vues->setCurrentIndex(_historiqueAffiche ? 1 : 0);
    if (_historiqueAffiche) {
        // Each showing reads the history again.
        _sejours.clear();
        // Because the list is cleared before the reload, exporterPdf returns at once until the
        // reloaded stays arrive.
        _historique->reload();
    }
}

void ClientSheet::_afficherSejours(const QList<Sejour> &sejours)
{
    // The export works from this copy.
    _sejours = sejours;
    // takeAt(0) until empty removes every earlier item: rows, dividers and the trailing stretch.
    // The stretch has no widget, and deleting its null widget pointer does nothing.
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AppTheme &theme = AppTheme::current();
    // Rows and dividers are created as children of the card that owns _lignes.
    QWidget *hote = _lignes->parentWidget();
    for (int i = 0; i < sejours.size(); ++i) {
        const Sejour &s = sejours[i];
        if (i > 0)
            _lignes->addWidget(AppTheme::divider(Qt::Horizontal, hote));
        auto *rangee = new QWidget(hote);
        rangee->setObjectName(u"sejour"_s);
        auto *ligne = new QHBoxLayout(rangee);
        ligne->setContentsMargins(0, 6, 0, 6);
        auto *lit = new QLabel(rangee);
        // The bed badge is redrawn through follow, so its tint changes with the theme.
        AppTheme::follow(lit, [lit] {
            lit->setPixmap(MaterialIcons::badge(MaterialIcons::bed, AppTheme::clientColor(1),
                                                AppTheme::tint(AppTheme::clientColor(1), 0.12), 32, 18, 8,
                                                lit->devicePixelRatioF()));
        });
        ligne->addWidget(lit);
        auto *textes = new QVBoxLayout;
        textes->addWidget(texte(u"Chambre "_s + s.chambreNumero, rangee, {}, true));
        // A stay with no entry date shows "—"; the period reads arrival, arrow, departure, for
        // example "… → En cours" for a stay still open.
        const QString arrivee = s.dateEntree.isEmpty() ? u"—"_s : dateSejour(s.dateEntree);
        auto *periode = texte(arrivee + u" → "_s + texteDepart(s.dateSortie), rangee, theme.mutedText);
        periode->setObjectName(u"periode"_s);
        textes->addWidget(periode);
        ligne->addLayout(textes, 1);
        // The origin column is added only when it has text.
        if (!s.origine.isEmpty())
            ligne->addWidget(texte(s.origine, rangee, theme.mutedText));
        // The row's accessible name joins the room number and the period text.
        rangee->setAccessibleName(u"Chambre "_s + s.chambreNumero + u", "_s + periode->text());
        _lignes->addWidget(rangee);
    }
    // The rows keep their height; the box grows below them.
    _lignes->addStretch(1);
}

void ClientSheet::exporterPdf()
{
    // Nothing happens when there are no stays or while an export is running, so a second click
    // during the work starts nothing.
    if (_sejours.isEmpty() || _exportEnCours)
        return;
    _exportEnCours = true;
    _exporter->setBusy(true);
    // fin ends every path: it clears the flag and the busy state, and emits the path, which is
    // empty when nothing was written.
    auto fin = [this](const QString &chemin) {
        _exportEnCours = false;
        _exporter->setBusy(false);
        Q_EMIT exportTermine(chemin);
    };
    Async::when(this, _parametres.getConfig(), [this, fin](ConfigHotel config) {
        QString nomHotel = config.nom;
        // An empty name in the settings falls back to the session's hotel name, then to the fixed
        // name.
        if (nomHotel.isEmpty())
            nomHotel = _auth.hotelNom().value_or(u"BIVORA"_s);
        try {
            // The document is dated today and built before the file is chosen, so a failure to
            // build it ends the export before any file dialog opens.
            const QByteArray pdf =
                ClientSejoursPdf::generer(_client, _sejours, nomHotel, Clock::now().date());
            // The output is asked for a path, with a file name suggested from the client.
            const QString chemin = _output.choisirFichier(ClientSejoursPdf::nomFichier(_client), this);
            QFile fichier(chemin);
            // An empty path, a file that cannot be opened, or a write shorter than the document
            // all end with an empty path.
            if (chemin.isEmpty() || !fichier.open(QIODevice::WriteOnly) || fichier.write(pdf) != pdf.size())
                return fin(QString());
            fin(chemin);
        } catch (const std::exception &) {
            // A document that cannot be made or written only stops the indicator.
            fin(QString());
        }
    });
}
