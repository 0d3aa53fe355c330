// The laundry deposit ticket, client's and hotel's copies on one A4 page.
#include "documents/ticket_depot_pressing_pdf.h"

#include "base/formatters.h"
#include "pdf/pdf_document.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace Pdf;

namespace {
const QColor ticketNavy(0x1A, 0x3A, 0x5C);
const QColor ticketGris(0x61, 0x61, 0x61);
const QColor ticketRegle(0xE0, 0xE0, 0xE0);
const QColor ticketPuce(0x2E, 0x6D, 0xA4);
const QColor ticketPuceFond(0xE8, 0xEF, 0xF6);
const QColor ticketCoupe(0x9E, 0x9E, 0x9E);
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
    return Row{expanded(Text(libelle, styleLibelle)), Text(montant, styleMontant).noWrap()}.cross(Cross::End);
}
} // namespace

QString TicketPressingService::code(qint64 id)
{
    return u"PRESS-"_s + QString::number(id).rightJustified(5, u'0');
}

QString TicketPressingService::libelleService(const QString &typeService)
{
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

Node TicketPressingService::_buildTicket(const CommandePressing &commande, const QString &copie,
                                         const Hotel &hotel)
{
    const double t = hotel.tauxTva;
    const bool avecTva = hotel.estRni && t > 0;
    double somme = 0;
    for (const LignePressing &l : commande.articles)
        somme += l.quantite * l.tarifUnitaire;

    // Head band: the hotel at the left, the ticket's title and the order's code at the right.
    Column hotelCol{Text(hotel.nom, robotoGras(13, Qt::white))};
    const QColor blancAttenue = blend(QColor(255, 255, 255, 191), ticketNavy);
    if (!hotel.adresse.isEmpty())
        hotelCol.add(gap(1)).add(Text(hotel.adresse, roboto(8, blancAttenue)));
    if (!hotel.telephone.isEmpty())
        hotelCol.add(gap(1)).add(Text(u"Tel : "_s + hotel.telephone, roboto(8, blancAttenue)));
    Style titre = robotoGras(9, Qt::white);
    titre.letterSpacing = 0.5;
    const Node codeBox = Box(Text(code(commande.id), robotoGras(15, ticketNavy)).noWrap())
                             .fill(Qt::white)
                             .radius(4)
                             .padding(12, 5);
    const Node tete =
        Box(Row{expanded(hotelCol), hgap(8),
                Column{Text(u"BON DE DEPOT PRESSING"_s, titre).noWrap(), gap(5), codeBox}.cross(Cross::End)})
            .fill(ticketNavy)
            .radius(4, 4, 0, 0)
            .padding(QMarginsF(12, 8, 12, 8));

    // Client, room and service.
    Row identite{expanded(Column{Text(u"Client"_s, roboto(8, ticketGris)),
                                 Text(commande.clientNom, robotoGras(12))})};
    identite.cross(Cross::End);
    if (!commande.chambreNumero.isEmpty())
        identite.add(hgap(10)).add(Column{Text(u"Chambre"_s, roboto(8, ticketGris)).align(Qt::AlignHCenter),
                                          Text(commande.chambreNumero, robotoGras(12)).align(Qt::AlignHCenter)}
                                       .cross(Cross::Centre));
    identite.add(hgap(10))
        .add(Box(Text(libelleService(commande.typeService), robotoGras(9, ticketPuce)).noWrap())
                 .fill(ticketPuceFond)
                 .radius(3)
                 .padding(8, 4));

    Style legende = robotoGras(8, ticketGris);
    legende.letterSpacing = 0.4;
    Column articles{Text(u"Articles"_s, legende), gap(3)};
    for (const LignePressing &l : commande.articles) {
        const double a = l.quantite * l.tarifUnitaire;
        const double affiche = avecTva && hotel.prixTtc ? a - a * t / (t + 100) : a;
        articles.add(Row{Box().size(4, 4).fill(ticketPuce).radius(2), hgap(6),
                         expanded(Text(u"%1x  %2"_s.arg(l.quantite).arg(l.nom), roboto(10))),
                         Text(_montant(affiche), robotoGras(10)).noWrap()}
                         .cross(Cross::Centre));
        articles.add(gap(2));
    }

    Column totaux;
    const Style totalLibelle = robotoGras(11, ticketNavy);
    const Style totalMontant = robotoGras(14, ticketNavy);
    if (avecTva) {
        const double tva = hotel.prixTtc ? somme * t / (100 + t) : somme * t / 100;
        const double ht = hotel.prixTtc ? somme - tva : somme;
        const double ttc = hotel.prixTtc ? somme : somme + tva;
        totaux.add(ligneTotal(u"Sous-total HT"_s, roboto(9, ticketGris), _montant(ht), roboto(9, ticketGris)))
            .add(gap(2))
            .add(ligneTotal(u"TVA (%1 %)"_s.arg(std::lround(t)), roboto(9, ticketGris), _montant(tva),
                            roboto(9, ticketGris)))
            .add(gap(3))
            .add(ligneTotal(u"TOTAL TTC"_s, totalLibelle, _montant(ttc), totalMontant));
    } else {
        totaux.add(ligneTotal(u"TOTAL"_s, totalLibelle, _montant(somme), totalMontant));
    }

    const Node depot = Row{Text(u"Depose le : "_s, roboto(8, ticketGris)).noWrap(),
                           Text(_date(commande.dateDepot), robotoGras(9)).noWrap()}
                           .cross(Cross::End);
    const Node note = Box(Text(u"Presentez ce ticket pour recuperer vos vetements."_s, roboto(8.5))
                              .align(Qt::AlignHCenter))
                          .fill(QColor(0xFF, 0xFB, 0xE6))
                          .border(0.5, QColor(0xFF, 0xD7, 0x00))
                          .radius(3)
                          .padding(8, 5);
    const Node corps = Box(Column{identite, regleTicket(), articles, regleTicket(), totaux, regleTicket(),
                                  depot, note}
                               .main(Main::SpaceBetween))
                           .padding(QMarginsF(12, 8, 12, 6));

    const Node pied =
        Box(Row{Column{Text(u"Signature du client :"_s, roboto(8, ticketGris)).noWrap(), gap(16),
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

    const qreal hauteur = (PageFormat::a4().size.height() - 2 * ticketMarge - ticketHauteurCoupe) / 2;
    return Box(Column{tete, expanded(corps), pied})
        .border(0.8, ticketNavy)
        .radius(4)
        .height(hauteur);
}

Node TicketPressingService::_separateur()
{
    const auto tirets = [] { return expanded(Rule(1, QColor(0xBD, 0xBD, 0xBD)).dashed(3, 3)); };
    return Box(Row{tirets(), hgap(10), Text(u"Couper ici"_s, roboto(8, ticketCoupe)).noWrap(), hgap(10),
                   tirets()}
                   .cross(Cross::Centre))
        .height(ticketHauteurCoupe);
}

QByteArray TicketPressingService::generer(const CommandePressing &commande, const Hotel &hotel)
{
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    Document doc(PageFormat::a4(), QMarginsF(ticketMarge, ticketMarge, ticketMarge, ticketMarge));
    doc.setTitle(u"Bon de depot "_s + code(commande.id));
    doc.add(_buildTicket(commande, u"CLIENT"_s, hotel))
        .add(_separateur())
        .add(_buildTicket(commande, u"HOTEL"_s, hotel));
    return doc.toPdf();
}
