// Exact money for every printed figure and the screen figures that mirror it. Amounts and quantities
// are held in millionths (an amount stored as 1053.5 or a quantity of 0.7 kg is exact), so that sums
// never drift and a half is a half: binary fractions of a franc never decide a rounding.
//
// The rule every document follows:
// - a total is the exact sum of its rows, rounded once (halves away from zero);
// - the rows printed under a total are apportioned so that they add up to it (repartir: each row is
//   less than one unit from its exact value, the missing units going to the largest remainders);
// - shares of a whole are apportioned the same way and add up to 100 % (parts);
// - a rate is written with its decimals ("5,5 %"), never rounded to a whole number (libelleTaux).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Decimal
{
public:
    constexpr Decimal() = default;
    // Whether a stored number can be held in millionths: finite and below about 9 000 billion. Beyond
    // that it is no amount of a hotel, and converting it would be undefined.
    static bool couvre(double valeur);
    // The nearest millionth of a stored number; 0 for one that couvre refuses.
    static Decimal depuis(double valeur);
    static constexpr Decimal entier(qint64 unites) { return Decimal(unites * echelle); }

    // In millionths.
    constexpr qint64 brut() const { return _micro; }
    double toDouble() const { return double(_micro) / echelle; }
    // The nearest whole number, halves away from zero.
    qint64 arrondi() const;
    // The whole part towards minus infinity, and what is left (0 ≤ reste < 1).
    qint64 plancher() const;

    friend constexpr Decimal operator+(Decimal a, Decimal b) { return Decimal(a._micro + b._micro); }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return Decimal(a._micro - b._micro); }
    friend constexpr Decimal operator-(Decimal a) { return Decimal(-a._micro); }
    // Products and quotients rounded to the nearest millionth (halves away from zero).
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b); // 0 when b is 0
    Decimal &operator+=(Decimal b)
    {
        _micro += b._micro;
        return *this;
    }
    Decimal &operator-=(Decimal b)
    {
        _micro -= b._micro;
        return *this;
    }
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;

    static constexpr qint64 echelle = 1'000'000;

private:
    constexpr explicit Decimal(qint64 micro)
        : _micro(micro)
    {}
    qint64 _micro = 0;
};

namespace Arrondi {

// The exact sum of the values.
Decimal somme(const QList<Decimal> &valeurs);

// Whole amounts for the rows of a total, each less than one unit from its exact value where the total is
// their exact sum rounded, that add up to the given whole total: the rows are first rounded down, then
// the units still missing go to the rows with the largest remainders, the first of equal ones first
// (units taken back from the smallest). A total that is not their sum spreads its difference the same way.
QList<qint64> repartir(const QList<Decimal> &exacts, qint64 total);
// The rows of their own exact sum rounded once.
QList<qint64> repartir(const QList<Decimal> &exacts);

// A table of rows a + b = c (before tax, tax, with tax), apportioned so that every column adds up to
// its whole total (totalA, and totalC for c; b's total is their difference) and every printed row still
// reads a + b = c, each figure less than one unit from its exact value wherever the totals allow it.
struct LigneAB
{
    qint64 a = 0;
    qint64 b = 0;
    qint64 c() const { return a + b; }
};
QList<LigneAB> repartirLignes(const QList<Decimal> &a, const QList<Decimal> &b, qint64 totalA, qint64 totalC);

// The share of each value in their sum, in tenths of a percent (decimales 1) or hundredths (2), that add
// up to exactly 100 %; all 0 when the sum is 0. A negative value gets a negative share.
QList<qint64> parts(const QList<Decimal> &valeurs, int decimales = 1);
// A rate in percent as a document prints it: its decimals kept, a comma, a space and "%":
// 18 → "18 %", 5.5 → "5,5 %", 7.25 → "7,25 %".
QString libelleTaux(double taux);

} // namespace Arrondi
