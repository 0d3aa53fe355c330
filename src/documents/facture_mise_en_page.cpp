// What the stay invoice and the conference-room invoice share.
#include "documents/facture_mise_en_page.h"

#include "base/formatters.h"
#include "documents/pdf_formats.h"
#include "models/config_hotel.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {

// Margins in points (left, top, right, bottom), the same for A4 and A5. largeurUtile subtracts the
// left and right ones from the page width.
const QMarginsF margesPage(40, 36, 40, 36);

// The non-empty items, joined; empty when there is none.
QString joindre(const QStringList &items, const QString &separateur)
{
    // Empty items are skipped before joining, so no separator is doubled or left dangling: {"",
    // "B"} joined with " - " gives "B", not " - B".
    QStringList presents;
    for (const QString &item : items)
        if (!item.isEmpty())
            presents.append(item);
    return presents.join(separateur);
}

// A label followed by its value, or nothing when the value is empty.
QString etiquete(const QString &libelle, const QString &valeur)
{
    // Used inside joindre, this makes an empty field disappear together with its label.
    return valeur.isEmpty() ? QString() : libelle + valeur;
}

} // namespace

// _config is kept as a reference, so the ConfigHotel must outlive this object.
FactureMiseEnPage::FactureMiseEnPage(const ConfigHotel &config, const QByteArray &logo)
    : _config(config)
    , _logo(logo)
    , _a5(config.formatFacture == u"A5")
    , _devise(config.devise.isEmpty() ? u"FCFA"_s : config.devise)
{
    // The four faces are required as soon as the object is built, so no layout starts without
    // them.
    Fonts::require({Face::NunitoRegular, Face::NunitoBold, Face::NunitoSemiBold, Face::NunitoItalic});
}

QString FactureMiseEnPage::montant(double valeur) const
{
    return Pdf::montant(valeur, _devise);
}

QString FactureMiseEnPage::montantExact(double valeur) const
{
    return Pdf::montantExact(valeur, _devise);
}

QString FactureMiseEnPage::nomHotel() const
{
    return _config.nom.isEmpty() ? u"BIVORA"_s : _config.nom;
}

// bandeClient derives the client panel's width from this value.
qreal FactureMiseEnPage::largeurUtile() const
{
    const PageFormat format = _a5 ? PageFormat::a5() : PageFormat::a4();
    return format.size.width() - margesPage.left() - margesPage.right();
}

Style FactureMiseEnPage::style(Face face, qreal a4, qreal a5, const QColor &couleur) const
{
    return {face, taille(a4, a5), couleur};
}

Document FactureMiseEnPage::document(const QString &titre) const
{
    // The header and footer nodes are built once and captured by value. Every page receives the
    // same nodes, whatever its PageContext holds.
    Document document(_a5 ? PageFormat::a5() : PageFormat::a4(), margesPage);
    document.setTitle(titre);
    document.setAuthor(nomHotel());
    const Node entete = _entete();
    const Node pied = _piedDePage();
    document.setHeader([entete](const PageContext &) { return entete; });
    document.setFooter([pied](const PageContext &) { return pied; });
    return document;
}

