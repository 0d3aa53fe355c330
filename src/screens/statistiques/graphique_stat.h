// The charts of the statistics, painted in one pass: values at x = 0, 1, 2 … on a scale from 0 to a top,
// a grid line every quarter of it, labels under some points only, no frame; either a line over an area
// that fades downwards, or bars with rounded tops, the last at full strength and the others lighter. And
// the ring of the revenue's split, whose section under the pointer stands out. A year of figures is a few
// hundred shapes: a painter draws them in a fraction of what a scene of items costs to build.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GraphiqueStat : public QWidget
{
    Q_OBJECT

public:
    enum class Forme
    {
        Ligne,
        Barres
    };
    Q_ENUM(Forme)
    struct Etiquette
    {
        int index; // of the point or bar it stands under
        QString texte;
    };

    // valeurs as plotted; haut the top of the scale (1 when it is not above 0).
    GraphiqueStat(Forme forme, QList<double> valeurs, double haut, QList<Etiquette> etiquettes, QColor accent,
                  int hauteur, QWidget *parent = nullptr);

    // Dots on the line's points.
    void setPoints(bool visibles);
    bool points() const { return _points; }
    // The bars' width in pixels, at most a bar's share of the width.
    void setLargeurBarre(int pixels);
    // Told the point or bar under the pointer as it changes (nothing when it leaves them), with the
    // pointer's position on the screen.
    void setSurvol(std::function<void(std::optional<int>, QPoint)> survol) { _survol = std::move(survol); }

    const QList<double> &valeurs() const { return _valeurs; }
    double haut() const { return _haut; }
    QStringList etiquettes() const;
    // Where the point or the bar's middle and the labels stand at the current size, in pixels.
    double xDe(int index) const;
    QList<QRectF> placesEtiquettes() const;
    std::optional<int> indexSous(QPointF position) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRectF _zone() const; // the plot, above the labels
    // The room left of the first point and right of the last one.
    std::pair<double, double> _marges() const;
    void _survoler(std::optional<int> index, QPoint global);

    Forme _forme;
    QList<double> _valeurs;
    double _haut;
    QList<Etiquette> _etiquettes;
    QColor _accent;
    bool _points = false;
    int _largeurBarre = 6;
    std::optional<int> _survole;
    std::function<void(std::optional<int>, QPoint)> _survol;
};

class AnneauStat : public QWidget
{
    Q_OBJECT

public:
    struct Section
    {
        double valeur;
        QColor couleur;
        QString texte; // written on the section, empty for none
    };
    // Radii in pixels of a cote-pixel square: a section, the one under the pointer, the hole.
    AnneauStat(QList<Section> sections, int cote, double rayon, double rayonSurvol, double rayonTrou,
               QWidget *parent = nullptr);

    const QList<Section> &sections() const { return _sections; }
    std::optional<int> survolee() const { return _survolee; }
    void setSurvolee(std::optional<int> section);
    void setSurvol(std::function<void(std::optional<int>)> survol) { _survol = std::move(survol); }
    // The section at a position in the widget, if any.
    std::optional<int> sectionSous(QPointF position) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double _total() const;

    QList<Section> _sections;
    double _rayon;
    double _rayonSurvol;
    double _rayonTrou;
    std::optional<int> _survolee;
    std::function<void(std::optional<int>)> _survol;
};
