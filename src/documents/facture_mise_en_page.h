// What the stay invoice and the conference-room invoice share: page format and margins, the hotel's
// header with its logo, the legal footer, the invoice panel beside the client, the signature block.
#pragma once

#include "pdf/pdf_document.h"
#include "pdf/pdf_layout.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

struct ConfigHotel;

class FactureMiseEnPage
{
public:
    // The documents' palette.
    static inline const QColor primary{0x1A6EA8};
    static inline const QColor dark{0x1A2332};
    static inline const QColor grey{0x7F8C8D};
    static inline const QColor greyLt{0xF5F7FA};
    static inline const QColor border{0xE0E6EF};

    // logo: the picture's bytes, empty (or unreadable) for none. Throws Pdf::FontError when one of the
    // four Nunito faces cannot be read.
    FactureMiseEnPage(const ConfigHotel &config, const QByteArray &logo);

    // "format_facture" equal to "A5"; A4 otherwise.
    bool a5() const { return _a5; }
    // A measure of the A4 page, or its A5 counterpart.
    qreal taille(qreal a4, qreal a5) const { return _a5 ? a5 : a4; }
    // "devise", or "FCFA" when it is empty.
    const QString &devise() const { return _devise; }
    // An amount in the document's currency.
    QString montant(double valeur) const;
    // A factor of a product (a unit price): with its decimals when it has some (Pdf::montantExact).
    QString montantExact(double valeur) const;
    // The hotel's "nom", or "BIVORA" when it is empty.
    QString nomHotel() const;
    // Width of the page inside its margins.
    qreal largeurUtile() const;
    // A run of text in the given face and size (A4 / A5), dark unless said.
    Pdf::Style style(Pdf::Face face, qreal a4, qreal a5, const QColor &couleur = dark) const;

    // The document: its page format, margins, title, author, and the header and footer on every page.
    // The header ends with the 8 points that open the body.
    Pdf::Document document(const QString &titre) const;

    // The two panels of the client band, side by side, both as tall as the taller of hauteur and of
    // what they hold: the client's panel takes the free width, the invoice panel its fixed width.
    Pdf::Node bandeClient(const Pdf::Node &client, const Pdf::Node &facture, qreal hauteur) const;
    // The invoice panel's content: "FACTURE N° … DU …", the amount due, what was paid, then the balance
    // under a rule.
    Pdf::Node panneauFacture(const QString &numero, const QDate &aujourdhui, double montantTotal,
                             double totalPaye, const QString &libelleSolde, double solde) const;
    // "DÉTAIL DES CHARGES".
    Pdf::Node titreTableau() const;
    // The detail table with its five columns (type, description, quantity, unit price, amount) titled
    // as given, its grid and its grey header row; rows are added by the invoice.
    Pdf::Table tableau(const QStringList &titres) const;
    // A body cell of the detail table.
    Pdf::Node cellule(const QString &texte, Pdf::Face face, Qt::Alignment alignement = Qt::AlignLeft) const;
    // The role label, room for a handwritten signature and the user's name, against the right edge;
    // nothing when both texts are empty.
    Pdf::Node signataire(const QString &nomComplet, const QString &role) const;
    // The space between what closes the invoice and the signature under it.
    Pdf::Node ecartSignature() const;

private:
    Pdf::Node _entete() const;
    Pdf::Node _piedDePage() const;
    Pdf::Node _panneau(const Pdf::Node &contenu) const;

    const ConfigHotel &_config;
    QByteArray _logo;
    bool _a5;
    QString _devise;
};
