// A whole number changed with a minus and a plus button between bounds.
#include "widgets/compteur.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

Compteur::Compteur(const QString &label, const QString &suffixe, int valeur, int min, int max,
                   QWidget *parent)
    : QWidget(parent)
    , _label(label)
    , _suffixe(suffixe)
    , _texte(new QLabel(this))
    , _moins(new QToolButton(this))
    , _plus(new QToolButton(this))
    , _valeur(valeur)
    , _min(min)
    , _max(max)
    , _pasMoins([](int v) { return v - 1; })
    , _pasPlus([](int v) { return v + 1; })
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto *titre = new QLabel(label, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Caption);
    colonne->addWidget(titre);
    auto *rangee = new QHBoxLayout;
    _moins->setText(u"−"_s);
    _moins->setObjectName(u"moins"_s);
    _moins->setAccessibleName(u"Diminuer — "_s + label);
    _plus->setText(u"+"_s);
    _plus->setObjectName(u"plus"_s);
    _plus->setAccessibleName(u"Augmenter — "_s + label);
    _texte->setObjectName(u"valeur"_s);
    _texte->setAlignment(Qt::AlignCenter);
    _texte->setMinimumWidth(56);
    AppTheme::setTextStyle(_texte, AppTheme::TextStyle::Strong);
    rangee->addWidget(_moins);
    rangee->addWidget(_texte);
    rangee->addWidget(_plus);
    rangee->addStretch(1);
    colonne->addLayout(rangee);
    // A press acts only while the value is strictly above min. Its result is then brought back to
    // min: with min 0, value 3 and a step of v − 5, the press gives −2, which becomes 0. Without
    // greying, a press at the bound simply does nothing.
    connect(_moins, &QToolButton::clicked, this, [this] {
        if (_valeur > _min)
            setValeur(std::max(_min, _pasMoins(_valeur)));
    });
    connect(_plus, &QToolButton::clicked, this, [this] {
        if (_valeur < _max)
            setValeur(std::min(_max, _pasPlus(_valeur)));
    });
    _maj();
}

// The value is stored as given, without bringing it within min and max, and change is emitted on
// every call, even when the value is unchanged.
void Compteur::setValeur(int valeur)
{
    _valeur = valeur;
    _maj();
    Q_EMIT change(_valeur);
}

// Nothing shown depends on the steps, so the display is not refreshed here.
void Compteur::setPas(Pas moins, Pas plus)
{
    _pasMoins = std::move(moins);
    _pasPlus = std::move(plus);
}

void Compteur::setGriserAuxBornes(bool griser)
{
    _griser = griser;
    _maj();
}

// The text is the number followed by the suffix: 4 with " étages" shows "4 étages". The accessible
// name prefixes the caption and " : ". Buttons are disabled at a bound only while greying is on.
void Compteur::_maj()
{
    _texte->setText(QString::number(_valeur) + _suffixe);
    _texte->setAccessibleName(_label + u" : "_s + _texte->text());
    _moins->setEnabled(!_griser || _valeur > _min);
    _plus->setEnabled(!_griser || _valeur < _max);
}
