// The police registration forms of a set of stays, two to an A4 page.
#include "documents/fiche_police_service.h"

#include "models/client.h"
#include "models/sejour.h"
#include "pdf/pdf_document.h"

#include <QDateTime>

using namespace Pdf;
using namespace Qt::StringLiterals;

namespace {
// The palette of every form: navy frames each form and fills its header band, bleu marks the
// section titles, and the greys carry labels, underlines, the footer and the cut line.
const QColor navy(0x1A3A5C);
const QColor bleu(0x2E6DA4);
const QColor grisLabel(0x616161);
const QColor grisRegle(0x9E9E9E);
const QColor fondPied(0xE8EFF6);
const QColor lignePied(0xE0E0E0);
const QColor grisCoupe(0xBDBDBD);
const QColor noir(Qt::black);

// White at the given opacity, from 0 to 1, so the header's secondary lines stay readable but
// fainter on the navy band.
QColor blancTransparent(qreal opacite)
{
    QColor c(Qt::white);
    c.setAlphaF(float(opacite));
    return c;
}

// The three identity strings generer receives, gathered so that each form's header reads them
// together.
struct Hotel
{
    QString adresse;
    QString nom;
    QString telephone;
};

// A section heading: a small blue bar beside bold, letter-spaced text that never wraps, centred on
// the bar, with 2 points below before the first field.
Node titre(const QString &texte)
{
    return Column{
        Row{Box().size(3, 10).fill(bleu), hgap(4), Text(texte, {Face::RobotoBold, 8.5, bleu, 0.4}).noWrap()}
            .cross(Cross::Centre),
        gap(2)};
}

// A label over its value on an underline; an empty value keeps the field's height.
Node champ(const QString &label, const QString &valeur)
{
    return Column{Text(label, {Face::RobotoRegular, 8, grisLabel}),
                  Box(Text(valeur.isEmpty() ? u" "_s : valeur, {Face::RobotoBold, 11, noir}))
                      .padding(QMarginsF(2, 0, 0, 2))
                      .border(0.5, grisRegle, Bottom)};
}

// The header band prints the address and the phone only when they are non-empty. Its corners are
// rounded only at the top so the band joins the body below it.
Node entete(const Hotel &hotel, const Sejour &s)
{
    Column colonne;
    colonne.add(Text(hotel.nom, {Face::RobotoBold, 14, Qt::white}).align(Qt::AlignHCenter));
    if (!hotel.adresse.isEmpty())
        colonne.add(gap(2)).add(
            Text(hotel.adresse, {Face::RobotoRegular, 9, blancTransparent(0.8)}).align(Qt::AlignHCenter));
    if (!hotel.telephone.isEmpty())
        colonne.add(gap(1)).add(
            Text(u"Tel : "_s + hotel.telephone, {Face::RobotoRegular, 9, blancTransparent(0.8)})
                .align(Qt::AlignHCenter));
    colonne.add(gap(5))
        .add(Rule(0.5, blancTransparent(0.3)))
        .add(gap(5))
        .add(Text(u"FICHE DE POLICE"_s, {Face::RobotoBold, 15, Qt::white, 1.5}).align(Qt::AlignHCenter))
        .add(gap(2))
        .add(Text(FichePoliceService::numero(s.id), {Face::RobotoRegular, 9, blancTransparent(0.55)})
                 .align(Qt::AlignHCenter));
    return Box(colonne).fill(navy).radius(3, 3, 0, 0).padding(QMarginsF(10, 8, 10, 8));
}

// The permanent contact wins only when it is set and non-empty; otherwise the guest's phone, or
// nothing. Motive and transport are labelled only when non-empty, so a blank form prints them
// empty.
Node corps(const Sejour &s)
{
    const QString typePiece = s.clientTypePiece.value_or(QString());
    const QString contact = s.contactPermanent && !s.contactPermanent->isEmpty()
                                ? *s.contactPermanent
                                : s.clientTelephone.value_or(QString());
    Column colonne{
        titre(u"IDENTITE DU VISITEUR"_s),
        champ(u"Nom"_s, s.clientNom),
        champ(u"Prenom(s)"_s, s.clientPrenom),
        champ(u"Ne(e) le"_s, FichePoliceService::fmt(s.clientDateNaissance.value_or(QString()))),
        champ(u"Lieu de naissance"_s, s.clientLieuNaissance.value_or(QString())),
        champ(u"Profession"_s, s.clientProfession.value_or(QString())),
        Row{expanded(champ(u"Nationalite"_s, s.clientNationalite)), hgap(8),
            expanded(champ(typePiece.isEmpty() ? u"Piece d'identite"_s : Client::labelTypePiece(typePiece),
                           s.clientNumeroPiece))},
        titre(u"SEJOUR"_s),
        Row{Box(champ(u"Chambre"_s, s.chambreNumero)).width(55), hgap(8),
            expanded(champ(u"Date d'arrivee"_s, FichePoliceService::fmt(s.dateEntree))), hgap(8),
            expanded(champ(u"Depart prevu le"_s, FichePoliceService::fmt(s.dateSortie.value_or(QString()))))},
        champ(u"Contact permanent"_s, contact),
        titre(u"RENSEIGNEMENTS SUR LE VOYAGE"_s),
        champ(u"Provenance (ville / pays)"_s, s.origine),
        champ(u"Destination (ville / pays)"_s, s.destination),
        champ(u"Motif du sejour"_s, s.motifVoyage.isEmpty() ? QString() : Sejour::labelMotif(s.motifVoyage)),
        champ(u"Moyen de transport"_s,
              s.moyenTransport.isEmpty() ? QString() : Sejour::labelTransport(s.moyenTransport)),
        champ(u"Plaque d'immatriculation"_s, s.plaqueImmatriculation),
    };
    // Spreads the fields over the height that fiche's expanded gives the body, so both forms of a
    // page fill their column evenly.
    colonne.main(Main::SpaceEvenly);
    return Box(colonne).padding(QMarginsF(10, 8, 10, 6));
}

Node signature(const QString &label)
{
    return Column{Text(label, {Face::RobotoRegular, 9, grisLabel}), gap(20), Rule(0.5, grisRegle)};
}

// The footer's date is the stay's entry date as printed by fmt; only a stay with no entry date
// falls back to aujourdhui.
Node pied(const Sejour &s, const QDate &aujourdhui)
{
    const QString date =
        s.dateEntree.isEmpty() ? aujourdhui.toString(u"dd/MM/yyyy"_s) : FichePoliceService::fmt(s.dateEntree);
    return Box(Column{Row{Text(u"Date :"_s, {Face::RobotoRegular, 9, grisLabel}).noWrap(),
                          expanded(Text(date, {Face::RobotoBold, 10, noir}).align(Qt::AlignRight))}
                          .cross(Cross::Centre),
                      gap(8),
                      Row{expanded(signature(u"Signature du visiteur :"_s)), hgap(16),
                          expanded(signature(u"Cachet de l'etablissement :"_s))}})
        .fill(fondPied)
        .border(1, lignePied, Top)
        .padding(QMarginsF(10, 7, 10, 7));
}

// Header and footer keep their natural height and the body takes whatever the page leaves between
// them.
Node fiche(const Hotel &hotel, const Sejour &s, const QDate &aujourdhui)
{
    // The frame stands around the bands, not under them: the footer's fill would hide its foot.
    return Box(Column{entete(hotel, s), expanded(corps(s)), pied(s, aujourdhui)})
        .border(0.8, navy)
        .radius(3)
        .padding(0.8);
}

// The cut line between the two forms.
Node separateur()
{
    // 10 points of space on each side of a dashed vertical rule; Cross::Stretch draws the rule
    // over the row's full height.
    return Row{hgap(10), Rule(1, grisCoupe).vertical().dashed(3, 3), hgap(10)}.cross(Cross::Stretch);
}

// The partner of the last stay when the count is odd; motive and transport are cleared so corps
// leaves those fields blank instead of looking up a label.
Sejour ficheVide()
{
    Sejour vide;
    vide.motifVoyage.clear();
    vide.moyenTransport.clear();
    return vide;
}
} // namespace

