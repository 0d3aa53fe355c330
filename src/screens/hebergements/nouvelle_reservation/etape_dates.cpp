// Step 1 of the booking wizard: the dates.
#include "screens/hebergements/nouvelle_reservation/etape_dates.h"

#include "base/clock.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The calendar allows dates from 30 days before today to 365 days after it, bounds included,
// whichever card opened it.
constexpr int joursPasses = 30;
constexpr int joursFuturs = 365;

// Both the card text and the calendar use this locale, so day and month names are French whatever
// the system locale is.
QLocale francais()
{
    return QLocale(QLocale::French, QLocale::France);
}

// A date of the step: its icon and label over the date (or "Choisir une date"), a calendar at the right,
// tinted with its accent once a date is chosen.
class DateCard : public QAbstractButton
{
public:
    // The card starts with no date, so its placeholder text and accessible name are set before the
    // first paint.
    DateCard(const QString &label, char16_t icone, const QColor &accent, QWidget *parent)
        : QAbstractButton(parent)
        , _label(label)
        , _icone(icone)
        , _accent(accent)
    {
        setFixedHeight(64);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setDate(std::nullopt);
    }

    // The accessible name joins the label and the shown text, for example "Date d'arrivée :
    // Choisir une date". update() is needed because both the text and the tint are only drawn in
    // paintEvent.
    void setDate(std::optional<QDate> date)
    {
        _texte = date ? francais().toString(*date, u"ddd d MMM yyyy"_s) : u"Choisir une date"_s;
        _choisie = date.has_value();
        setAccessibleName(_label + u" : "_s + _texte);
        update();
    }

protected:
    // The layout is fixed: the accent icon sits at x=14, the text column runs from x=50 to
    // width−46, and the calendar icon sits at width−36. On the 64‑pixel height, the 24‑pixel icon
    // lands at y=20 and the 20‑pixel icon at y=22.
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor bord = _accent;
        // A chosen card's border is its accent at 30% opacity. Focus doubles the pen width in both
        // states.
        bord.setAlphaF(0.3);
        p.setPen(QPen(_choisie ? bord : theme.border, hasFocus() ? 2 : 1));
        p.setBrush(_choisie ? AppTheme::tint(_accent, 0.06) : theme.fill);
        // The half-pixel inset keeps a 1‑pixel stroke fully inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const qreal dpr = devicePixelRatioF();
        p.drawPixmap(14, (height() - 24) / 2, MaterialIcons::pixmap(_icone, _accent, 24, dpr));
        p.drawPixmap(width() - 36, (height() - 20) / 2,
                     MaterialIcons::pixmap(MaterialIcons::calendarToday, theme.mutedText, 20, dpr));
        p.setFont(AppTheme::font(AppTheme::TextStyle::Small));
        p.setPen(theme.mutedText);
        p.drawText(QRect(50, 10, width() - 96, 18), Qt::AlignLeft | Qt::AlignVCenter, _label);
        QFont fort = font();
        fort.setBold(_choisie);
        p.setFont(fort);
        p.setPen(_choisie ? theme.text : theme.mutedText);
        p.drawText(QRect(50, 30, width() - 96, 24), Qt::AlignLeft | Qt::AlignVCenter, _texte);
    }

private:
    QString _label;
    char16_t _icone;
    QColor _accent;
    QString _texte;
    bool _choisie = false;
};
} // namespace

// Each card opens the calendar of its own date. The final rafraichir shows both placeholders and
// hides the nights label, since neither date is set yet.
EtapeDates::EtapeDates(QWidget *parent)
    : QWidget(parent)
{
    auto *colonne = new QVBoxLayout(this);
    auto *titre = new QLabel(u"Sélectionnez les dates du séjour"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleMedium);
    colonne->addWidget(titre);
    _carteArrivee = new DateCard(u"Date d'arrivée"_s, MaterialIcons::login, AppTheme::positive(), this);
    _carteArrivee->setObjectName(u"dateArrivee"_s);
    connect(_carteArrivee, &QAbstractButton::clicked, this, [this] { ouvrirCalendrier(true); });
    colonne->addWidget(_carteArrivee);
    _carteDepart = new DateCard(u"Date de départ"_s, MaterialIcons::logout, AppTheme::negative(), this);
    _carteDepart->setObjectName(u"dateDepart"_s);
    connect(_carteDepart, &QAbstractButton::clicked, this, [this] { ouvrirCalendrier(false); });
    colonne->addWidget(_carteDepart);
    _nuits = new QLabel(this);
    _nuits->setObjectName(u"nuits"_s);
    AppTheme::setTextStyle(_nuits, AppTheme::TextStyle::Strong);
    colonne->addWidget(_nuits);
    colonne->addStretch(1);
    rafraichir();
}

