// The laundry deposit ticket, client's and hotel's copies on one A4 page.
#include "documents/ticket_depot_pressing_pdf.h"

#include "base/formatters.h"
#include "documents/decimal.h"
#include "pdf/pdf_document.h"

using namespace Qt::StringLiterals;
using namespace Pdf;

namespace {
const QColor ticketNavy(0x1A, 0x3A, 0x5C);
const QColor ticketGris(0x61, 0x61, 0x61);
const QColor ticketRegle(0xE0, 0xE0, 0xE0);
const QColor ticketPuce(0x2E, 0x6D, 0xA4);
const QColor ticketPuceFond(0xE8, 0xEF, 0xF6);
const QColor ticketCoupe(0x9E, 0x9E, 0x9E);
// The page margin on all four sides and the height of the cut band; hauteurCopie derives a copy's
// height from both.
constexpr qreal ticketMarge = 20;
constexpr qreal ticketHauteurCoupe = 22;

Style roboto(qreal taille, const QColor &couleur = Qt::black)
{
    return {Face::RobotoRegular, taille, couleur};
}
Style robotoGras(qreal taille, const QColor &couleur = Qt::black)
{
    return {Face::RobotoBold, taille, couleur};
}

Node regleTicket()
{
    return Rule(0.5, ticketRegle);
}

// A label at the left and its amount at the right.
Node ligneTotal(const QString &libelle, const Style &styleLibelle, const QString &montant,
                const Style &styleMontant)
{
    // The amount never wraps; the label takes the rest of the width and wraps if needed, and
    // Cross::End lines up the bottoms of the two texts.
    return Row{expanded(Text(libelle, styleLibelle)), Text(montant, styleMontant).noWrap()}.cross(Cross::End);
}
} // namespace

QString TicketPressingService::code(qint64 id)
{
    // rightJustified pads to five digits but never cuts, so longer ids keep all their digits.
    return u"PRESS-"_s + QString::number(id).rightJustified(5, u'0');
}

QString TicketPressingService::libelleService(const QString &typeService)
{
    // The comparisons are exact and case-sensitive.
    if (typeService == u"lavage")
        return u"Lavage"_s;
    if (typeService == u"repassage")
        return u"Repassage"_s;
    if (typeService == u"nettoyage_sec")
        return u"Nettoyage à sec"_s;
    return u"Pressing"_s;
}

QString TicketPressingService::_date(const QDateTime &moment)
{
    return moment.toString(u"dd/MM/yyyy - HH:mm"_s);
}

QString TicketPressingService::_montant(double montant)
{
    return Fonts::withDrawableSpaces(Face::RobotoBold, Formatters::montant(montant));
}

TicketPressingService::Montants TicketPressingService::_montants(const CommandePressing &commande,
                                                                 const Hotel &hotel)
{
    // Tax is shown only when the hotel is under RNI and its rate is above zero; otherwise a copy
    // prints a single total.
    const bool avecTva = hotel.estRni && hotel.tauxTva > 0;
    QList<Decimal> lignes;
    for (const LignePressing &l : commande.articles)
        lignes.append(Decimal::depuis(l.tarifUnitaire) * Decimal::depuis(l.quantite));
    const Decimal somme = Arrondi::somme(lignes);
    Montants m;
    m.avecTva = avecTva;
    m.figures = TvaHelper::ventiler(somme.toDouble(), hotel.tauxTva, hotel.prixTtc, avecTva);
    // Rows with tax in their price show their part before tax; every row is a part of the total over it.
    if (avecTva && hotel.prixTtc) {
        const Decimal cent = Decimal::entier(100);
        const Decimal diviseur = cent + Decimal::depuis(hotel.tauxTva);
        for (Decimal &ligne : lignes)
            ligne = ligne * cent / diviseur;
    }
    // The article amounts are apportioned to the subtotal before tax when tax is shown, else to
    // the total, so the column adds up to the figure printed under it.
    m.lignes = Arrondi::repartir(lignes, qint64(avecTva ? m.figures.totalHt : m.figures.totalTtc));
    return m;
}

