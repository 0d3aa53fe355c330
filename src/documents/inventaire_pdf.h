// The sheet of a stock inventory as a PDF document: A4 portrait, its number, dates, author and notes, one
// table row per product with its system value, the quantity counted and the gaps, and a summary line of
// the counts and of what the gaps are worth.
#pragma once

#include "models/stock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class InventairePdf
{
public:
    InventairePdf() = delete;

    // Throws Pdf::FontError when a Roboto face cannot be read.
    static QByteArray generer(const StockInventaire &inventaire);

    // "inventaire_<id>_<the start date's first ten characters>.pdf".
    static QString nomFichier(const StockInventaire &inventaire);
    // A quantity: whole without decimals (12), any other with two and a point (9.25).
    static QString quantite(double valeur);
    // An amount: the nearest whole number (halves away from zero, the value taken exactly) grouped the
    // French way, no symbol; "—" for one that Pdf::entierArrondi cannot give.
    static QString montant(double valeur);
    // A unit price as it is, grouped the French way: whole without decimals, else with its one or two
    // decimals (1 505,5), so that the quantity times the printed price is the row's value.
    static QString prixUnitaire(double valeur);
    // The counted quantity less the system's, exactly (0.7 and not 0.69999…); nothing until counted.
    static std::optional<double> ecart(const StockInventaireLigne &ligne);

    // The sheet's figures: the summary's totals, each the exact sum rounded once, and the rows' values
    // apportioned so that they add up to them (no gap value for a line not counted).
    struct Chiffres
    {
        QList<qint64> valeursSysteme;
        QList<std::optional<qint64>> valeursEcart;
        qint64 totalSysteme = 0;
        qint64 impact = 0;
        int saisis = 0;
        int ecarts = 0;
    };
    static Chiffres chiffres(const StockInventaire &inventaire);
    // "+" before a value of 0 or more; a negative one carries its own minus sign.
    static QString signe(double valeur, const QString &texte);
    // "Début : …", then "  ·  Clôturé : …" and "  ·  Par : …" when known.
    static QString ligneInfos(const StockInventaire &inventaire);
    // The seven cells of a line's row, as the table writes them: with the row's values of chiffres(), or
    // alone with its own values rounded.
    static QStringList cellules(const StockInventaireLigne &ligne, qint64 valeurSysteme,
                                std::optional<qint64> valeurEcart);
    static QStringList cellules(const StockInventaireLigne &ligne);
    // "Articles : …  ·  Saisis : …  ·  Écarts : …  ·  Val. stock sys. : … FCFA  ·  Impact écarts : … FCFA".
    static QString resume(const StockInventaire &inventaire);
};
