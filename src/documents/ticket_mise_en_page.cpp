// What every thermal ticket shares.
#include "documents/ticket_mise_en_page.h"

#include "base/formatters.h"
#include "documents/decimal.h"
#include "documents/ticket_pdf.h"
#include "models/ticket_printer_config.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// A sum of binary fractions can fall a hair short of a whole number (0.1 × 3 × 10 is
// 2.9999999999999996): such a value counts as that whole number; any real fraction is dropped.
QString TicketMiseEnPage::ascii(const QString &texte)
{
    // The folding table is built once, on the first call, and shared by every later call.
    static const QHash<QChar, QChar> pliage = [] {
        QHash<QChar, QChar> table;
        // Maps each letter of the list to the same plain letter.
        const auto plier = [&table](QStringView lettres, char16_t simple) {
            for (const QChar lettre : lettres)
                table.insert(lettre, QChar(simple));
        };
        plier(u"éèêë", u'e');
        plier(u"àâä", u'a');
        plier(u"îï", u'i');
        plier(u"ôö", u'o');
        plier(u"ùûü", u'u');
        plier(u"ç", u'c');
        // The capitals listed are the only ones folded; any other accented capital passes
        // unchanged.
        plier(u"ÉÈÊ", u'E');
        plier(u"ÀÂ", u'A');
        plier(u"Î", u'I');
        plier(u"Ô", u'O');
        plier(u"Ù", u'U');
        plier(u"Ç", u'C');
        return table;
    }();
    QString plie = texte;
    // Works one UTF-16 unit at a time, so the text keeps its length, and characters not in the
    // table are copied as they are.
    for (QChar &c : plie)
        c = pliage.value(c, c);
    return plie;
}

QString TicketMiseEnPage::montant(double valeur)
{
    // NaN or an infinite value prints as "0" rather than reaching the rounding.
    if (!std::isfinite(valeur))
        return u"0"_s;
    // Rounded once, halves away from zero, as the screens and the other documents do.
    const double entier = double(Decimal::depuis(valeur).arrondi());
    // The sign is dropped here so that grouping works on digits only, and it is put back at the
    // end.
    const QString chiffres = QString::number(std::abs(entier), 'f', 0);
    QString groupe;
    for (qsizetype i = 0; i < chiffres.size(); ++i) {
        // Puts a space before each digit whose count of digits left to the end is a multiple of
        // three. For "1234567", i=1 leaves 6 and i=4 leaves 3, giving "1 234 567".
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            groupe += u' ';
        groupe += chiffres[i];
    }
    // Example: -1500 gives "-1 500".
    return entier < 0 ? u'-' + groupe : groupe;
}

QString TicketMiseEnPage::avecDevise(double valeur, const QString &devise)
{
    return montant(valeur) + u' ' + devise;
}

QString TicketMiseEnPage::heure(const QDateTime &moment)
{
    return moment.toString(u"HH:mm"_s);
}

QString TicketMiseEnPage::dateHeure(const QDateTime &moment)
{
    // Date and time are separated by two spaces.
    return moment.toString(u"dd/MM/yyyy"_s) + u"  "_s + heure(moment);
}

bool TicketMiseEnPage::regimeRni(const std::optional<ConfigHotel> &configHotel)
{
    // " rni " counts as RNI; with no config the result is false.
    return configHotel && configHotel->regimeFiscal.trimmed().toUpper() == u"RNI";
}

QList<TvaTaux> TicketMiseEnPage::trierTva(QList<TvaTaux> parTaux)
{
    // stable_sort keeps entries of equal rate in their input order.
    std::stable_sort(parTaux.begin(), parTaux.end(),
                     [](const TvaTaux &a, const TvaTaux &b) { return a.taux < b.taux; });
    return parTaux;
}

QString TicketMiseEnPage::labelTva(double taux)
{
    // A ticket sets the sign against the rate, its decimals kept as every document keeps them.
    QString libelle = Arrondi::libelleTaux(taux);
    // Example: "18 %" becomes "18%", and the result is "TVA 18%".
    libelle.replace(u" %"_s, u"%"_s);
    return u"TVA "_s + libelle;
}

void TicketMiseEnPage::enteteEscPos(EscPosBuilder &builder, const QString &nom, const QString &telephone,
                                    const QString &adresse)
{
    // The reset and the code table are set before any text is printed.
    builder.reset().codeTable1252();
    builder.line(ascii(nom), {EscPos::Align::Centre, true, 2, 2});
    // An empty phone or address prints no line at all, not a blank one.
    if (!telephone.isEmpty())
        builder.line(ascii(telephone), centre);
    if (!adresse.isEmpty())
        builder.line(ascii(adresse), centre);
}

void TicketMiseEnPage::entetePdf(TicketPdf &pdf, const QString &nom, const QString &telephone,
                                 const QString &adresse)
{
    pdf.ligne(nom, 11, true);
    if (!telephone.isEmpty())
        pdf.ligne(telephone, 8);
    if (!adresse.isEmpty())
        pdf.ligne(adresse, 8);
}

void TicketMiseEnPage::piedEscPos(EscPosBuilder &builder, const TicketPrinterConfig &reglages)
{
    // The footer is printed, after one blank line, only when it has text; the three feeds are
    // always sent.
    if (!reglages.piedTicket.isEmpty()) {
        builder.feed(1);
        builder.line(ascii(reglages.piedTicket), centre);
    }
    builder.feed(3);
    // The cut is sent only when the settings ask for it.
    if (reglages.coupure)
        builder.cut();
}

void TicketMiseEnPage::piedPdf(TicketPdf &pdf, const QString &pied)
{
    // The separator is always drawn. The footer follows 4 points below only when it is set, and 12
    // points close the page.
    pdf.separateur();
    if (!pied.isEmpty())
        pdf.espace(4).ligne(pied, 8);
    pdf.espace(12);
}
