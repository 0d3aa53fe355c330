// A row of filter chips.
#include "widgets/filter_chips.h"

#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
constexpr int chipHeight = 32;
constexpr int padding = 14;
constexpr int dotSpace = 14; // a dot of 8 and its gap
} // namespace

FilterChip::FilterChip(const QString &text, const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , _color(color)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void FilterChip::setCount(std::optional<int> count)
{
    _count = count;
    setAccessibleName(label());
    updateGeometry();
    update();
}

void FilterChip::setDotted(bool dotted)
{
    _dotted = dotted;
    updateGeometry();
    update();
}

QString FilterChip::label() const
{
    return _count ? u"%1 (%2)"_s.arg(text()).arg(*_count) : text();
}

QSize FilterChip::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    return {QFontMetrics(bold).horizontalAdvance(label()) + 2 * padding + (_dotted ? dotSpace : 0),
            chipHeight};
}

void FilterChip::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const qreal penWidth = on ? 2.0 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    const QColor color = AppTheme::readable(_color);
    p.setPen(QPen(on ? color : theme.border, penWidth));
    p.setBrush(on ? AppTheme::tint(color, 0.12) : theme.fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    QFont f = font();
    f.setBold(on);
    p.setFont(f);
    QRect text = rect();
    if (_dotted) {
        const int width = QFontMetrics(f).horizontalAdvance(label()) + dotSpace;
        const int left = (rect().width() - width) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(left, rect().center().y() - 3.5, 8, 8));
        text.setLeft(left + dotSpace);
        text.setWidth(width - dotSpace);
    }
    p.setPen(on ? color : theme.text);
    p.drawText(text, Qt::AlignCenter, label());
    if (hasFocus()) {
        p.setPen(QPen(theme.primary, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), box.height() / 2 - 3, box.height() / 2 - 3);
    }
}

FilterChips::FilterChips(QList<Chip> chips, QWidget *parent, Layout layout)
    : QWidget(parent)
    , _chips(std::move(chips))
    , _group(new QButtonGroup(this))
{
    QLayout *row = nullptr;
    if (layout == Layout::Wrap) {
        row = new FlowLayout(this, 8);
    } else {
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        row = line;
    }
    for (int i = 0; i < _chips.size(); ++i) {
        auto *chip = new FilterChip(_chips[i].label, _chips[i].color, this);
        chip->setObjectName(u"chip_"_s + _chips[i].code);
        _group->addButton(chip, i);
        row->addWidget(chip);
    }
    if (auto *line = qobject_cast<QHBoxLayout *>(row))
        line->addStretch(1);
    _group->setExclusive(true);
    if (!_chips.isEmpty())
        _group->button(0)->setChecked(true);
    connect(_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT chosen(_chips.at(id).code); });
}

QString FilterChips::current() const
{
    const int id = _group->checkedId();
    return id >= 0 ? _chips.at(id).code : QString();
}

void FilterChips::setCurrent(const QString &code)
{
    for (int i = 0; i < _chips.size(); ++i)
        if (_chips[i].code == code)
            _group->button(i)->setChecked(true);
}

void FilterChips::setCount(const QString &code, std::optional<int> count)
{
    if (FilterChip *c = chip(code))
        c->setCount(count);
}

FilterChip *FilterChips::chip(const QString &code) const
{
    for (int i = 0; i < _chips.size(); ++i)
        if (_chips[i].code == code)
            return static_cast<FilterChip *>(_group->button(i));
    return nullptr;
}
