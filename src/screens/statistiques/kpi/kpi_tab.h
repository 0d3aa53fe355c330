// The indicators of the period against the one before: occupancy, ADR, RevPAR and revenue with their
// trend, the daily occupancy and RevPAR charts, the recap and the glossary. It computes everything from
// the rows it is given and holds no state.
#pragma once

#include "models/statistiques.h"
#include "screens/statistiques/colonne_onglet.h"

#include <QColor>
#include <QFrame>
#include <QList>

class ElidedLabel;
class LineChartCard;
class QGridLayout;
class QLabel;

// One indicator: its value, and against the previous one (when above 0) the trend and "Préc. : ".
class KpiCard : public QFrame
{
    Q_OBJECT

public:
    enum class Format
    {
        Taux,    // a rate in percent, one decimal
        Montant, // an amount in whole units
    };

    KpiCard(const QString &libelleLarge, const QString &libelleEtroit, double valeur, double precedente,
            Format format, char16_t icone, const QColor &accent, QWidget *parent = nullptr);

    void setLarge(bool large);
    QString libelle() const;
    QString valeur() const;
    // The trend's text ("+12.5%"), empty when there is no previous value.
    QString tendance() const;
    bool enHausse() const { return _hausse; }
    QString precedente() const; // the "Préc. : " line, empty when hidden

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColonneOnglet::Dessins _dessins; // the icon on its tinted square
    QString _libelleLarge;
    QString _libelleEtroit;
    QLabel *_libelle;
    ElidedLabel *_valeur;
    QLabel *_tendance = nullptr;
    QLabel *_precedente = nullptr;
    bool _hausse = true;
};

class KpiTab : public QWidget
{
    Q_OBJECT

public:
    KpiTab(const QList<StatJour> &periode, const QList<StatJour> &periodePrec, QWidget *parent = nullptr);

    // The cards in order: occupancy, ADR, RevPAR, revenue.
    QList<KpiCard *> cartes() const { return _cartes; }
    LineChartCard *courbeOccupation() const { return _occupation; }
    LineChartCard *courbeRevpar() const { return _revpar; }
    // The recap's value on the line of label.
    QString recap(const QString &libelle) const;

    // Above this width the cards stand in one row with their full labels.
    static constexpr int largeurUneLigne = 800;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _placerCartes();

    QList<KpiCard *> _cartes;
    QGridLayout *_grilleCartes;
    LineChartCard *_occupation;
    LineChartCard *_revpar;
    QList<std::pair<QString, QLabel *>> _recap;
    int _disposition = -1;
};