namespace {

// The head band: the hotel at the left, the ticket's title and the order's code at the right.
Node teteDepot(const CommandePressing &commande, const TicketPressingService::Hotel &hotel)
{
    Column hotelCol{Text(hotel.nom, robotoGras(13, Qt::white))};
    // Blending onto the navy band gives an opaque colour, white at about 75 % over navy.
    const QColor blancAttenue = blend(QColor(255, 255, 255, 191), ticketNavy);
    if (!hotel.adresse.isEmpty())
        hotelCol.add(gap(1)).add(Text(hotel.adresse, roboto(8, blancAttenue)));
    if (!hotel.telephone.isEmpty())
        hotelCol.add(gap(1)).add(Text(u"Tel : "_s + hotel.telephone, roboto(8, blancAttenue)));
    Style titre = robotoGras(9, Qt::white);
    titre.letterSpacing = 0.5;
    const Node codeBox =
        Box(Text(TicketPressingService::code(commande.id), robotoGras(15, ticketNavy)).noWrap())
            .fill(Qt::white)
            .radius(4)
            .padding(12, 5);
    // Cross::End aligns the title and the code box to the right edge of their column.
    return Box(Row{expanded(hotelCol), hgap(8),
                   Column{Text(u"BON DE DEPOT PRESSING"_s, titre).noWrap(), gap(5), codeBox}.cross(
                       Cross::End)})
        .fill(ticketNavy)
        .radius(4, 4, 0, 0)
        .padding(QMarginsF(12, 8, 12, 8));
}

// Client, room and service.
Node identiteDepot(const CommandePressing &commande)
{
    Row identite{
        expanded(Column{Text(u"Client"_s, roboto(8, ticketGris)), Text(commande.clientNom, robotoGras(12))})};
    identite.cross(Cross::End);
    // The room column is added only when the order has a room number.
    if (!commande.chambreNumero.isEmpty())
        identite.add(hgap(10)).add(
            Column{Text(u"Chambre"_s, roboto(8, ticketGris)).align(Qt::AlignHCenter),
                   Text(commande.chambreNumero, robotoGras(12)).align(Qt::AlignHCenter)}
                .cross(Cross::Centre));
    identite.add(hgap(10)).add(
        Box(Text(TicketPressingService::libelleService(commande.typeService), robotoGras(9, ticketPuce))
                .noWrap())
            .fill(ticketPuceFond)
            .radius(3)
            .padding(8, 4));
    return identite;
}

Node legendeArticles()
{
    Style legende = robotoGras(8, ticketGris);
    legende.letterSpacing = 0.4;
    return Text(u"Articles"_s, legende);
}

Node ligneArticleDepot(const LignePressing &l, qint64 montant)
{
    return Row{Box().size(4, 4).fill(ticketPuce).radius(2), hgap(6),
               expanded(Text(u"%1x  %2"_s.arg(l.quantite).arg(l.nom), roboto(10))),
               Text(TicketPressingService::_montant(double(montant)), robotoGras(10)).noWrap()}
        .cross(Cross::Centre);
}

// The totals, the deposit date and the note.
Node finCorpsDepot(const CommandePressing &commande, const TicketPressingService::Montants &m, double taux)
{
    Column totaux;
    const Style totalLibelle = robotoGras(11, ticketNavy);
    const Style totalMontant = robotoGras(14, ticketNavy);
    const auto montant = [](double v) { return TicketPressingService::_montant(v); };
    if (m.avecTva) {
        // The tax printed is the first per-rate amount, or 0 when the breakdown has no rate.
        const double tva = m.figures.parTaux.isEmpty() ? 0.0 : m.figures.parTaux.first().montant;
        totaux
            .add(ligneTotal(u"Sous-total HT"_s, roboto(9, ticketGris), montant(m.figures.totalHt),
                            roboto(9, ticketGris)))
            .add(gap(2))
            .add(ligneTotal(u"TVA (%1)"_s.arg(Arrondi::libelleTaux(taux)), roboto(9, ticketGris),
                            montant(tva), roboto(9, ticketGris)))
            .add(gap(3))
            .add(ligneTotal(u"TOTAL TTC"_s, totalLibelle, montant(m.figures.totalTtc), totalMontant));
    } else {
        totaux.add(ligneTotal(u"TOTAL"_s, totalLibelle, montant(m.figures.totalTtc), totalMontant));
    }
    const Node depot = Row{Text(u"Depose le : "_s, roboto(8, ticketGris)).noWrap(),
                           Text(TicketPressingService::_date(commande.dateDepot), robotoGras(9)).noWrap()}
                           .cross(Cross::End);
    const Node note =
        Box(Text(u"Presentez ce ticket pour recuperer vos vetements."_s, roboto(8.5)).align(Qt::AlignHCenter))
            .fill(QColor(0xFF, 0xFB, 0xE6))
            .border(0.5, QColor(0xFF, 0xD7, 0x00))
            .radius(3)
            .padding(8, 5);
    // SpaceBetween spreads these parts apart when the copy's fixed height leaves room; their order
    // stays the same.
    return Column{totaux, gap(3), regleTicket(), gap(3), depot, gap(3), note}.main(Main::SpaceBetween);
}

Node piedDepot(const QString &copie)
{
    // The expanded empty gap pushes the copy label to the right edge, away from the signature.
    return Box(Row{Column{Text(u"Signature du client :"_s, roboto(8, ticketGris)).noWrap(), gap(16),
                          Rule(0.5, ticketCoupe).length(110)},
                   expanded(gap(0)),
                   Box(Text(u"COPIE "_s + copie, robotoGras(8, ticketNavy)).noWrap())
                       .border(0.6, ticketNavy)
                       .radius(3)
                       .padding(8, 3)}
                   .cross(Cross::End))
        .fill(ticketPuceFond)
        .border(1, ticketRegle, Top)
        .padding(12, 6);
}

constexpr qreal ticketEcartCorps = 6; // the least space between two parts of the body
const QMarginsF ticketMargeCorps(12, 8, 12, 6);

} // namespace

