// The lines of an inventory as they are counted: for each, the quantity typed (saved or not), whether it
// is being saved or its save failed, and the gap it makes with the system's quantity. Thousands of lines
// stay in one table model, so that the counting dialog lays out and repaints only the rows on screen.
#pragma once

#include "models/stock.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

class SaisieInventaireModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonne
    {
        ColProduit,
        ColSysteme,
        ColCompte,
        ColEtat, // the save button, the save under way, or the mark of a count not saved
        ColEcart,
        NbColonnes,
    };
    enum Etat
    {
        Intacte,        // as the server holds it
        Modifiee,       // typed, not saved yet
        Enregistrement, // being saved
        Echec,          // its save failed: what was typed is kept, not saved
    };

    explicit SaisieInventaireModel(const StockInventaire &inventaire, QObject *parent = nullptr);

    const StockInventaireLigne &ligne(int row) const { return _lignes.at(row).ligne; }
    QString texte(int row) const { return _lignes.at(row).texte; }
    Etat etat(int row) const { return _lignes.at(row).etat; }
    // The quantity typed, when it reads as one ("," as "."); nothing for an empty or unreadable text.
    std::optional<double> quantite(int row) const;
    // Counted less expected, from what is typed now, saved or not.
    std::optional<double> ecart(int row) const;
    // Typed but not (yet) on the server: modified, being saved, or failed.
    int nonEnregistrees() const;

    // What the user typed, at each keystroke; the gap and the mark follow.
    void setTexte(int row, const QString &texte);
    void marquerEnregistrement(int row);
    // The server took the count: the line is counted at that quantity.
    void marquerEnregistree(int row, double quantite);
    void marquerEchec(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The colour of a gap: red below 0, orange above, green at 0, grey without one.
    static QColor couleurEcart(std::optional<double> ecart);
    // "+" for a gap of 0 or more, then the gap: "+0", "-2", "+0.5"; "—" without one.
    static QString texteEcart(std::optional<double> ecart);

private:
    struct Saisie
    {
        StockInventaireLigne ligne;
        QString texte;
        Etat etat = Intacte;
    };
    void changer(int row, int premiere, int derniere);

    QList<Saisie> _lignes;
};
