// The occupancy chart: rooms by floor, then conference rooms, against a window of days, one bar per
// booking; a tap on a bar opens its detail dialog.
#include "screens/planning/chart/gantt_chart.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/facture_salle_pdf.h"
#include "screens/planning/chart/reservation_dialogs.h"
#include "widgets/app_theme.h"
#include "widgets/chart_colors.h"
#include "widgets/material_icons.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <map>

using namespace Qt::StringLiterals;

namespace {
// Indexed by dayOfWeek() - 1: Monday, day 1, gives "Lun", and Sunday, day 7, gives "Dim".
constexpr std::array<QStringView, 7> joursCourts = {u"Lun", u"Mar", u"Mer", u"Jeu", u"Ven", u"Sam", u"Dim"};

QString ligneCaution(double caution)
{
    // Only a positive deposit adds a line; zero gives an empty string, so the tooltip ends without
    // a blank line.
    return caution > 0 ? u"\n🛡 Caution : "_s + Formatters::montant(caution) : QString();
}

QFont policeBarre()
{
    QFont font = AppTheme::font(AppTheme::TextStyle::Label);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont policeGras(AppTheme::TextStyle style)
{
    QFont font = AppTheme::font(style);
    font.setBold(true);
    return font;
}

bool weekEnd(QDate date)
{
    // Qt::Saturday is 6 and Sunday is 7, so both count as weekend.
    return date.dayOfWeek() >= Qt::Saturday;
}
} // namespace

GanttChart::GanttChart(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(u"ganttChart"_s);
    setAccessibleName(u"Planning des chambres et des salles"_s);
    setFrameShape(QFrame::NoFrame);
    // Mouse tracking delivers moves with no button held, which the hover highlight relies on.
    viewport()->setMouseTracking(true);
    // The viewport is opaque because paintEvent first fills it entirely, so Qt needs no background
    // erase.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // An arrow key or wheel step moves by one day across, or by one row down.
    horizontalScrollBar()->setSingleStep(largeurJour);
    verticalScrollBar()->setSingleStep(hauteurLigne);
    // Hover fades from 0 to 1 over 150 ms. Each value change repaints the viewport, and
    // _peindreBarre reads the current value for the hovered bar.
    _survol.setStartValue(0.0);
    _survol.setEndValue(1.0);
    _survol.setDuration(150);
    connect(&_survol, &QVariantAnimation::valueChanged, viewport(), qOverload<>(&QWidget::update));
    // A theme change repaints with the new colours.
    AppTheme::follow(this, [this] { viewport()->update(); });
}

void GanttChart::setDonnees(QList<Chambre> chambres, QList<Reservation> reservations,
                            QList<SalleConference> salles, QList<ReservationSalle> reservationsSalles)
{
    _chambres = std::move(chambres);
    _reservations = std::move(reservations);
    _salles = std::move(salles);
    _reservationsSalles = std::move(reservationsSalles);
    // Rows and bars are rebuilt from the new lists.
    _construire();
}

void GanttChart::setFenetre(const QDateTime &debut, int nbJours)
{
    _debut = debut;
    // A negative count becomes 0, which leaves the chart with no columns.
    _nbJours = std::max(0, nbJours);
    _construire();
}

// Converts a booking into the columns it covers, by date only, with the end excluded. In a 7-day
// window, a booking from day 2 to day 5 gives (2, 5). One that starts 3 days before the window and
// ends on day 2 gives (0, 2).
std::optional<std::pair<int, int>> GanttChart::colonnes(QDate fenetre, const QDateTime &debut,
                                                        const QDateTime &fin, int nbJours)
{
    const QDate a = debut.date();
    QDate d = fin.date();
    // An end on or before the start day still fills one day.
    if (d <= a)
        d = a.addDays(1);
    // Clamping to [0, nbJours] trims bookings that overflow the window. A booking wholly before it
    // gives (0, 0), and one wholly after it gives (nbJours, nbJours).
    const int s = int(std::clamp<qint64>(fenetre.daysTo(a), 0, nbJours));
    const int e = int(std::clamp<qint64>(fenetre.daysTo(d), 0, nbJours));
    // An empty span means the booking misses the window, and it gets no bar.
    if (s >= e)
        return std::nullopt;
    return std::pair{s, e};
}

// ---- Layout: one flat table of rows, each with its bars, rebuilt when the data or the window change ----

void GanttChart::_construire()
{
    _lignes.clear();
    _barres.clear();
    // Old bar indexes no longer hold, so any pending press is dropped.
    _barrePressee = -1;
    int y = 0;
    // Appends a row at the running y and records where its bars will start in _barres. It returns
    // the new row, which is used before the next row is appended, since appending can move
    // _lignes.
    const auto ajouter = [&](Sorte sorte, int index, int hauteur) -> Ligne & {
        _lignes.append(Ligne{sorte, y, index, int(_barres.size()), 0});
        y += hauteur;
        return _lignes.last();
    };

    // The bookings of each room and conference room, in list order, found in one pass.
    QHash<int, QList<int>> parChambre;
    // Indexes into _reservations, grouped by chambreId.
    for (int i = 0; i < _reservations.size(); ++i)
        parChambre[_reservations.at(i).chambreId].append(i);
    QHash<int, QList<int>> parSalle;
    for (int i = 0; i < _reservationsSalles.size(); ++i)
        parSalle[_reservationsSalles.at(i).salleId].append(i);

    // std::map sorts floors in ascending order: floors listed as 2, 0, 1 are drawn as 0, 1, 2.
    std::map<int, QList<int>> etages; // floor number → room indexes, in list order
    for (int i = 0; i < _chambres.size(); ++i)
        etages[_chambres.at(i).etage].append(i);
    for (const auto &[etage, chambres] : etages) {
        // A band row whose index is the floor number itself, not a list index.
        ajouter(Sorte::Etage, etage, hauteurBande);
        for (int i : chambres)
            _ajouterBarres(ajouter(Sorte::Chambre, i, hauteurLigne), parChambre.value(_chambres.at(i).id),
                           false);
    }
    // The conference rooms' header band appears only when there is at least one conference room.
    if (!_salles.isEmpty()) {
        ajouter(Sorte::EnteteSalles, 0, hauteurBande);
        for (int i = 0; i < _salles.size(); ++i)
            _ajouterBarres(ajouter(Sorte::Salle, i, hauteurLigne), parSalle.value(_salles.at(i).id), true);
    }
    // The height of all rows, without the day header.
    _hauteurLignes = y;
    // The scroll ranges depend on the new content size.
    _bornerDefilement();
    viewport()->update();
}

void GanttChart::_ajouterBarres(Ligne &ligne, const QList<int> &indexes, bool salle)
{
    const QDate fenetre = _debut.date();
    const auto placer = [&](int index, int bookingId, const QDateTime &debut, const QDateTime &fin,
                            double caution, const QString &texte, const QColor &couleur) {
        const auto cols = colonnes(fenetre, debut, fin, _nbJours);
        if (!cols)
            return;
        const auto [s, e] = *cols;
        // Bars are in grid coordinates, inset by 2 pixels on each side. For columns 2 to 5, x is
        // 2*largeurJour+2 and the width is 3*largeurJour-4.
        const QRect rect(s * largeurJour + 2, ligne.y + hautBarre, (e - s) * largeurJour - 4, hauteurBarre);
        // A row's bars are appended one after another, so ligne.barres and ligne.nbBarres can
        // address them as one block.
        _barres.append(Barre{rect, index, bookingId, salle, caution > 0, texte, couleur});
        ++ligne.nbBarres;
    };
    for (int i : indexes) {
        if (salle) {
            const ReservationSalle &r = _reservationsSalles.at(i);
            // The label shows the company when one is set, else the client's name.
            placer(i, r.id, r.debut, r.fin, r.cautionMontant, r.entreprise.value_or(r.clientNom),
                   ChartColors::salleBookingColor(r.statut));
        } else {
            const Reservation &r = _reservations.at(i);
            placer(i, r.id, r.dateArrivee, r.dateDepart, r.cautionMontant, r.clientNom, r.couleurStatut());
        }
    }
}

void GanttChart::_bornerDefilement()
{
    const QSize vue = viewport()->size();
    const QSize contenu = tailleContenu();
    // The visible grid is the viewport minus the labels column, so only the width beyond it
    // scrolls. Vertically, the content height already includes the header, so the whole viewport
    // height is subtracted.
    horizontalScrollBar()->setRange(0, std::max(0, contenu.width() - (vue.width() - largeurLabels)));
    horizontalScrollBar()->setPageStep(std::max(0, vue.width() - largeurLabels));
    verticalScrollBar()->setRange(0, std::max(0, contenu.height() - vue.height()));
    // A page step moves by the visible grid height, without the fixed header.
    verticalScrollBar()->setPageStep(std::max(0, vue.height() - hauteurEntete));
}

QSize GanttChart::tailleContenu() const
{
    // The height counts the header, since the rows are drawn below it.
    return {_nbJours * largeurJour, hauteurEntete + _hauteurLignes};
}

// Where the grid's (0, 0) lies in the viewport at the current scroll position.
QPoint GanttChart::_origineGrille() const
{
    // The labels column and the header push the grid right and down, and scrolling pulls it back.
    return {largeurLabels - horizontalScrollBar()->value(), hauteurEntete - verticalScrollBar()->value()};
}

// upper_bound finds the first row starting below yLignes, and the row before it holds yLignes. A
// point above every row gives -1, and any point below the last row gives the last row.
int GanttChart::_ligneA(int yLignes) const
{
    const auto it = std::upper_bound(_lignes.cbegin(), _lignes.cend(), yLignes,
                                     [](int y, const Ligne &ligne) { return y < ligne.y; });
    return int(it - _lignes.cbegin()) - 1;
}

// ---- Geometry queries ----

std::optional<QRect> GanttChart::rectReservation(int id) const
{
    // A linear search. Room and conference-room ids are separate spaces, so the salle flag keeps
    // them apart. The result is in viewport coordinates.
    for (const Barre &b : _barres)
        if (!b.salle && b.id == id)
            return b.rect.translated(_origineGrille());
    return std::nullopt;
}

std::optional<QRect> GanttChart::rectReservationSalle(int id) const
{
    for (const Barre &b : _barres)
        if (b.salle && b.id == id)
            return b.rect.translated(_origineGrille());
    return std::nullopt;
}

const GanttChart::Barre *GanttChart::_barreA(QPoint position) const
{
    // Points on the header or the labels column never hit a bar, even when a bar is scrolled
    // beneath them.
    if (position.x() < largeurLabels || position.y() < hauteurEntete)
        return nullptr;
    const QPoint grille = position - _origineGrille();
    const int l = _ligneA(grille.y());
    // -1 means above the first row, including an empty chart.
    if (l < 0)
        return nullptr;
    const Ligne &ligne = _lignes.at(l);
    // The later bar lies on top: it answers first.
    for (int i = ligne.barres + ligne.nbBarres - 1; i >= ligne.barres; --i)
        if (_barres.at(i).rect.contains(grille))
            return &_barres.at(i);
    return nullptr;
}

QString GanttChart::infoBulleReservation(const Reservation &r)
{
    // The client's full name, the status and the night count, each on its own line, then the
    // deposit line if any.
    return r.clientNomComplet() + u'\n' + r.statutLabel() + u'\n' + QString::number(r.nbNuits()) +
           u" nuit(s)"_s + ligneCaution(r.cautionMontant);
}

QString GanttChart::infoBulleReservationSalle(const ReservationSalle &r)
{
    return r.clientNom + u'\n' + FactureSallePdf::labelTypeLocation(r.typeLocation) + u" · "_s +
           SalleReservationDialog::labelStatut(r.statut) + ligneCaution(r.cautionMontant);
}

QString GanttChart::infoBulle(QPoint position) const
{
    const Barre *barre = _barreA(position);
    if (!barre)
        return {};
    // barre->index points into the list that matches its salle flag.
    return barre->salle ? infoBulleReservationSalle(_reservationsSalles.at(barre->index))
                        : infoBulleReservation(_reservations.at(barre->index));
}

// ---- Events ----

void GanttChart::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the ranges and page steps.
    _bornerDefilement();
}