std::optional<QDate> FichePoliceService::lireDate(const QString &texte)
{
    // A plain date such as "2026-03-10" is read here; anything else falls through to the date-time
    // reading.
    QDate jour = QDate::fromString(texte, Qt::ISODate);
    if (!jour.isValid()) {
        // The server writes its date-times with a space where ISO 8601 puts a "T".
        QString iso = texte;
        // Index 10 is the first character after "yyyy-MM-dd", and the size check keeps that index
        // in range: "2026-03-10 14:30:00" becomes "2026-03-10T14:30:00".
        if (iso.size() > 10 && iso.at(10) == u' ')
            iso[10] = u'T';
        // A date-time that fails to parse yields an invalid date, so unreadable or empty text ends
        // as nullopt below.
        jour = QDateTime::fromString(iso, Qt::ISODate).date();
    }
    return jour.isValid() ? std::optional<QDate>(jour) : std::nullopt;
}

QString FichePoliceService::fmt(const QString &texte)
{
    const std::optional<QDate> jour = lireDate(texte);
    // Text that no reading accepts comes back as it was, so an empty text stays empty.
    return jour ? jour->toString(u"dd/MM/yyyy"_s) : texte;
}

QString FichePoliceService::numero(int id)
{
    // The padding never truncates: 7 gives "N° 0007", 12345 gives "N° 12345". An id of zero or
    // less gives one space, which still takes a line in the header.
    return id > 0 ? u"N° "_s + QString::number(id).rightJustified(4, u'0') : u" "_s;
}

QByteArray FichePoliceService::generer(const QString &adresse, const QString &nom, const QString &telephone,
                                       const QList<Sejour> &sejours, const QDate &aujourdhui)
{
    // Checked first so that a missing face throws before anything is laid out.
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    const Hotel hotel{adresse, nom, telephone};
    Document document(PageFormat::a4(), QMarginsF(14, 16, 14, 16));
    document.setTitle(u"Fiches de police"_s);
    document.setAuthor(nom);
    // Two stays per page: with three stays the pages hold stays 0 and 1, then stay 2 beside a
    // blank form. An empty list adds no page.
    for (qsizetype i = 0; i < sejours.size(); i += 2) {
        const Sejour droite = i + 1 < sejours.size() ? sejours.at(i + 1) : ficheVide();
        // fullPage with Cross::Stretch makes both forms as tall as the page, so the cut line runs
        // from top to bottom.
        document.add(fullPage(Row{expanded(fiche(hotel, sejours.at(i), aujourdhui)), separateur(),
                                  expanded(fiche(hotel, droite, aujourdhui))}
                                  .cross(Cross::Stretch)));
    }
    return document.toPdf();
}
