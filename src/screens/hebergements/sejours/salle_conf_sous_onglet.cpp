// The conference-room rentals that are over, newest first, with a search, and the invoice of a rental
// printed again.
#include "screens/hebergements/sejours/salle_conf_sous_onglet.h"

#include "base/formatters.h"
#include "documents/facture_salle_pdf.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/pdf_preview.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// The result of both reads, handed to the page's loader in one piece.
struct LectureSalles
{
    QList<ReservationSalle> reservations;
    ConfigHotel config;
};

// Both reads start together.
QCoro::Task<LectureSalles> lireSalles(ParametresService &parametres)
{
    // Both requests are started before either is awaited, so they run together; awaiting them in
    // turn only fixes the order in which their results are taken.
    auto reservations = parametres.getReservationsSalles();
    auto config = parametres.getConfig();
    LectureSalles lecture;
    lecture.reservations = co_await std::move(reservations);
    lecture.config = co_await std::move(config);
    co_return lecture;
}

// The date and start time come from debut and only the end time from fin, so a rental ending on a
// later day still shows just its start date.
QString periode(const ReservationSalle &r)
{
    const QLocale fr(QLocale::French);
    return fr.toString(r.debut, u"dd/MM/yyyy"_s) + u"  "_s + fr.toString(r.debut, u"HH:mm"_s) + u" – "_s +
           fr.toString(r.fin, u"HH:mm"_s);
}

// One rental: the client's initial, the client, the room, the period, the type and guests, the amount
// and what was paid.
class LocationDelegate : public CardDelegate
{
public:
    LocationDelegate(const RecordTableModel<ReservationSalle> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    // Every card is 84 pixels high, whatever its width.
    int cardHeight(const QModelIndex &, int) const override { return 84; }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const ReservationSalle &l = _model.record(index);
        const QColor teal = AppTheme::teal();
        const qreal dpr = p->device()->devicePixelRatioF();
        QFont f = p->font();
        QFont gras = f;
        gras.setBold(true);
        const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);

        const QRect avatar(r.left(), r.top() + 4, 44, 44);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(teal, 0.12));
        p->drawEllipse(avatar);
        p->restore();
        // An empty client name draws "?" in the avatar; otherwise the name's first letter,
        // upper-cased.
        const QString initiale = l.clientNom.isEmpty() ? u"?"_s : l.clientNom.left(1).toUpper();
        drawText(p, avatar, initiale, gras, teal, Qt::AlignCenter);

        const int x = avatar.right() + 12;
        const int droite = 150;
        // The text column starts 12 pixels right of the 44-pixel avatar. It leaves 150 pixels for
        // the amount column and 28 for the receipt icon: with r from 0 to 599, x is 56 and the
        // width is 599 − 28 − 150 − 56 = 365.
        const int largeur = r.right() - 28 - droite - x;
        drawText(p, QRect(x, r.top(), largeur, 20), l.clientNom, gras, theme.text);
        p->drawPixmap(x, r.top() + 23, MaterialIcons::pixmap(MaterialIcons::meetingRoom, teal, 14, dpr));
        drawText(p, QRect(x + 18, r.top() + 20, largeur - 18, 20), l.salleNom, petit, teal);
        p->drawPixmap(x, r.top() + 43,
                      MaterialIcons::pixmap(MaterialIcons::schedule, theme.mutedText, 14, dpr));
        drawText(p, QRect(x + 18, r.top() + 40, largeur - 18, 20), periode(l), petit, theme.mutedText);
        // drawBadge returns the badge's rectangle, so the guests badge is placed 6 pixels to the
        // right of the type badge.
        const QRect type = drawBadge(p, QPoint(x, r.top() + 62),
                                     SalleConfSousOnglet::labelType(l.typeLocation), theme.mutedText, petit);
        drawBadge(p, QPoint(type.right() + 6, r.top() + 62), QString::number(l.nbPersonnes) + u" pers."_s,
                  theme.mutedText, petit);

        const QRect colonne(r.right() - 28 - droite, r.top(), droite, r.height());
        // Price, right-aligned. The line under it turns positive only when what was paid reaches
        // the price, and shows as pending otherwise.
        drawText(p, QRect(colonne.left(), colonne.top() + 10, droite, 20), Formatters::montant(l.tarif), gras,
                 theme.text, Qt::AlignRight | Qt::AlignVCenter);
        // What was recorded as paid, which the invoice prints too.
        drawText(p, QRect(colonne.left(), colonne.top() + 32, droite, 18),
                 u"Payé "_s + Formatters::montant(l.paye()), petit,
                 l.paye() >= l.tarif ? AppTheme::positive() : AppTheme::pending(),
                 Qt::AlignRight | Qt::AlignVCenter);
        // The receipt icon sits in the 28-pixel right margin, centred vertically on the card.
        p->drawPixmap(r.right() - 20, r.center().y() - 10,
                      MaterialIcons::pixmap(MaterialIcons::receipt, teal, 20, dpr));
    }

    // One button covers the whole card. The constructor's click handler ignores the button's name
    // and prints the invoice.
    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        // The whole card prints the invoice.
        return {Button{u"facture"_s, QString(), QColor(Qt::transparent), rect}};
    }

