// The sheet of a stock inventory as a PDF document: A4 portrait, its number, dates, author and notes, one
// table row per product with its system value, the quantity counted and the gaps, and a summary line of
// the counts and of what the gaps are worth.
#pragma once

#include "models/stock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
    // An amount: the nearest whole number (halves away from zero) grouped the French way, no symbol; "—"
    // for one that Pdf::entierArrondi cannot give.
    static QString montant(double valeur);
    // "+" before a value of 0 or more; a negative one carries its own minus sign.
    static QString signe(double valeur, const QString &texte);
    // "Début : …", then "  ·  Clôturé : …" and "  ·  Par : …" when known.
    static QString ligneInfos(const StockInventaire &inventaire);
    // The seven cells of a line's row, as the table writes them.
    static QStringList cellules(const StockInventaireLigne &ligne);
    // "Articles : …  ·  Saisis : …  ·  Écarts : …  ·  Val. stock sys. : … FCFA  ·  Impact écarts : … FCFA".
    static QString resume(const StockInventaire &inventaire);
};
