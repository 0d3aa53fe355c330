// The details of a booking tapped on the chart: a coloured header band, labelled rows, and the buttons
// that close the dialog and then ask the planning to change or cancel it.
#include "screens/planning/chart/reservation_dialogs.h"

#include "base/formatters.h"
#include "documents/facture_salle_pdf.h"
#include "widgets/app_theme.h"
#include "widgets/chart_colors.h"
#include "widgets/material_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Header labels take the on-colour ink at the given opacity. This is why the subtitle, at 0.8,
// reads lighter than the title.
QLabel *texteBlanc(const QString &texte, AppTheme::TextStyle style, qreal opacite, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setFont(AppTheme::font(style));
    QColor couleur = ChartColors::onColor();
    couleur.setAlphaF(float(opacite));
    AppTheme::setInk(label, couleur);
    return label;
}
} // namespace

// The constructor builds the header band and an empty three-column grid. Subclasses fill the grid
// with ajouterLigne and then call ajouterBoutons, which appends the button block below the grid in
// the column.
DetailReservationDialog::DetailReservationDialog(const QColor &bande, const QString &titre,
                                                 const QString &sousTitre, const QString &puce,
                                                 QWidget *parent)
    : QDialog(parent)
    , _bande(bande)
{
    setWindowTitle(titre);
    setAccessibleName(titre);
    // The dialog deletes itself once it is closed, whether by accept or by reject.
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumWidth(380);
    setMinimumWidth(340);

    _colonne = new QVBoxLayout(this);
    // There are no side or top margins, so the header band painted in paintEvent reaches the
    // dialog's edges. The rows and the buttons carry their own 20 px margins.
    _colonne->setContentsMargins(0, 0, 0, 20);
    _colonne->setSpacing(0);

    _entete = new QWidget(this);
    _entete->setObjectName(u"enteteDetail"_s);
    auto *entete = new QHBoxLayout(_entete);
    entete->setContentsMargins(20, 20, 20, 20);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    QLabel *labelTitre = texteBlanc(titre, AppTheme::TextStyle::HeaderTitle, 1.0, _entete);
    labelTitre->setObjectName(u"titreDetail"_s);
    labelTitre->setWordWrap(true);
    QLabel *labelSous = texteBlanc(sousTitre, AppTheme::TextStyle::BodyMedium, 0.8, _entete);
    labelSous->setObjectName(u"sousTitreDetail"_s);
    textes->addWidget(labelTitre);
    textes->addWidget(labelSous);
    entete->addLayout(textes, 1);
    QLabel *labelPuce = texteBlanc(puce, AppTheme::TextStyle::Strong, 1.0, _entete);
    labelPuce->setObjectName(u"puceDetail"_s);
    labelPuce->setContentsMargins(10, 4, 10, 4);
    entete->addWidget(labelPuce, 0, Qt::AlignTop);
    _colonne->addWidget(_entete);

    _lignes = new QGridLayout;
    _lignes->setContentsMargins(20, 20, 20, 8);
    _lignes->setHorizontalSpacing(10);
    _lignes->setVerticalSpacing(12);
    // Column 0 holds the icon, column 1 the label (at least 80 px wide) and column 2 the value.
    // Column 2 takes all spare width and wraps long text.
    _lignes->setColumnMinimumWidth(1, 80);
    _lignes->setColumnStretch(2, 1);
    _colonne->addLayout(_lignes);
}