// daysTo counts calendar days. For example, arrival on the 10th and departure on the 13th give 3.
// A departure before the arrival gives a negative count.
int EtapeDates::nbNuits() const
{
    if (!_arrivee || !_depart)
        return 0;
    return int(_arrivee->daysTo(*_depart));
}

// The arrival calendar opens on the chosen arrival, or on today. The departure calendar opens on
// the chosen departure, else on the day after the arrival, else on tomorrow. open() returns at
// once, and the dialog deletes itself when closed, so the returned calendar lives only as long as
// the dialog.
QCalendarWidget *EtapeDates::ouvrirCalendrier(bool arrivee)
{
    const QDate aujourdhui = Clock::now().date();
    QDate initiale = aujourdhui;
    if (arrivee && _arrivee)
        initiale = *_arrivee;
    else if (!arrivee)
        initiale = _depart ? *_depart : (_arrivee ? *_arrivee : aujourdhui).addDays(1);

    auto *dialog = new QDialog(this);
    dialog->setObjectName(u"calendrier"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(arrivee ? u"Date d'arrivée"_s : u"Date de départ"_s);
    auto *colonne = new QVBoxLayout(dialog);
    auto *calendrier = new QCalendarWidget(dialog);
    calendrier->setAccessibleName(dialog->windowTitle());
    calendrier->setLocale(francais());
    calendrier->setFirstDayOfWeek(Qt::Monday);
    calendrier->setGridVisible(false);
    calendrier->setDateRange(aujourdhui.addDays(-joursPasses), aujourdhui.addDays(joursFuturs));
    // An initial date beyond the bounds (a departure after the last allowed arrival) opens on the bound.
    calendrier->setSelectedDate(std::clamp(initiale, calendrier->minimumDate(), calendrier->maximumDate()));
    colonne->addWidget(calendrier);
    auto *annuler = new QPushButton(u"Annuler"_s, dialog);
    annuler->setAccessibleName(u"Annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    connect(annuler, &QPushButton::clicked, dialog, &QDialog::reject);
    colonne->addWidget(annuler, 0, Qt::AlignRight);
    // A single click or an activation (Enter or a double click) both choose the day. The dialog is
    // accepted before the date is taken.
    for (const auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calendrier, signal, dialog, [this, dialog, arrivee](QDate date) {
            dialog->accept();
            choisirDate(arrivee, date);
        });
    dialog->open();
    return calendrier;
}

// An arrival on or after the departure pushes the departure to the next day. For example, a
// departure on the 12th and a new arrival on the 12th give a departure on the 13th. A departure is
// taken as chosen, so it can fall before the arrival; the form's step 1 then refuses to continue
// because nbNuits is below 1.
void EtapeDates::choisirDate(bool arrivee, QDate date)
{
    if (arrivee) {
        _arrivee = date;
        if (_depart && *_depart <= date)
            _depart = date.addDays(1);
    } else {
        _depart = date;
    }
    rafraichir();
    // The signal is emitted even when the same date is chosen again.
    Q_EMIT datesChangees();
}

void EtapeDates::rafraichir()
{
    // Both cards were created as DateCard in the constructor, which is what makes this cast valid.
    static_cast<DateCard *>(_carteArrivee)->setDate(_arrivee);
    static_cast<DateCard *>(_carteDepart)->setDate(_depart);
    const int nuits = nbNuits();
    // Under one night the label is hidden, so "0 nuit(s)" or a negative count is never shown.
    _nuits->setVisible(nuits >= 1);
    _nuits->setText(QString::number(nuits) + u" nuit(s)"_s);
}