private:
    const RecordTableModel<ReservationSalle> &_model;
};
} // namespace

SalleConfSousOnglet::SalleConfSousOnglet(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _parametres(auth)
    , _model(new RecordTableModel<ReservationSalle>({{u"Location"_s,
                                                      [](const ReservationSalle &r) {
                                                          // The model's single column joins client, room,
                                                          // period, price and amount paid into one line of
                                                          // text.
                                                          return u"%1, %2, %3, %4, payé %5"_s.arg(
                                                              r.clientNom, r.salleNom, periode(r),
                                                              Formatters::montant(r.tarif),
                                                              Formatters::montant(r.paye()));
                                                      }}},
                                                    this))
    , _filtre(new RecordFilterProxy(this))
    , _page(new TabPage(this))
{
    setObjectName(u"salleConfSousOnglet"_s);
    // The search looks at the client name, the room name and the phone number, one per line; a
    // missing phone adds an empty line.
    _model->setSearchText([](const ReservationSalle &r) {
        return r.clientNom + u'\n' + r.salleNom + u'\n' + r.clientTelephone.value_or(QString());
    });
    _filtre->setSourceModel(_model);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 8, 12, 8);
    _recherche =
        new SearchField(u"Rechercher par client ou salle…"_s, u"Rechercher une location de salle"_s, this);
    _recherche->setObjectName(u"rechercheLocation"_s);
    // Typing in the field sets the proxy's filter, and the list and the page's empty state both
    // follow the proxy.
    _recherche->drive(_filtre);
    colonne->addWidget(_recherche);

    _liste = new CardListView;
    _liste->setObjectName(u"locations"_s);
    _liste->setAccessibleName(u"Locations de salle terminées"_s);
    _liste->setModel(_filtre);
    _liste->viewport()->setAutoFillBackground(false);
    auto *delegue = new LocationDelegate(*_model, _liste);
    _liste->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &) {
        imprimerFactureSalle(_model->record(index));
    });
    _page->setContent(_liste);
    _page->setEmptyState(MaterialIcons::meetingRoom, u"Aucune location de salle terminée"_s);
    _page->watch(_filtre);
    colonne->addWidget(_page, 1);

    // The page calls this loader when it reloads; silent is passed through to load.
    _page->setLoader([this](bool silent) { charger(silent); });
    charger();
}

SalleConfSousOnglet::~SalleConfSousOnglet() = default;

const QList<ReservationSalle> &SalleConfSousOnglet::locations() const
{
    return _model->records();
}

QList<ReservationSalle> SalleConfSousOnglet::filtrees() const
{
    return visibleRecords(*_model, *_filtre);
}

QString SalleConfSousOnglet::labelType(const QString &typeLocation)
{
    // Any other type, including an empty one, is shown as "À l'heure".
    if (typeLocation == u"demi_journee")
        return u"Demi-journée"_s;
    if (typeLocation == u"journee")
        return u"Journée"_s;
    return u"À l'heure"_s;
}