// The header and the labels are painted from the scroll positions: a scroll repaints the viewport,
// so the header follows the body and the labels stay put.
void GanttChart::scrollContentsBy(int, int)
{
    // No pixels are scrolled: the whole viewport is repainted from the new scroll values.
    viewport()->update();
}

void GanttChart::mouseMoveEvent(QMouseEvent *event)
{
    // _survoler repaints only when the bar under the pointer changes.
    _survoler(_barreA(event->position().toPoint()));
    QAbstractScrollArea::mouseMoveEvent(event);
}

void GanttChart::_survoler(const Barre *barre)
{
    // Hover is kept as a booking id and kind, not as a pointer or index into _barres, which each
    // rebuild replaces.
    const std::optional<int> resa = barre && !barre->salle ? std::optional(barre->id) : std::nullopt;
    const std::optional<int> salle = barre && barre->salle ? std::optional(barre->id) : std::nullopt;
    // Moving within the same bar, or across empty space, does nothing, so the fade does not
    // restart on every move.
    if (resa == _resaSurvolee && salle == _salleSurvolee)
        return;
    _resaSurvolee = resa;
    _salleSurvolee = salle;
    viewport()->setCursor(barre ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The fade runs only when entering a bar. On leaving, no bar matches the hover, so its opacity
    // drops to rest at once.
    if (barre)
        _survol.start();
    viewport()->update();
}

void GanttChart::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on a bar is recorded, as its index in _barres.
    const Barre *barre = event->button() == Qt::LeftButton ? _barreA(event->position().toPoint()) : nullptr;
    _barrePressee = barre ? int(barre - _barres.constData()) : -1;
    // An accepted press on a bar stays with this widget; other presses go to the base class.
    if (barre)
        event->accept();
    else
        QAbstractScrollArea::mousePressEvent(event);
}

