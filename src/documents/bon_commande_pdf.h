// The purchase order the hotel sends its supplier for a stock supply order: an A4 PDF document with the
// hotel's identity, the order's number and date, the supplier, the articles, the totals with the tax they
// hold, the notes, two signature blocks and a legal footer with page numbers.
#pragma once

#include "pdf/pdf_document.h"

#include <QByteArray>
#include <QString>

struct ConfigHotel;
struct StockAppro;

class BonCommandePdf
{
public:
    BonCommandePdf() = delete;

    // Throws Pdf::FontError when one of the four Nunito faces cannot be read.
    static QByteArray generer(const StockAppro &commande, const ConfigHotel &config);

    // "BC-" and the order id on at least 6 digits: 42 gives "BC-000042".
    static QString numero(int id);
    // A whole quantity without decimals (3), any other with two (2.50).
    static QString quantite(double valeur);
    // An ISO date (and time) as "dd/MM/yyyy"; a text that does not read as one is returned unchanged.
    static QString date(const QString &texte);

private:
    struct Contexte;
    static void _chiffrer(Contexte &c);
    static Pdf::Node _entete(const Contexte &c);
    static Pdf::Node _blocInfo(const Contexte &c);
    static Pdf::Node _tableau(const Contexte &c);
    static Pdf::Node _totaux(const Contexte &c);
    static Pdf::Node _notes(const Contexte &c);
    static Pdf::Node _signatures(const Contexte &c);
    static Pdf::Node _pied(const Contexte &c, const Pdf::PageContext &page);
};