void DetailReservationDialog::ajouterLigne(char16_t glyphe, const QString &label, const QString &valeur)
{
    // Each call adds a row below the rows already in the grid.
    const int ligne = _lignes->rowCount();
    auto *icone = new QLabel(this);
    // The icon's pixmap is rendered again on each theme change, in the theme's muted colour and at
    // the label's device pixel ratio, so it stays sharp on high-density screens.
    AppTheme::follow(icone, [icone, glyphe] {
        icone->setPixmap(
            MaterialIcons::pixmap(glyphe, ChartColors::current().mutedText, 16, icone->devicePixelRatioF()));
    });
    auto *labelLabel = new QLabel(label, this);
    AppTheme::setTextStyle(labelLabel, AppTheme::TextStyle::Caption);
    auto *labelValeur = new QLabel(valeur, this);
    // The object name is derived from the row's label, so two rows with the same label share a
    // name.
    labelValeur->setObjectName(u"valeur_"_s + label);
    labelValeur->setWordWrap(true);
    labelValeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AppTheme::setTextStyle(labelValeur, AppTheme::TextStyle::Strong);
    _lignes->addWidget(icone, ligne, 0, Qt::AlignTop);
    _lignes->addWidget(labelLabel, ligne, 1, Qt::AlignTop);
    _lignes->addWidget(labelValeur, ligne, 2, Qt::AlignTop);
}

void DetailReservationDialog::ajouterBoutons(const QColor &couleurModifier, std::function<void()> onModifier,
                                             std::function<void()> onAnnuler)
{
    auto *boutons = new QGridLayout;
    boutons->setContentsMargins(20, 8, 20, 0);
    boutons->setHorizontalSpacing(12);
    boutons->setVerticalSpacing(8);
    auto *fermer = new QPushButton(u"Fermer"_s, this);
    fermer->setObjectName(u"fermer"_s);
    fermer->setAccessibleName(u"Fermer"_s);
    AppTheme::setButtonKind(fermer, AppTheme::ButtonKind::Outlined);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    // After "Modifier" or "Annuler la réservation" the dialog is gone before the planning opens its
    // sheet or its confirmation over the chart.
    const auto fermerPuis = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            accept();
            action();
        };
    };
    // With a Modifier action, Fermer and Modifier share the first row. Without one, Fermer spans
    // both columns alone.
    if (onModifier) {
        boutons->addWidget(fermer, 0, 0);
        auto *modifier = new QPushButton(u"Modifier"_s, this);
        modifier->setObjectName(u"modifier"_s);
        modifier->setAccessibleName(u"Modifier"_s);
        modifier->setIcon(MaterialIcons::icon(MaterialIcons::edit, ChartColors::onColor()));
        AppTheme::setButtonKind(modifier, AppTheme::ButtonKind::Filled);
        AppTheme::setAccent(modifier, couleurModifier);
        connect(modifier, &QPushButton::clicked, this, fermerPuis(std::move(onModifier)));
        boutons->addWidget(modifier, 0, 1);
    } else {
        boutons->addWidget(fermer, 0, 0, 1, 2);
    }
    if (onAnnuler) {
        auto *annuler = new QPushButton(u"Annuler la réservation"_s, this);
        annuler->setObjectName(u"annulerReservation"_s);
        annuler->setAccessibleName(u"Annuler la réservation"_s);
        AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Outlined);
        AppTheme::setAccent(annuler, AppTheme::negative());
        connect(annuler, &QPushButton::clicked, this, fermerPuis(std::move(onAnnuler)));
        // The cancel button always takes its own full-width second row.
        boutons->addWidget(annuler, 1, 0, 1, 2);
    }
    _colonne->addLayout(boutons);
}

void DetailReservationDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // _entete is a direct child of the dialog, so its geometry is already in the dialog's
    // coordinates, and the band is painted beneath it there.
    const QRectF bande = _entete->geometry();
    // Rounded at the top only: the lower corners are squared by a plain rectangle over them.
    QPainterPath chemin;
    chemin.addRoundedRect(bande, 16, 16);
    // A plain rectangle over the lower half squares off the bottom corners. simplified() merges
    // the two shapes into one outline, so the fill has no gaps.
    chemin.addRect(bande.adjusted(0, bande.height() / 2, 0, 0));
    p.fillPath(chemin.simplified(), _bande);
    // The chip's geometry is relative to _entete, so it is shifted by the band's top-left corner.
    // The lookup relies on the "puceDetail" object name set in the constructor.
    const QRect puce =
        _entete->findChild<QLabel *>(u"puceDetail"_s)->geometry().translated(bande.topLeft().toPoint());
    QColor voile = ChartColors::onColor();
    voile.setAlphaF(0.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(voile);
    p.drawRoundedRect(puce, 8, 8);
}