void GanttChart::mouseReleaseEvent(QMouseEvent *event)
{
    const Barre *barre = _barreA(event->position().toPoint());
    // Any release ends the press, whatever follows.
    const int pressee = std::exchange(_barrePressee, -1);
    // It is a click only if the left button is released on the same bar it pressed; dragging off a
    // bar cancels.
    if (event->button() == Qt::LeftButton && barre && barre - _barres.constData() == pressee) {
        // The bar's top lies within its row. That row's index is the room's or conference room's
        // list index, which the dialog needs.
        const int l = _ligneA(barre->rect.top());
        if (barre->salle)
            _showSalleDetails(barre->index, _lignes.at(l).index);
        else
            _showDetails(barre->index, _lignes.at(l).index);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

bool GanttChart::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The tooltip text is computed at the help position when Qt asks for it.
        const QString texte = infoBulle(help->pos());
        if (texte.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), texte, viewport());
        // Returning true consumes the event, so the base class shows no tooltip of its own.
        return true;
    }
    // Leaving the viewport clears the hover and cursor; the event still goes on to the base class.
    if (event->type() == QEvent::Leave)
        _survoler(nullptr);
    return QAbstractScrollArea::viewportEvent(event);
}

void GanttChart::_showDetails(int indexReservation, int indexChambre)
{
    // The booking and room are copies, so the dialog's callbacks keep their values even if
    // setDonnees replaces the lists while it is open.
    const Reservation reservation = _reservations.at(indexReservation);
    const Chambre chambre = _chambres.at(indexChambre);
    auto *dialog = new ReservationDialog(
        reservation, chambre,
        [this, reservation, chambre] {
            // Callbacks that were never set are skipped.
            if (onModifier)
                onModifier(reservation, chambre);
        },
        [this, reservation] {
            if (onAnnuler)
                onAnnuler(reservation);
        },
        this);
    dialog->open();
}