Node TicketPressingService::_buildTicket(const CommandePressing &commande, const QString &copie,
                                         const Hotel &hotel)
{
    // m.lignes holds one amount per article, in the order of commande.articles, so index i matches
    // in both.
    const Montants m = _montants(commande, hotel);
    Column articles{legendeArticles(), gap(3)};
    for (qsizetype i = 0; i < commande.articles.size(); ++i)
        articles.add(ligneArticleDepot(commande.articles[i], m.lignes[i])).add(gap(2));
    const Node corps = Box(Column{identiteDepot(commande), regleTicket(), articles, regleTicket(),
                                  finCorpsDepot(commande, m, hotel.tauxTva)}
                               .main(Main::SpaceBetween))
                           .padding(ticketMargeCorps);
    // Every copy has the same fixed height. The body expands into what the head and the foot
    // leave, and its SpaceBetween spreads its parts over that space.
    return Box(Column{teteDepot(commande, hotel), expanded(corps), piedDepot(copie)})
        .border(0.8, ticketNavy)
        .radius(4)
        .height(hauteurCopie());
}

qreal TicketPressingService::hauteurCopie()
{
    // Two copies and the cut band fill the page inside its margins: 2 × hauteurCopie +
    // ticketHauteurCoupe = page height − 2 × ticketMarge.
    return (PageFormat::a4().size.height() - 2 * ticketMarge - ticketHauteurCoupe) / 2;
}

bool TicketPressingService::tientSurUneDemiPage(const CommandePressing &commande, const Hotel &hotel)
{
    // The copy at its natural height: its parts one under the other with the least space between them.
    const Montants m = _montants(commande, hotel);
    Column articles{legendeArticles(), gap(3)};
    for (qsizetype i = 0; i < commande.articles.size(); ++i)
        articles.add(ligneArticleDepot(commande.articles[i], m.lignes[i])).add(gap(2));
    // These are the same parts as in _buildTicket, but with fixed gaps instead of SpaceBetween and
    // with no fixed height, so measuring gives the copy's natural height. The client's label
    // stands in the foot.
    const Node copie =
        Column{teteDepot(commande, hotel),
               Box(Column{identiteDepot(commande), gap(ticketEcartCorps), regleTicket(),
                          gap(ticketEcartCorps), articles, gap(ticketEcartCorps), regleTicket(),
                          gap(ticketEcartCorps), finCorpsDepot(commande, m, hotel.tauxTva)})
                   .padding(ticketMargeCorps),
               piedDepot(u"CLIENT"_s)};
    // The copy is measured at the width inside the page margins, the width it gets when laid out.
    const qreal largeur = PageFormat::a4().size.width() - 2 * ticketMarge;
    return copie->measure(largeur).height() <= hauteurCopie();
}

