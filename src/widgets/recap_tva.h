// The tax recap box under the totals of the restaurant, leisure and laundry payment dialogs:
// "Sous-total HT", the tax rows and "Total TTC"; nothing at all when no tax applies.
#pragma once

#include "documents/tva_helper.h"
#include "models/config_hotel.h"

#include <QFrame>

#include <optional>

class QGridLayout;
class QLabel;

class RecapTva : public QFrame
{
    Q_OBJECT

public:
    // With a resultat, shows that order's totals per rate; otherwise the single-rate breakdown of
    // montant at "tva_hebergement" (hebergement) or "tva_autres".
    RecapTva(double montant, const ConfigHotel &hotel, bool hebergement,
             std::optional<TvaResultat> resultat = std::nullopt, QWidget *parent = nullptr);

    // True when the box shows nothing (hidden, no size).
    bool estVide() const { return _lignes.isEmpty(); }

private:
    enum class Ton
    {
        SousTotal,
        Tva,
        Total
    };
    struct LigneTva
    {
        QLabel *libelle;
        QLabel *valeur;
        Ton ton;
    };

    bool _isRni() const;
    void _buildMultiTaux(const TvaResultat &resultat);
    void _buildTauxUnique();
    static QList<TvaTaux> _trierTva(QList<TvaTaux> parTaux);
    static QString _labelTva(double taux);
    void _ligne(const QString &libelle, double montant, Ton ton);
    void _separateur();
    void _conteneur();
    void _appliquerCouleurs();

    double _montant;
    ConfigHotel _hotel;
    bool _hebergement;
    QGridLayout *_grille = nullptr;
    QList<LigneTva> _lignes;
    QFrame *_trait = nullptr;
    std::optional<bool> _sombre; // the theme the colours were chosen for
};