void GanttChart::_showSalleDetails(int indexReservation, int indexSalle)
{
    const ReservationSalle reservation = _reservationsSalles.at(indexReservation);
    const SalleConference salle = _salles.at(indexSalle);
    std::function<void()> modifier;
    std::function<void()> annuler;
    // Editing is offered unless the booking is "terminee" or "annulee", and cancelling only when
    // it is "confirmee"; otherwise the dialog gets an empty function.
    if (reservation.statut != u"terminee" && reservation.statut != u"annulee")
        modifier = [this, reservation, salle] {
            if (onModifierSalle)
                onModifierSalle(reservation, salle);
        };
    if (reservation.statut == u"confirmee")
        annuler = [this, reservation] {
            if (onAnnulerSalle)
                onAnnulerSalle(reservation);
        };
    auto *dialog = new SalleReservationDialog(reservation, salle, modifier, annuler, this);
    dialog->open();
}

// ---- Painting: only the visible rows and columns ----

void GanttChart::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const ChartColors &c = ChartColors::current();
    const QRect vue = viewport()->rect();
    p.fillRect(vue, c.background);

    const QPoint origine = _origineGrille();
    const int x0 = horizontalScrollBar()->value();
    // Only columns in view are painted. c0 is the first column at the scroll position, and c1
    // (excluded) adds one for the column cut off at the right edge. Both are capped at _nbJours.
    const int c0 = std::min(_nbJours, x0 / largeurJour);
    const int c1 = std::min(_nbJours, (x0 + std::max(0, vue.width() - largeurLabels)) / largeurJour + 1);
    // The top and bottom of the row area, in row coordinates.
    const int yHaut = hauteurEntete - origine.y();
    const int yBas = vue.height() - origine.y();
    // max(0) guards against -1 from _ligneA, and the +1 includes the row cut off at the bottom.
    const int premiere = std::max(0, _ligneA(yHaut));
    const int derniere = std::min(int(_lignes.size()), _ligneA(yBas) + 1);
    const QDate aujourdhui = Clock::now().date();

    // Each layer has its own clip. Cells and lines cover every row below the header, bars stay in
    // the grid, and labels stay in their column. The header is painted last, over everything.
    p.save();
    p.setClipRect(QRect(0, hauteurEntete, vue.width(), vue.height() - hauteurEntete));
    _peindreLignes(p, premiere, derniere, c0, c1, aujourdhui);
    p.setClipRect(
        QRect(largeurLabels, hauteurEntete, vue.width() - largeurLabels, vue.height() - hauteurEntete));
    _peindreBarres(p, premiere, derniere, c0, c1);
    p.setClipRect(QRect(0, hauteurEntete, largeurLabels, vue.height() - hauteurEntete));
    _peindreLabels(p, premiere, derniere);
    p.restore();
    _peindreEntete(p, c0, c1, aujourdhui);
}