QString SalleConfSousOnglet::nomFichierFacture(const ReservationSalle &r)
{
    // Copies are made because replace changes its string in place and the rental is const. "Client
    // X" in "Salle A" gives facture_salle_Client_X_Salle_A.pdf.
    return u"facture_salle_"_s + QString(r.clientNom).replace(u' ', u'_') + u'_' +
           QString(r.salleNom).replace(u' ', u'_') + u".pdf"_s;
}

void SalleConfSousOnglet::charger(bool silent)
{
    // Only rentals whose status is "terminee" are kept, sorted by start, newest first. The sort is
    // stable, so rentals with equal starts keep the order they were read in.
    _page->load<LectureSalles>([this] { return lireSalles(_parametres); },
                               [this](LectureSalles lecture) {
                                   QList<ReservationSalle> terminees;
                                   for (const ReservationSalle &r : std::as_const(lecture.reservations))
                                       if (r.statut == u"terminee")
                                           terminees.append(r);
                                   std::stable_sort(terminees.begin(), terminees.end(),
                                                    [](const ReservationSalle &a, const ReservationSalle &b) {
                                                        return a.debut > b.debut;
                                                    });
                                   _model->setRecords(terminees);
                                   // The configuration is set only once a load succeeds; until
                                   // then imprimerFactureSalle returns at once without asking for
                                   // a mode.
                                   _config = std::move(lecture.config);
                                   // Runs after the records are set, so it reports whether the
                                   // filtered list now has any row to show.
                                   return _filtre->rowCount() > 0;
                               },
                               silent);
}

// The choice stays empty when the dialog is cancelled or closed. Only the four modes passed to
// ModesPaiement::parmi can be offered, as one outlined button each in the mode's colour.
std::optional<QString> SalleConfSousOnglet::demanderMode(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"modeReglement"_s);
    dialog.setWindowTitle(u"Mode de règlement"_s);
    auto *colonne = new QVBoxLayout(&dialog);
    std::optional<QString> choisi;
    for (const ModePaiement &m : ModesPaiement::parmi({u"especes", u"carte", u"mobile_money", u"virement"})) {
        const QColor couleur = m.couleur();
        auto *bouton = new QPushButton(MaterialIcons::icon(m.icone, couleur), m.labelLong, &dialog);
        bouton->setObjectName(u"mode_"_s + m.code);
        bouton->setAccessibleName(m.labelLong);
        AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Outlined);
        AppTheme::setAccent(bouton, couleur);
        // The lambda writes through references to the dialog and choisi. Both live in this
        // function, and exec below does not return until the dialog has closed.
        QObject::connect(bouton, &QPushButton::clicked, &dialog, [&dialog, &choisi, m] {
            choisi = m.code;
            dialog.accept();
        });
        colonne->addWidget(bouton);
    }
    auto *annuler = new QPushButton(u"Annuler"_s, &dialog);
    annuler->setAccessibleName(u"Annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    QObject::connect(annuler, &QPushButton::clicked, &dialog, &QDialog::reject);
    colonne->addWidget(annuler);
    dialog.exec();
    return choisi;
}

void SalleConfSousOnglet::imprimerFactureSalle(const ReservationSalle &reservation)
{
    // Without a configuration read by charger, nothing is asked and nothing is printed.
    if (!_config)
        return;
    // The mode dialog runs its own event loop, and this widget may be destroyed meanwhile, so self
    // is checked before this is used again.
    QPointer<SalleConfSousOnglet> self(this);
    const std::optional<QString> mode = _choixMode(this);
    if (!mode || !self)
        return;
    // The invoice prints what the rental's check-out recorded as paid, not its price.
    PdfBuilder constructeur = [reservation, config = *_config, nom = _auth.userNomComplet(),
                               role = _auth.roleLabel(),
                               reseau = QPointer<QNetworkAccessManager>(&_auth.network())] {
        return FactureSallePdf::generer(reservation, config, nom, role, reservation.paye(), reseau);
    };
    // The preview is tied to this widget through Async::run, with the file name from
    // nomFichierFacture and the title "Facture — " followed by the room.
    Async::run(this, ouvrirApercuPdf(this, std::move(constructeur), nomFichierFacture(reservation),
                                     u"Facture — "_s + reservation.salleNom));
}