Node FactureMiseEnPage::_entete() const
{
    // The logo is drawn in a square of 90 points on A4 and 45 on A5. The same side is used for the
    // blank space on the right.
    const qreal cote = taille(90, 45);
    const Image logo(_logo, QSizeF(cote, cote));
    // An empty or unreadable logo gives a null Image. In that case neither the logo nor its
    // balancing gap is added, and the text takes the full width.
    const bool avecLogo = !logo.isNull();

    QString ville = _config.ville;
    // The country is appended only to a non-empty city, so a country given without a city is not
    // printed.
    if (!ville.isEmpty() && !_config.pays.isEmpty())
        ville += u", "_s + _config.pays;
    const QString adresse = joindre({_config.adresse, ville}, u" - "_s);
    // Only the fixed telephone carries the "Tel : " label. The mobiles are listed bare, and any
    // empty one is skipped.
    const QString telephones =
        joindre({etiquete(u"Tel : "_s, _config.telephone), _config.mobile1, _config.mobile2, _config.mobile3},
                u"  |  "_s);

    Column texte;
    texte.add(Box(Text(nomHotel(), style(Face::NunitoBold, 22, 12)).align(Qt::AlignHCenter))
                  .padding(QMarginsF(taille(30, 16), 0, 0, 0)));
    if (!_config.enteteFacture.isEmpty())
        // One line when it fits; a longer one folds inside the text column, never over the logo.
        texte.add(gap(2)).add(
            Text(_config.enteteFacture, style(Face::NunitoSemiBold, 11, 7)).align(Qt::AlignHCenter));
    if (!adresse.isEmpty())
        texte.add(gap(2)).add(Text(adresse, style(Face::NunitoSemiBold, 10, 6)).align(Qt::AlignHCenter));
    if (!telephones.isEmpty())
        texte.add(gap(2)).add(Text(telephones, style(Face::NunitoSemiBold, 10, 6)).align(Qt::AlignHCenter));

    // The empty space as wide as the logo keeps the text centred on the page.
    Row ligne;
    ligne.cross(Cross::Centre);
    if (avecLogo)
        ligne.add(logo);
    ligne.add(expanded(texte));
    if (avecLogo)
        ligne.add(hgap(cote));
    // The body's first gap stands in the header: a page where the charges continue keeps it too.
    return Column({ligne, gap(4), Rule(1.5, primary), gap(8)});
}

Node FactureMiseEnPage::_piedDePage() const
{
    const QString separateur = u"  |  "_s;
    // Each legal field appears with its label only when it is filled. When all four are empty the
    // line is empty and is skipped below.
    const QString legal = joindre({etiquete(u"RCCM : "_s, _config.rccm), etiquete(u"IFU : "_s, _config.ifu),
                                   etiquete(u"N° Autor. : "_s, _config.numAutorisation),
                                   etiquete(u"Regime : "_s, _config.regimeFiscal)},
                                  separateur);
    const QString web = joindre(
        {etiquete(u"Site : "_s, _config.siteWeb), etiquete(u"Email : "_s, _config.email)}, separateur);
    const Style italique = style(Face::NunitoItalic, 9, 7);
    Column pied({Rule(1.5, primary), gap(2)});
    bool premiere = true;
    // The lines are printed in the order legal, web, then the free-text legal mentions. The
    // premiere flag places a 2-point gap only between printed lines, never before the first one,
    // which already follows the rule's own gap.
    for (const QString &ligne : {legal, web, _config.mentionsLegales}) {
        if (ligne.isEmpty())
            continue;
        if (!premiere)
            pied.add(gap(2));
        pied.add(Text(ligne, italique).align(Qt::AlignHCenter));
        premiere = false;
    }
    return pied;
}

Node FactureMiseEnPage::_panneau(const Node &contenu) const
{
    // bandeClient's marge is twice this padding (14 on A4, 9 on A5), so a change here must be made
    // there too, or the content will be measured at the wrong width.
    return Box(contenu).padding(taille(14, 9)).border(0.8, dark).radius(8);
}

Node FactureMiseEnPage::bandeClient(const Node &client, const Node &facture, qreal hauteur) const
{
    // The invoice panel has a fixed width, and the client panel takes what remains of largeurUtile
    // after the gap between them.
    const qreal largeurFacture = taille(175, 130);
    const qreal ecart = taille(14, 8);
    // Both sides of the panel padding: they are subtracted from the width when measuring and added
    // back to the height.
    const qreal marge = 2 * taille(14, 9);
    const qreal largeurClient = largeurUtile() - ecart - largeurFacture;
    // A client's name or a room longer than the band lets it grow rather than spill over its border.
    const qreal requise = std::max(client->measure(largeurClient - marge).height(),
                                   facture->measure(largeurFacture - marge).height()) +
                          marge;
    // For example, on A4 with hauteur 100: client content measured at 70 gives 70 + 28 = 98, so h
    // stays 100; content measured at 90 raises h to 118.
    const qreal h = std::max(hauteur, requise);
    // The client Box fixes only the height and gets its width from expanded; the invoice Box fixes
    // both.
    return Row({expanded(Box(_panneau(client)).height(h)), hgap(ecart),
                Box(_panneau(facture)).size(largeurFacture, h)});
}