void GanttChart::_peindreLignes(QPainter &p, int premiere, int derniere, int c0, int c1, QDate aujourdhui)
{
    const ChartColors &c = ChartColors::current();
    const QPoint o = _origineGrille();
    const int largeur = viewport()->width();
    // Lines are collected and drawn with one pen in one drawLines call; up to 256 of them fit
    // without a heap allocation.
    QVarLengthArray<QLineF, 256> traits;
    for (int l = premiere; l < derniere; ++l) {
        const Ligne &ligne = _lignes.at(l);
        const int y = o.y() + ligne.y;
        // Bands span the full width with a single bottom line and no day cells.
        if (ligne.sorte == Sorte::Etage || ligne.sorte == Sorte::EnteteSalles) {
            p.fillRect(QRect(0, y, largeur, hauteurBande),
                       ligne.sorte == Sorte::Etage ? c.floorBand : c.salleBand);
            // The 0.25 offset places the 0.5-wide line inside the row's bottom edge.
            traits.append(QLineF(0, y + hauteurBande - 0.25, largeur, y + hauteurBande - 0.25));
            continue;
        }
        const QColor &auj =
            ligne.sorte == Sorte::Salle ? ChartColors::todaySalle() : ChartColors::todayRoom();
        for (int col = c0; col < c1; ++col) {
            // The column's date counted from the window start.
            const QDate jour = _debut.date().addDays(col);
            const QRect cellule(o.x() + col * largeurJour, y, largeurJour, hauteurLigne);
            if (jour == aujourdhui)
                p.fillRect(cellule, auj);
            else if (weekEnd(jour))
                p.fillRect(cellule, c.weekendCell);
            // Day cells also fall under the labels column when scrolled; _peindreLabels paints
            // over them.
            traits.append(QLineF(cellule.right() + 0.75, y, cellule.right() + 0.75, y + hauteurLigne));
        }
        // The row's bottom line starts at the labels column, which draws its own background.
        traits.append(QLineF(largeurLabels, y + hauteurLigne - 0.25, largeur, y + hauteurLigne - 0.25));
    }
    p.setPen(QPen(c.line, 0.5));
    p.drawLines(traits.constData(), int(traits.size()));
}

