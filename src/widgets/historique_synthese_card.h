// The money a history's period took: "Total encaissé" in a navy header, then one item per part of it
// ("Sur place", "Chambre", and any amount shown beside them without being part of the total).
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

class HistoriqueSyntheseCard : public QFrame
{
    Q_OBJECT

public:
    struct Total
    {
        QString label;
        double montant = 0.0;
        char16_t icone = 0;
        QColor couleur;
    };
    // "Sur place" (payments, green) and "Chambre" (hotel, blue).
    static Total surPlace(double montant);
    static Total chambre(double montant);

    explicit HistoriqueSyntheseCard(char16_t icone, QWidget *parent = nullptr);

    // total is what the header shows; the items follow, side by side.
    void setTotaux(double total, const QList<Total> &items);
    QString totalTexte() const;
    // The amount shown under an item's label, as written.
    QString montantTexte(const QString &label) const;

private:
    QLabel *_total;
    QWidget *_items;
};

// One item of the summary: icon, amount, label, centred.
class HistoriqueTotalItem : public QWidget
{
    Q_OBJECT

public:
    HistoriqueTotalItem(const HistoriqueSyntheseCard::Total &total, QWidget *parent = nullptr);
    QString montantTexte() const;

private:
    QLabel *_montant;
};
