// A whole number changed with a minus and a plus button between bounds (floors, capacities).
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

class Compteur : public QWidget
{
    Q_OBJECT

public:
    // What a press makes of the value; the result is kept only when the press was allowed.
    using Pas = std::function<int(int)>;

    Compteur(const QString &label, const QString &suffixe, int valeur, int min, int max,
             QWidget *parent = nullptr);

    int valeur() const { return _valeur; }
    void setValeur(int valeur);
    // Custom steps (by default one unit).
    void setPas(Pas moins, Pas plus);
    // Whether a button is greyed at its bound (else a press there does nothing).
    void setGriserAuxBornes(bool griser);

    QToolButton *moins() const { return _moins; }
    QToolButton *plus() const { return _plus; }

Q_SIGNALS:
    void change(int valeur);

private:
    void _maj();

    QString _label;
    QString _suffixe;
    QLabel *_texte;
    QToolButton *_moins;
    QToolButton *_plus;
    int _valeur;
    int _min;
    int _max;
    bool _griser = false;
    Pas _pasMoins;
    Pas _pasPlus;
};
