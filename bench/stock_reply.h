// Shared by the stock benchmarks: the reply of a large store room (5,000 products, 200,000 movements) as the
// server writes it, and the process's own memory figures.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Products are numbered 1 to produitCount, and each movement points at 1 + i % produitCount, so
// the 200,000 movements fall exactly 40 on each of the 5,000 products.
inline constexpr int produitCount = 5000;
inline constexpr int mouvementCount = 200000;

// A get_stock.php reply as the server writes it: PDO hands decimals over as texts.
inline QByteArray stockReply()
{
    // A product's category is categories[i % 7], so the seven cycle in turn: product 1 gets
    // "biere" and product 7 wraps to "alcool".
    static const char *const categories[] = {"alcool", "biere",    "soft",       "eau",
                                             "jus",    "sucrerie", "consommable"};
    static const char *const types[] = {"sortie", "entree", "defectueux", "inventaire", "ajustement"};
    QByteArray out;
    // Reserved up front so that appending 205,000 records does not keep regrowing the buffer.
    out.reserve(64 * 1024 * 1024);
    out += R"({"status":"success","data":{"produits":[)";
    // Ids start at 1, and a comma goes before every record but the first, so the array has no
    // trailing comma.
    for (int i = 1; i <= produitCount; ++i) {
        if (i > 1)
            out += ',';
        // Decimals are quoted texts. For i = 1 this writes prix_achat_moyen "351.50", stock_actuel
        // "1.000" and prix_vente_resto 1000 + (1 % 20) * 100, which is "1100.00". Here % binds
        // before *.
        out += R"({"id":)" + QByteArray::number(i) + R"(,"nom":"Produit n°)" + QByteArray::number(i) +
               R"( 65cl","reference":"REF-)" + QByteArray::number(i) + R"(","categorie":")" +
               categories[i % 7] + R"(","unite":"bouteille","prix_achat_moyen":")" +
               QByteArray::number(350 + i % 900) + R"(.50")" + R"(,"stock_actuel":")" +
               QByteArray::number(i % 240) + R"(.000","stock_minimum":"12.000")" +
               R"(,"prix_vente_resto":")" + QByteArray::number(1000 + i % 20 * 100) +
               R"(.00","categorie_resto":"boisson","actif":1})";
    }
    // The other lists are present but empty, so only products and movements carry weight.
    out += R"(],"fournisseurs":[],"appros":[],"inventaires":[],"mouvements":[)";
    for (int i = 1; i <= mouvementCount; ++i) {
        if (i > 1)
            out += ',';
        // For example, i = 4999 gives product 5000 and i = 5000 wraps to product 1.
        const int produit = 1 + i % produitCount;
        // The type cycles through the five names by i % 5, and quantite runs from 1 to 24 by 1 + i
        // % 24.
        out += R"({"id":)" + QByteArray::number(i) + R"(,"produit_id":)" + QByteArray::number(produit) +
               R"(,"produit_nom":"Produit n°)" + QByteArray::number(produit) +
               R"( 65cl","produit_unite":"bouteille","type":")" + types[i % 5] + R"(","quantite":")" +
               QByteArray::number(1 + i % 24) + R"(.000","motif":"Vente restaurant, commande )" +
               QByteArray::number(i) + R"(","created_at":"2025-03-)" + QByteArray::number(10 + i % 18) +
               R"( 12:34:56","user_nom":"Awa Diallo"})";
    }
    // Closes the movements array, the data object and the outer object.
    out += "]}}";
    return out;
}

inline constexpr int inventaireCount = 20;
// With 20 inventories this makes 100,000 inventory lines.
inline constexpr int ligneInventaireCount = 5000;

// A store room of 5,000 products and 20 inventories of 5,000 lines each, the first one open and half
// counted, the others closed.
inline QByteArray inventairesReply()
{
    QByteArray out;
    out.reserve(32 * 1024 * 1024);
    out += R"({"status":"success","data":{"produits":[)";
    for (int i = 1; i <= ligneInventaireCount; ++i) {
        if (i > 1)
            out += ',';
        out += R"({"id":)" + QByteArray::number(i) + R"(,"nom":"Produit n°)" + QByteArray::number(i) +
               R"(","categorie":"biere","unite":"bouteille","prix_achat_moyen":"450.00","stock_actuel":")" +
               QByteArray::number(i % 240) + R"(.000","stock_minimum":"12.000"})";
    }
    out += R"(],"fournisseurs":[],"appros":[],"mouvements":[],"inventaires":[)";
    // Only inventory 1 is written as "en_cours". Every later one is "cloture".
    for (int n = 1; n <= inventaireCount; ++n) {
        if (n > 1)
            out += ',';
        out += R"({"id":)" + QByteArray::number(n) + R"(,"statut":")" + (n == 1 ? "en_cours" : "cloture") +
               R"(","date_debut":"2025-03-01 07:30:00","created_by_nom":"Awa Diallo","lignes":[)";
        for (int i = 1; i <= ligneInventaireCount; ++i) {
            if (i > 1)
                out += ',';
            // qte_comptee is null only on the odd lines of inventory 1, which gives 2,500
            // uncounted lines. Unlike qte_systeme, it is written unquoted, as a bare number.
            const QByteArray compte = n > 1 || i % 2 == 0 ? QByteArray::number(i % 240) : QByteArray("null");
            out += R"({"id":)" + QByteArray::number(n * 100000 + i) + R"(,"produit_id":)" +
                   QByteArray::number(i) + R"(,"produit_nom":"Produit n°)" + QByteArray::number(i) +
                   R"(","produit_unite":"bouteille","qte_systeme":")" + QByteArray::number(i % 240) +
                   R"(.000","prix_achat_moyen":"450.00","qte_comptee":)" + compte + '}';
        }
        out += "]}";
    }
    out += "]}}";
    return out;
}

// Kibibytes of a line of /proc/self/status ("VmRSS", "VmHWM").
inline qint64 statusKib(const char *field)
{
    // Returns -1 when the file cannot be opened or no line starts with field.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Resets the peak resident size to the current one (Linux 4.0 and later).
inline bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // True only when the file opens and exactly the one byte is written. Otherwise the peak was
    // not reset and VmHWM cannot be relied on.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
