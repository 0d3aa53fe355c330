// Exact money for every printed figure: millionths, sums, roundings and apportioned rows.
#include "documents/decimal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

__extension__ typedef __int128 Large;

// The quotient rounded to the nearest whole number, halves away from zero.
qint64 diviserArrondi(Large numerateur, Large diviseur)
{
    if (diviseur < 0) {
        numerateur = -numerateur;
        diviseur = -diviseur;
    }
    const Large moitie = diviseur / 2;
    const Large q = numerateur >= 0 ? (numerateur + moitie) / diviseur : -((-numerateur + moitie) / diviseur);
    return qint64(q);
}

} // namespace

bool Decimal::couvre(double valeur)
{
    constexpr double limite = 9.2e18 / echelle;
    return std::fabs(valeur) < limite; // false for NaN as well
}

Decimal Decimal::depuis(double valeur)
{
    if (!couvre(valeur))
        return {};
    return Decimal(std::llround(valeur * echelle));
}

qint64 Decimal::arrondi() const
{
    return diviserArrondi(_micro, echelle);
}

qint64 Decimal::plancher() const
{
    return _micro >= 0 ? _micro / echelle : -((-_micro + echelle - 1) / echelle);
}

Decimal operator*(Decimal a, Decimal b)
{
    return Decimal(diviserArrondi(Large(a._micro) * b._micro, Decimal::echelle));
}

Decimal operator/(Decimal a, Decimal b)
{
    if (b._micro == 0)
        return {};
    return Decimal(diviserArrondi(Large(a._micro) * Decimal::echelle, b._micro));
}

namespace Arrondi {

Decimal somme(const QList<Decimal> &valeurs)
{
    return std::accumulate(valeurs.begin(), valeurs.end(), Decimal());
}

QList<qint64> repartir(const QList<Decimal> &exacts, qint64 total)
{
    QList<qint64> lignes;
    lignes.reserve(exacts.size());
    qint64 reste = total;
    for (const Decimal exact : exacts) {
        lignes.append(exact.plancher());
        reste -= lignes.last();
    }
    if (exacts.isEmpty())
        return lignes;
    QList<qsizetype> ordre(exacts.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    const auto fraction = [&](qsizetype i) { return (exacts[i] - Decimal::entier(lignes[i])).brut(); };
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](qsizetype a, qsizetype b) { return fraction(a) > fraction(b); });
    // A total that does not come from these rows may ask for more than one unit each: the units go round.
    for (qsizetype k = 0; reste > 0; k = (k + 1) % ordre.size(), --reste)
        lignes[ordre[k]] += 1;
    for (qsizetype k = ordre.size() - 1; reste<0; k = k> 0 ? k - 1 : ordre.size() - 1, ++reste)
        lignes[ordre[k]] -= 1;
    return lignes;
}

QList<qint64> repartir(const QList<Decimal> &exacts)
{
    return repartir(exacts, somme(exacts).arrondi());
}

QList<LigneAB> repartirLignes(const QList<Decimal> &a, const QList<Decimal> &b, qint64 totalA, qint64 totalC)
{
    QList<Decimal> c;
    for (qsizetype i = 0; i < a.size(); ++i)
        c.append(a[i] + b[i]);
    const QList<qint64> lignesC = repartir(c, totalC);
    // Each row's a may go between the bounds that keep both a and b less than one unit from exact.
    const auto plafond = [](Decimal x) {
        return x.plancher() + (x == Decimal::entier(x.plancher()) ? 0 : 1);
    };
    QList<LigneAB> lignes(a.size());
    QList<qint64> haut(a.size());
    qint64 reste = totalA;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const qint64 bas = std::max(a[i].plancher(), lignesC[i] - plafond(b[i]));
        haut[i] = std::max(bas, std::min(plafond(a[i]), lignesC[i] - b[i].plancher()));
        lignes[i].a = bas;
        reste -= bas;
    }
    QList<qsizetype> ordre;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (haut[i] > lignes[i].a)
            ordre.append(i);
    std::stable_sort(ordre.begin(), ordre.end(), [&](qsizetype x, qsizetype y) {
        return (a[x] - Decimal::entier(a[x].plancher())) > (a[y] - Decimal::entier(a[y].plancher()));
    });
    for (qsizetype k = 0; k < ordre.size() && reste > 0; ++k, --reste)
        ++lignes[ordre[k]].a;
    if (reste != 0) {
        // Totals these rows cannot reach within a unit each: a alone is apportioned.
        const QList<qint64> seuls = repartir(a, totalA);
        for (qsizetype i = 0; i < a.size(); ++i)
            lignes[i].a = seuls[i];
    }
    for (qsizetype i = 0; i < a.size(); ++i)
        lignes[i].b = lignesC[i] - lignes[i].a;
    return lignes;
}

QList<qint64> parts(const QList<Decimal> &valeurs, int decimales)
{
    const Decimal total = somme(valeurs);
    qint64 cent = 100;
    for (int i = 0; i < decimales; ++i)
        cent *= 10;
    if (total == Decimal())
        return QList<qint64>(valeurs.size(), 0);
    QList<Decimal> exactes;
    exactes.reserve(valeurs.size());
    for (const Decimal valeur : valeurs)
        exactes.append(valeur * Decimal::entier(cent) / total);
    return repartir(exactes, cent);
}

QString libelleTaux(double taux)
{
    const Decimal exact = Decimal::depuis(taux);
    // Two decimals at most: a rate is never given finer; trailing zeros are dropped.
    const qint64 centiemes = (exact * Decimal::entier(100)).arrondi();
    QString texte = QString::number(centiemes / 100);
    if (const qint64 fraction = std::abs(centiemes % 100); fraction != 0) {
        QString decimales = QString::number(fraction).rightJustified(2, u'0');
        if (decimales.endsWith(u'0'))
            decimales.chop(1);
        texte += u',' + decimales;
    }
    if (centiemes < 0 && centiemes > -100)
        texte.prepend(u'-');
    return texte + u" %"_s;
}

} // namespace Arrondi
