// One on/off choice of a settings card.
#include "widgets/switch_row.h"

#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/interrupteur.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int switchRowIconSize = 24;
}

SwitchRow::SwitchRow(const QString &title, const QString &subtitle, bool checked, const QColor &couleur,
                     QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // setIcon casts layout() back to this QHBoxLayout to put the icon first, so the row's layout
    // must stay this one.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titre = new QLabel(title, this);
    titre->setWordWrap(true);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Strong);
    _subtitle = new QLabel(subtitle, this);
    _subtitle->setWordWrap(true);
    // An empty subtitle is hidden so that it adds no spacing under the title; setSubtitle keeps
    // the same rule.
    _subtitle->setVisible(!subtitle.isEmpty());
    AppTheme::setTextStyle(_subtitle, AppTheme::TextStyle::Caption);
    texts->addWidget(titre);
    texts->addWidget(_subtitle);
    // Stretch 1 gives the texts all the spare width, which keeps the switch at its own size
    // against the row's end.
    row->addLayout(texts, 1);
    // The switch gets no texts of its own because the row's labels carry them; only its accessible
    // name repeats the title.
    _interrupteur = new Interrupteur(QString(), QString(), checked, this);
    _interrupteur->setAccessibleName(title);
    _interrupteur->setCouleur(couleur);
    row->addWidget(_interrupteur, 0, Qt::AlignVCenter);
}

bool SwitchRow::isChecked() const
{
    return _interrupteur->isChecked();
}

void SwitchRow::setSubtitle(const QString &subtitle)
{
    _subtitle->setText(subtitle);
    _subtitle->setVisible(!subtitle.isEmpty());
}

QString SwitchRow::subtitle() const
{
    return _subtitle->text();
}

void SwitchRow::setIcon(char16_t glyph, const QColor &color)
{
    if (!_icon) {
        _icon = new IconLabel(glyph, color, switchRowIconSize, this);
        // The first call creates the icon and inserts it at index 0, ahead of the texts. Later
        // calls only restyle it, so the row never holds two icons.
        static_cast<QHBoxLayout *>(layout())->insertWidget(0, _icon, 0, Qt::AlignVCenter);
        return;
    }
    _icon->setGlyph(glyph);
    _icon->setColor(color);
}

void SwitchRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only with the left button and inside the row, so a press dragged off the
    // row before release leaves the switch as it was.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _interrupteur->toggle();
}