Node FactureMiseEnPage::panneauFacture(const QString &numero, const QDate &aujourdhui, double montantTotal,
                                       double totalPaye, const QString &libelleSolde, double solde) const
{
    const Style libelle = style(Face::NunitoRegular, 9, 7);
    const Style valeur = style(Face::NunitoBold, 9, 7);
    // The label takes the free width and may wrap. The amount is noWrap, so a figure is never
    // broken across lines.
    auto ligne = [&](const QString &texte, double montant) -> Node {
        return Row({expanded(Text(texte, libelle)), hgap(4), Text(this->montant(montant), valeur).noWrap()});
    };
    const qreal ecart = taille(4, 2);
    // No-break spaces keep "N° 000042" and "DU 14/03/2026" whole when the narrow panel folds the line.
    return Column({Text(u"FACTURE N°\u00A0%1  DU\u00A0%2"_s.arg(numero, Formatters::dateNum(aujourdhui)),
                        style(Face::NunitoSemiBold, 8, 6)),
                   gap(taille(10, 4)), ligne(u"Montant total"_s, montantTotal), gap(ecart),
                   ligne(u"Total payé"_s, totalPaye), gap(ecart), Rule(0.5, border).room(1), gap(ecart),
                   ligne(libelleSolde, solde)});
}

Node FactureMiseEnPage::titreTableau() const
{
    return Text(u"DÉTAIL DES CHARGES"_s, style(Face::NunitoSemiBold, 9, 7));
}

Table FactureMiseEnPage::tableau(const QStringList &titres) const
{
    // Tight rows: an ordinary stay, its payments and its signature fit on one page.
    const QMarginsF marge(taille(8, 5), taille(5, 3.5), taille(8, 5), taille(5, 3.5));
    // There are five columns, and only the description flexes. The header gets one cell per title,
    // so callers pass five titles.
    Table table(
        {fixed(taille(78, 52)), flex(), fixed(taille(32, 22)), fixed(taille(88, 62)), fixed(taille(92, 64))});
    table.lines(TableLines::grid(0.5, dark));
    QList<Node> entete;
    for (const QString &titre : titres)
        entete.append(cell(titre, style(Face::NunitoBold, 9, 7), Qt::AlignLeft, marge));
    table.header(entete, greyLt);
    return table;
}

Node FactureMiseEnPage::cellule(const QString &texte, Face face, Qt::Alignment alignement) const
{
    return cell(texte, style(face, 9, 7), alignement,
                QMarginsF(taille(8, 5), taille(3.5, 2.5), taille(8, 5), taille(3.5, 2.5)));
}

Node FactureMiseEnPage::ecartSignature() const
{
    return gap(taille(16, 8));
}

Node FactureMiseEnPage::signataire(const QString &nomComplet, const QString &role) const
{
    // The empty Node lets the caller test the result and leave the signature out entirely.
    if (nomComplet.isEmpty() && role.isEmpty())
        return {};
    Column colonne;
    colonne.cross(Cross::Centre);
    // The role comes first, then a 32 / 20-point space left for the handwritten signature, then
    // the name. A name without a role still keeps that space above it.
    if (!role.isEmpty())
        colonne.add(Text(role, style(Face::NunitoSemiBold, 10, 7)).align(Qt::AlignHCenter));
    if (!nomComplet.isEmpty())
        colonne.add(gap(taille(32, 20)))
            .add(Text(nomComplet, style(Face::NunitoBold, 11, 8)).align(Qt::AlignHCenter));
    // A box is never split: the signature stays in one piece on one page.
    return aligned(Box(colonne).width(taille(200, 140)), Qt::AlignRight);
}