void GanttChart::_peindreBarres(QPainter &p, int premiere, int derniere, int c0, int c1)
{
    const QPoint o = _origineGrille();
    // The visible span in grid x, from the first to the end of the last visible column.
    const int gauche = c0 * largeurJour;
    const int droite = c1 * largeurJour;
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(policeBarre());
    for (int l = premiere; l < derniere; ++l) {
        const Ligne &ligne = _lignes.at(l);
        for (int i = ligne.barres; i < ligne.barres + ligne.nbBarres; ++i) {
            const Barre &barre = _barres.at(i);
            // The test is widened by diametreCaution, so a bar whose deposit dot reaches past its
            // right end is still drawn near the left edge.
            if (barre.rect.right() + diametreCaution >= gauche && barre.rect.left() <= droite)
                _peindreBarre(p, barre, o);
        }
    }
    // Antialiasing is turned off again for the labels painted next.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void GanttChart::_peindreBarre(QPainter &p, const Barre &barre, QPoint origine)
{
    const QRectF rect = QRectF(barre.rect).translated(origine);
    const bool survolee = barre.salle ? _salleSurvolee == barre.id : _resaSurvolee == barre.id;
    // A bar rests at 0.82 or 0.85 opacity and reaches 1 at the end of the hover fade. A room bar
    // at t = 0.5 has 0.85 + 0.15 × 0.5 = 0.925.
    const qreal repos = barre.salle ? 0.82 : 0.85;
    const qreal t = survolee ? _survol.currentValue().toReal() : 0.0;
    QColor couleur = barre.couleur;
    couleur.setAlphaF(float(repos + (1.0 - repos) * t));
    p.setPen(Qt::NoPen);
    if (t > 0) {
        // A soft shadow: a few widening rounded rectangles, fading out, 2 below the bar.
        QColor ombre = barre.couleur;
        for (int k = 3; k >= 1; --k) {
            // The outermost ring is drawn first and faintest. At t = 1, the alphas are 0.1, about
            // 0.133 and 0.2 for k = 3, 2, 1.
            ombre.setAlphaF(float(0.4 * t / (k + 1)));
            p.setBrush(ombre);
            // Each ring grows k pixels left, right and down and k - 1 up, with its corner radius
            // growing to match.
            p.drawRoundedRect(rect.translated(0, 2).adjusted(-k, -k + 1, k, k), 5 + k, 5 + k);
        }
    }
    p.setBrush(couleur);
    p.drawRoundedRect(rect, 5, 5);

    const QColor blanc = ChartColors::onColor();
    QRectF texte = rect.adjusted(6, 0, -6, 0);
    if (barre.salle) {
        // A 12-pixel conference-room icon, centred vertically, and the label moved 16 pixels right
        // to clear it.
        p.drawPixmap(
            QPointF(texte.left(), rect.center().y() - 6),
            MaterialIcons::pixmap(MaterialIcons::meetingRoom, blanc, 12, p.device()->devicePixelRatioF()));
        texte.setLeft(texte.left() + 16);
    }
    p.setPen(blanc);
    if (!barre.coupee) {
        // Cut once, when the bar first comes on screen: most bars of a large hotel never do.
        barre.legende = p.fontMetrics().elidedText(barre.legende, Qt::ElideRight, int(texte.width()));
        barre.coupee = true;
    }
    p.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter, barre.legende);
    if (barre.caution) {
        // The deposit dot sits on the bar's top-right corner, 4 pixels above it and up to 4 past
        // its right end.
        const QRectF marque(rect.right() + 4 - diametreCaution, rect.top() - 4, diametreCaution,
                            diametreCaution);
        p.setPen(QPen(blanc, 1.5));
        p.setBrush(AppTheme::positive());
        p.drawEllipse(marque);
    }
}

