// The deposit box of the booking forms.
#include "screens/hebergements/nouvelle_reservation/caution_section.h"

#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

// Builds a header row (shield icon, title, caption, switch) above a body (divider, amount field,
// payment-mode chips). Only _rafraichir decides whether the body is visible and how the header is
// coloured.
CautionSection::CautionSection(QWidget *parent)
    : QFrame(parent)
    , _entete(new QWidget(this))
    , _icone(new QLabel(_entete))
    , _titre(new QLabel(u"Caution perçue"_s, _entete))
    , _switch(new QCheckBox(_entete))
    , _corps(new QWidget(this))
    , _montant(new MoneyField(u"Montant de la caution"_s, _corps))
    , _modes(new FilterChips(ModesPaiement::puces({u"especes", u"mobile_money", u"carte"}), _corps,
                             FilterChips::Layout::Wrap))
{
    setObjectName(u"cautionSection"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 10, 14, 12);
    colonne->setSpacing(8);

    auto *entete = new QHBoxLayout(_entete);
    entete->setContentsMargins(0, 0, 0, 0);
    entete->addWidget(_icone);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::CardTitle);
    textes->addWidget(_titre);
    auto *sousTitre = new QLabel(u"Optionnel — déduite du solde au check-out"_s, _entete);
    AppTheme::setTextStyle(sousTitre, AppTheme::TextStyle::Caption);
    textes->addWidget(sousTitre);
    entete->addLayout(textes, 1);
    _switch->setObjectName(u"cautionPercue"_s);
    _switch->setAccessibleName(u"Caution perçue"_s);
    entete->addWidget(_switch);
    // Puts the whole header under eventFilter, so a click on the row toggles the switch just as a
    // click on the switch does.
    _entete->installEventFilter(this);
    _entete->setCursor(Qt::PointingHandCursor);
    colonne->addWidget(_entete);

    auto *corps = new QVBoxLayout(_corps);
    corps->setContentsMargins(0, 0, 0, 0);
    corps->addWidget(AppTheme::divider(Qt::Horizontal, _corps));
    _montant->setObjectName(u"cautionMontant"_s);
    _montant->setSuffix(u"FCFA"_s);
    // addAction returns the leading QAction. Its text "Caution" names the shield icon inside the
    // amount field.
    _montant->lineEdit()
        ->addAction(MaterialIcons::icon(MaterialIcons::shield, AppTheme::positive()),
                    QLineEdit::LeadingPosition)
        ->setText(u"Caution"_s);
    corps->addWidget(_montant);
    _modes->setObjectName(u"cautionModes"_s);
    corps->addWidget(_modes);
    colonne->addWidget(_corps);

    // Switching off empties the amount, so switching on again starts blank. The chosen mode is not
    // reset. The refresh must run before changed, so listeners see the body already shown or
    // hidden.
    connect(_switch, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            _montant->setText(QString());
        _rafraichir();
        Q_EMIT changed();
    });
    connect(_montant, &MoneyField::edited, this, &CautionSection::changed);
    // A chip choice goes through setMode, which keeps _mode and the highlighted chip in step and
    // emits changed.
    connect(_modes, &FilterChips::chosen, this, [this](const QString &code) { setMode(code); });
    AppTheme::follow(this, [this] { _rafraichir(); });
}

bool CautionSection::percue() const
{
    return _switch->isChecked();
}

void CautionSection::setPercue(bool percue)
{
    _switch->setChecked(percue);
}

void CautionSection::setMode(const QString &code)
{
    _mode = code;
    _modes->setCurrent(code);
    Q_EMIT changed();
}

// While no deposit is taken the amount is ignored, so leftover text can never block the form.
bool CautionSection::isAcceptable() const
{
    return !percue() || _montant->isAcceptable();
}

// No deposit gives {0, ""}. A deposit with an empty amount gives {0, mode}. For example, 15000
// paid by card gives {15000, "carte"}.
CautionSection::Caution CautionSection::caution() const
{
    if (!percue())
        return {};
    return {_montant->value().value_or(0.0), _mode};
}

// Shows the body and turns the icon and title to the positive colour only when the switch is on.
// update() repaints the frame, whose border and fill also depend on the switch.
void CautionSection::_rafraichir()
{
    const bool on = percue();
    const AppTheme &theme = AppTheme::current();
    _corps->setVisible(on);
    _icone->setPixmap(MaterialIcons::pixmap(
        MaterialIcons::shield, on ? AppTheme::positive() : theme.mutedText, 20, devicePixelRatioF()));
    if (on)
        AppTheme::setInk(_titre, AppTheme::positive());
    else
        AppTheme::setInk(_titre, &AppTheme::text);
    update();
}

void CautionSection::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    const bool on = percue();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor bord = AppTheme::positive();
    bord.setAlphaF(0.35);
    p.setPen(QPen(on ? bord : theme.border, 1));
    p.setBrush(on ? AppTheme::tint(AppTheme::positive(), 0.05) : theme.fill);
    // Insetting the rectangle by half a pixel puts the 1 px pen on whole pixels, so the rounded
    // border stays crisp.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

bool CautionSection::eventFilter(QObject *watched, QEvent *event)
{
    // The whole header row switches the deposit, not only its switch.
    if (watched == _entete && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        _switch->toggle();
        // Returning true consumes the release, so the header sees no second handling of the same
        // click.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