QList<Node> TicketPressingService::_copieLongue(const CommandePressing &commande, const QString &copie,
                                                const Hotel &hotel)
{
    // A copy too long for half a page flows down its own pages: its frame is drawn side by side on each
    // part, and the articles are a table whose caption opens every page they run over.
    const Montants m = _montants(commande, hotel);
    // By default only the left and right sides are drawn, so pieces stacked on a page read as one
    // frame; the last piece adds the bottom.
    const auto cadre = [](Node contenu, int cotes = Left | Right) {
        return Box(std::move(contenu)).border(0.8, ticketNavy, cotes);
    };
    Table articles({flex()});
    articles.lines({0.8, ticketNavy, Left | Right, false, false})
        .header({Box(legendeArticles()).padding(QMarginsF(12, 6, 12, 3))})
        .repeatHeader();
    for (qsizetype i = 0; i < commande.articles.size(); ++i)
        articles.row(
            {Box(ligneArticleDepot(commande.articles[i], m.lignes[i])).padding(QMarginsF(12, 1, 12, 1))});
    // The totals and the foot are one block that is never split: the signature stays with the totals.
    const Node fin =
        Box(Column{cadre(Box(Column{gap(4), regleTicket(), gap(ticketEcartCorps),
                                    finCorpsDepot(commande, m, hotel.tauxTva)})
                             .padding(QMarginsF(12, 0, 12, 6))),
                   // Inset by the frame's width, so that the band's fill leaves the frame showing.
                   cadre(Box(piedDepot(copie)).padding(QMarginsF(0.8, 0, 0.8, 0.8)), Left | Right | Bottom)});
    // The head and the identity block are kept with what follows, so neither ends a page alone
    // without the articles.
    return {keepWithNext(teteDepot(commande, hotel)),
            keepWithNext(cadre(Box(Column{identiteDepot(commande), gap(ticketEcartCorps), regleTicket()})
                                   .padding(QMarginsF(12, 8, 12, 0)))),
            articles, fin};
}

Node TicketPressingService::_separateur()
{
    const auto tirets = [] { return expanded(Rule(1, QColor(0xBD, 0xBD, 0xBD)).dashed(3, 3)); };
    // Dashed rules on both sides of the label. The band's fixed height is the ticketHauteurCoupe
    // that hauteurCopie takes out of the page.
    return Box(Row{tirets(), hgap(10), Text(u"Couper ici"_s, roboto(8, ticketCoupe)).noWrap(), hgap(10),
                   tirets()}
                   .cross(Cross::Centre))
        .height(ticketHauteurCoupe);
}

QByteArray TicketPressingService::generer(const CommandePressing &commande, const Hotel &hotel)
{
    // The fonts are required before any layout; generer throws from here when a face cannot be
    // read.
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    Document doc(PageFormat::a4(), QMarginsF(ticketMarge, ticketMarge, ticketMarge, ticketMarge));
    doc.setTitle(u"Bon de depot "_s + code(commande.id));
    // The choice is made once, on the measured client copy, and both copies then use the same
    // layout.
    if (tientSurUneDemiPage(commande, hotel)) {
        doc.add(_buildTicket(commande, u"CLIENT"_s, hotel))
            .add(_separateur())
            .add(_buildTicket(commande, u"HOTEL"_s, hotel));
    } else {
        // Each copy starts a page of its own: they are handed apart whole, with no line to cut along.
        for (const Node &partie : _copieLongue(commande, u"CLIENT"_s, hotel))
            doc.add(partie);
        // The page break makes the hotel copy start on a page of its own.
        doc.add(pageBreak());
        for (const Node &partie : _copieLongue(commande, u"HOTEL"_s, hotel))
            doc.add(partie);
    }
    return doc.toPdf();
}