// ---- Room reservation ----

ReservationDialog::ReservationDialog(const Reservation &r, const Chambre &chambre,
                                     std::function<void()> onModifier, std::function<void()> onAnnuler,
                                     QWidget *parent)
    : DetailReservationDialog(r.couleurStatut(), r.clientNomComplet(), r.statutLabel(),
                              u"Ch. "_s + chambre.numero, parent)
{
    setObjectName(u"reservationDialog"_s);
    namespace I = MaterialIcons;
    ajouterLigne(I::login, u"Arrivée"_s, Formatters::dateJour(r.dateArrivee));
    ajouterLigne(I::logout, u"Départ"_s, Formatters::dateJour(r.dateDepart));
    // Calendar nights, as everywhere else: 14:00 on the 10th to 11:00 on the 12th is two nights.
    ajouterLigne(I::nightsStay, u"Nuits"_s, QString::number(r.nbNuits()) + u" nuit(s)"_s);
    ajouterLigne(I::people, u"Personnes"_s, QString::number(r.nbPersonnes));
    ajouterLigne(I::language, u"Source"_s, r.source);
    ajouterLigne(I::payments, u"Montant"_s, Formatters::montant(r.montantTotal));
    // A checked-in stay gets no cancel button: an empty function makes ajouterBoutons skip it.
    ajouterBoutons(r.couleurStatut(), std::move(onModifier),
                   r.statut == u"checked_in" ? std::function<void()>() : std::move(onAnnuler));
}

// ---- Conference booking ----

QString SalleReservationDialog::labelStatut(const QString &statut)
{
    // Any other value, including an empty one, reads "Confirmée".
    if (statut == u"en_cours")
        return u"En cours"_s;
    if (statut == u"terminee")
        return u"Terminée"_s;
    if (statut == u"annulee")
        return u"Annulée"_s;
    return u"Confirmée"_s;
}

SalleReservationDialog::SalleReservationDialog(const ReservationSalle &r, const SalleConference &salle,
                                               std::function<void()> onModifier,
                                               std::function<void()> onAnnuler, QWidget *parent)
    : DetailReservationDialog(AppTheme::teal(), r.entreprise.value_or(r.clientNom), labelStatut(r.statut),
                              salle.code, parent)
{
    setObjectName(u"salleReservationDialog"_s);
    namespace I = MaterialIcons;
    ajouterLigne(I::meetingRoom, u"Salle"_s, salle.nom);
    ajouterLigne(I::person, u"Client"_s, r.clientNom);
    if (r.entreprise)
        ajouterLigne(I::business, u"Entreprise"_s, *r.entreprise);
    ajouterLigne(I::calendarToday, u"Date"_s, Formatters::dateJour(r.debut));
    ajouterLigne(I::schedule, u"Horaire"_s, heureRange(r.debut, r.fin));
    ajouterLigne(I::category, u"Type"_s, FactureSallePdf::labelTypeLocation(r.typeLocation));
    ajouterLigne(I::people, u"Personnes"_s, QString::number(r.nbPersonnes));
    ajouterLigne(I::payments, u"Tarif"_s, Formatters::montant(r.tarif));
    if (r.chambreNumero)
        ajouterLigne(I::hotel, u"Chambre"_s, u"Résident ch. "_s + *r.chambreNumero);
    // Notes get a row only when present and not empty. An empty string would otherwise leave a
    // bare label.
    if (r.notes && !r.notes->isEmpty())
        ajouterLigne(I::description, u"Notes"_s, *r.notes);
    ajouterBoutons(AppTheme::teal(), std::move(onModifier), std::move(onAnnuler));
}

QString SalleReservationDialog::heureRange(const QDateTime &debut, const QDateTime &fin)
{
    // Only the hours are shown, because the date has its own row above.
    return debut.toString(u"HH:mm"_s) + u" – "_s + fin.toString(u"HH:mm"_s);
}