void GanttChart::_peindreLabels(QPainter &p, int premiere, int derniere)
{
    const ChartColors &c = ChartColors::current();
    const QPoint o = _origineGrille();
    const QFont gras = policeGras(AppTheme::TextStyle::Caption);
    const QFont petit = AppTheme::font(AppTheme::TextStyle::Caption);
    const qreal dpr = p.device()->devicePixelRatioF();
    for (int l = premiere; l < derniere; ++l) {
        const Ligne &ligne = _lignes.at(l);
        const int y = o.y() + ligne.y;
        if (ligne.sorte == Sorte::Etage || ligne.sorte == Sorte::EnteteSalles) {
            const bool etage = ligne.sorte == Sorte::Etage;
            // The background covers day cells scrolled under the column, then the band colour goes
            // on top.
            p.fillRect(QRect(0, y, largeurLabels, hauteurBande), c.background);
            p.fillRect(QRect(0, y, largeurLabels, hauteurBande), etage ? c.floorBand : c.salleBand);
            QRect zone(10, y, largeurLabels - 10, hauteurBande);
            p.setFont(gras);
            if (etage) {
                p.setPen(c.mutedText);
                p.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter,
                           u"Étage "_s + QString::number(ligne.index));
            } else {
                p.drawPixmap(zone.left(), y + 7,
                             MaterialIcons::pixmap(MaterialIcons::meetingRoom, AppTheme::teal(), 14, dpr));
                p.setPen(AppTheme::teal());
                p.drawText(
                    zone.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    p.fontMetrics().elidedText(u"Salles de conférence"_s, Qt::ElideRight, zone.width() - 20));
            }
            continue;
        }
        // For a room row, the background likewise hides the day cells scrolled beneath the column.
        p.fillRect(QRect(0, y, largeurLabels, hauteurLigne), c.background);
        const bool salle = ligne.sorte == Sorte::Salle;
        const QString &statut = salle ? _salles.at(ligne.index).statut : _chambres.at(ligne.index).statut;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ChartColors::etatColor(statut));
        // A 6-pixel status dot, centred vertically in the row.
        p.drawEllipse(QRectF(8, y + hauteurLigne / 2.0 - 3, 6, 6));
        p.setRenderHint(QPainter::Antialiasing, false);
        int x = 20;
        QString haut;
        QString bas;
        if (salle) {
            const SalleConference &s = _salles.at(ligne.index);
            p.drawPixmap(x, y + 16,
                         MaterialIcons::pixmap(MaterialIcons::meetingRoom, AppTheme::teal(), 16, dpr));
            x += 20;
            haut = s.code;
            bas = s.nom;
            p.setPen(AppTheme::teal());
        } else {
            const Chambre &ch = _chambres.at(ligne.index);
            // Rooms show "Ch. " with their number, and their short type underneath.
            haut = u"Ch. "_s + ch.numero;
            bas = Chambre::typeCourt(ch.type);
            p.setPen(c.text);
        }
        // Text begins at 20, or at 40 after a conference room's icon, and keeps a 4-pixel margin
        // on the right.
        const int largeur = largeurLabels - x - 4;
        p.setFont(gras);
        p.drawText(QRect(x, y + 6, largeur, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(haut, Qt::ElideRight, largeur));
        p.setFont(petit);
        p.setPen(c.mutedText);
        p.drawText(QRect(x, y + 24, largeur, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(bas, Qt::ElideRight, largeur));
    }
    p.setPen(QPen(c.line, 0.5));
    // The separator between the labels column and the grid, drawn down from the header.
    p.drawLine(QLineF(largeurLabels - 0.25, hauteurEntete, largeurLabels - 0.25, viewport()->height()));
}

