// The occupancy chart: rooms by floor, then conference rooms, against a window of days, one bar per
// booking; a tap on a bar opens its detail dialog.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"
#include "models/salle_conference.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QList>
#include <QVariantAnimation>

#include <functional>
#include <optional>
#include <utility>

// Painted by hand on a QAbstractScrollArea rather than built from a QGraphicsView: a hotel of a few
// hundred rooms over four weeks holds thousands of cells, and painting only the visible ones from a flat
// row table keeps a frame cheap, while the frozen label column and the date header that follows the
// body's horizontal scroll come for free by painting them at fixed offsets of the viewport.
class GanttChart : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int largeurJour = 58;
    static constexpr int largeurLabels = 110;
    static constexpr int hauteurEntete = 52;
    static constexpr int hauteurBande = 28;
    static constexpr int hauteurLigne = 48;
    static constexpr int hauteurBarre = 34;
    static constexpr int hautBarre = 7;
    static constexpr int diametreCaution = 12;

    explicit GanttChart(QWidget *parent = nullptr);

    void setDonnees(QList<Chambre> chambres, QList<Reservation> reservations, QList<SalleConference> salles,
                    QList<ReservationSalle> reservationsSalles);
    void setFenetre(const QDateTime &debut, int nbJours);
    QDateTime debut() const { return _debut; }
    int nbJours() const { return _nbJours; }

    std::function<void(Reservation, Chambre)> onModifier;
    std::function<void(Reservation)> onAnnuler;
    std::function<void(ReservationSalle, SalleConference)> onModifierSalle;
    std::function<void(ReservationSalle)> onAnnulerSalle;

    // The day columns [start, end) that a booking from debut to fin covers in a window of nbJours days
    // from fenetre; nothing when it shows no bar. Only calendar dates count; a booking that ends on or
    // before its start day fills its start day.
    static std::optional<std::pair<int, int>> colonnes(QDate fenetre, const QDateTime &debut,
                                                       const QDateTime &fin, int nbJours);

    // Where the bar of a room reservation (or of a conference booking) lies, in viewport coordinates
    // at the current scroll position, before clipping to the grid; nothing when it has no bar.
    std::optional<QRect> rectReservation(int id) const;
    std::optional<QRect> rectReservationSalle(int id) const;
    // The booking under the mouse pointer.
    std::optional<int> reservationSurvolee() const { return _resaSurvolee; }
    std::optional<int> salleSurvolee() const { return _salleSurvolee; }
    // The tooltip of the bar at a viewport point (empty off the bars).
    QString infoBulle(QPoint position) const;
    // The whole content's height (header and rows) and the grid's width.
    QSize tailleContenu() const;

    // The tooltip texts.
    static QString infoBulleReservation(const Reservation &reservation);
    static QString infoBulleReservationSalle(const ReservationSalle &reservation);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    enum class Sorte
    {
        Etage,
        Chambre,
        EnteteSalles,
        Salle,
    };
    struct Ligne
    {
        Sorte sorte;
        int y;      // top in the rows' coordinates (0 under the header)
        int index;  // the floor number, or the room's or conference room's index in its list
        int barres; // first of this row's bars in _barres
        int nbBarres;
    };
    struct Barre
    {
        QRect rect; // in the grid's coordinates
        int index;  // in _reservations or _reservationsSalles
        int id;
        bool salle;
        bool caution;
        mutable QString legende; // the caption, cut to the bar's width when first painted
        QColor couleur;
        mutable bool coupee = false;
    };

    void _construire();
    void _ajouterBarres(Ligne &ligne, const QList<int> &indexes, bool salle);
    void _bornerDefilement();
    QPoint _origineGrille() const;
    int _ligneA(int yLignes) const;
    const Barre *_barreA(QPoint position) const;
    void _survoler(const Barre *barre);
    void _showDetails(int indexReservation, int indexChambre);
    void _showSalleDetails(int indexReservation, int indexSalle);

    void _peindreLignes(QPainter &p, int premiere, int derniere, int c0, int c1, QDate aujourdhui);
    void _peindreBarres(QPainter &p, int premiere, int derniere, int c0, int c1);
    void _peindreBarre(QPainter &p, const Barre &barre, QPoint origine);
    void _peindreLabels(QPainter &p, int premiere, int derniere);
    void _peindreEntete(QPainter &p, int c0, int c1, QDate aujourdhui);

    QList<Chambre> _chambres;
    QList<Reservation> _reservations;
    QList<SalleConference> _salles;
    QList<ReservationSalle> _reservationsSalles;
    QDateTime _debut;
    int _nbJours = 28;

    QList<Ligne> _lignes;
    QList<Barre> _barres;
    int _hauteurLignes = 0;

    std::optional<int> _resaSurvolee;
    std::optional<int> _salleSurvolee;
    int _barrePressee = -1;    // in _barres, between press and release
    QVariantAnimation _survol; // 0 to 1 over 150 ms as a bar is entered
};