void GanttChart::_peindreEntete(QPainter &p, int c0, int c1, QDate aujourdhui)
{
    const ChartColors &c = ChartColors::current();
    const QPoint o = _origineGrille();
    const int largeur = viewport()->width();
    // The header is filled first, hiding rows scrolled up beneath it.
    p.fillRect(QRect(0, 0, largeur, hauteurEntete), c.background);
    p.save();
    // Day cells are clipped, so columns scrolled left do not cover the "Chambre / Salle" corner.
    p.setClipRect(QRect(largeurLabels, 0, largeur - largeurLabels, hauteurEntete));
    const QFont petit = AppTheme::font(AppTheme::TextStyle::Caption);
    const QFont gras = policeGras(AppTheme::TextStyle::BodyMedium);
    for (int col = c0; col < c1; ++col) {
        const QDate jour = _debut.date().addDays(col);
        const QRect cellule(o.x() + col * largeurJour, 0, largeurJour, hauteurEntete);
        const bool auj = jour == aujourdhui;
        if (auj)
            p.fillRect(cellule, ChartColors::todayHeader());
        else if (weekEnd(jour))
            p.fillRect(cellule, c.weekendHeader);
        p.setFont(auj ? policeGras(AppTheme::TextStyle::Caption) : petit);
        p.setPen(auj ? c.todayText : c.mutedText);
        // The weekday sits in the top half, aligned to its bottom, and the day number in the
        // bottom half, aligned to its top, so the two meet at the middle.
        p.drawText(cellule.adjusted(0, 6, 0, -hauteurEntete / 2), Qt::AlignHCenter | Qt::AlignBottom,
                   joursCourts.at(jour.dayOfWeek() - 1).toString());
        p.setFont(gras);
        p.setPen(auj ? c.todayText : c.text);
        p.drawText(cellule.adjusted(0, hauteurEntete / 2, 0, -6), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(jour.day()));
        p.setPen(QPen(c.line, 0.5));
        p.drawLine(QLineF(cellule.right() + 0.75, 0, cellule.right() + 0.75, hauteurEntete));
    }
    p.restore();
    p.setFont(petit);
    p.setPen(c.mutedText);
    // The corner caption above the labels column does not scroll.
    p.drawText(QRect(0, 0, largeurLabels, hauteurEntete), Qt::AlignCenter, u"Chambre / Salle"_s);
    p.setPen(QPen(c.line, 0.5));
    p.drawLine(QLineF(largeurLabels - 0.25, 0, largeurLabels - 0.25, hauteurEntete));
    p.drawLine(QLineF(0, hauteurEntete - 0.25, largeur, hauteurEntete - 0.25));
}
