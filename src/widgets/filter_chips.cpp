// A row of chips that choose one of a few codes.
#include "widgets/filter_chips.h"

#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
constexpr int chipHeight = 32;
constexpr int padding = 12;
constexpr int gap = 6; // between the icon or dot, the label and the count box
constexpr int dotSide = 8;
constexpr int glyphSide = 16;
constexpr int easeMs = 150;

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    const auto m = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(m(from.red(), to.red()), m(from.green(), to.green()), m(from.blue(), to.blue()),
                  m(from.alpha(), to.alpha()));
}

QFont countFont()
{
    return AppTheme::font(AppTheme::TextStyle::Badge);
}
} // namespace

FilterChip::FilterChip(const QString &text, const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , _color(color)
    , _ease(new QVariantAnimation(this))
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    // Toggling eases _on from its present value to 0 or 1 over 150 ms, fast at first and slowing
    // down.
    _ease->setDuration(easeMs);
    _ease->setEasingCurve(QEasingCurve::OutCubic);
    connect(_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // _on runs from 0 (plain) to 1 (current); paintEvent blends the border, ground and ink
        // colours and the border width by it.
        _on = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        _ease->stop();
        // A chip not on screen yet (or a test's) takes its state at once.
        if (!isVisible()) {
            _on = on ? 1 : 0;
            update();
            return;
        }
        // The ease starts from the present _on, so a toggle during an ease turns back from where
        // it is.
        _ease->setStartValue(_on);
        _ease->setEndValue(on ? 1.0 : 0.0);
        _ease->start();
    });
}

void FilterChip::setCount(std::optional<int> count)
{
    _count = count;
    // The accessible name carries the count in either look, as "label (3)"; without a count it is
    // the bare text.
    setAccessibleName(_count ? u"%1 (%2)"_s.arg(text()).arg(*_count) : text());
    updateGeometry();
    update();
}

void FilterChip::setCountLook(CountLook look)
{
    _look = look;
    updateGeometry();
    update();
}

void FilterChip::setDotted(bool dotted)
{
    _dotted = dotted;
    updateGeometry();
    update();
}

void FilterChip::setGlyph(char16_t glyph)
{
    _glyph = glyph;
    updateGeometry();
    update();
}

QString FilterChip::label() const
{
    // The count joins the label's text only in the InLabel look; the Box look draws it apart.
    return _count && _look == CountLook::InLabel ? u"%1 (%2)"_s.arg(text()).arg(*_count) : text();
}

int FilterChip::leadWidth() const
{
    if (_glyph)
        return glyphSide + gap;
    // A glyph takes the place of the dot when both are set.
    return _dotted ? dotSide + gap : 0;
}

int FilterChip::boxWidth(const QFont &font) const
{
    if (!_count || _look != CountLook::Box)
        return 0;
    const QFontMetrics metrics(font);
    // The count box has 12 px of side room and is never narrower than its height of line height +
    // 2.
    return std::max(metrics.horizontalAdvance(QString::number(*_count)) + 12, metrics.height() + 2);
}

QSize FilterChip::sizeHint() const
{
    // The bold label's width, so that a chip keeps its size when it becomes current.
    QFont bold = font();
    bold.setBold(true);
    const int box = boxWidth(countFont());
    // Worked example: a dot (8 + 6), a 40 px bold label, a 20 px box (+ 6) and 2 × 12 padding give
    // 104 × 32.
    return {leadWidth() + QFontMetrics(bold).horizontalAdvance(label()) + (box ? gap + box : 0) + 2 * padding,
            chipHeight};
}

void FilterChip::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QColor color = AppTheme::readable(_color);
    const QColor ink = AppTheme::legible(_color);

    // The ground and the border ease from plain to current.
    const qreal penWidth = 1.0 + 0.5 * _on;
    const QRectF box = QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    QColor ground = AppTheme::tint(color, 0.12);
    // The ground's alpha follows _on, so a plain chip's ground is transparent.
    ground.setAlphaF(_on);
    p.setPen(QPen(mix(theme.border, color, _on), penWidth));
    p.setBrush(ground);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    QFont f = font();
    // Bold switches with the checked state at once, not eased; sizeHint already reserved the bold
    // width, so the chip keeps its size.
    f.setBold(isChecked());
    const QFont compte = countFont();
    const int boxW = boxWidth(compte);
    const int labelW = QFontMetrics(f).horizontalAdvance(label());
    const int content = leadWidth() + labelW + (boxW ? gap + boxW : 0);
    // The content block (lead, label and box) is centred in the chip's width.
    int x = (width() - content) / 2;
    const int middle = rect().center().y();

    if (_glyph) {
        p.setFont(MaterialIcons::font(glyphSide));
        p.setPen(mix(theme.mutedText, ink, _on));
        p.drawText(QRect(x, middle - glyphSide / 2, glyphSide, glyphSide), Qt::AlignCenter,
                   QString(QChar(_glyph)));
    } else if (_dotted) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(x, middle - dotSide / 2.0 + 0.5, dotSide, dotSide));
    }
    x += leadWidth();

    p.setFont(f);
    p.setPen(mix(theme.text, ink, _on));
    p.drawText(QRect(x, 0, labelW, height()), Qt::AlignCenter, label());
    // x now points past the label and the gap, where the count box starts.
    x += labelW + gap;

    if (boxW) {
        // The count on a neutral box, or white on the chip's colour while it is current.
        const int boxH = QFontMetrics(compte).height() + 2;
        const QRectF pill(x, middle - boxH / 2.0 + 0.5, boxW, boxH);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(AppTheme::tint(theme.mutedText, 0.18), AppTheme::legibleOn(color, Qt::white), _on));
        p.drawRoundedRect(pill, boxH / 2.0, boxH / 2.0);
        p.setFont(compte);
        p.setPen(mix(theme.text, Qt::white, _on));
        p.drawText(pill, Qt::AlignCenter, QString::number(*_count));
    }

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
        chip->setGlyph(_chips[i].glyph);
        // Each button's id is its index in _chips, which is how chosen, current and chip map a
        // button back to its code.
        _group->addButton(chip, i);
        row->addWidget(chip);
    }
    // In the single-line layout, a trailing stretch keeps the chips packed to the left.
    if (auto *line = qobject_cast<QHBoxLayout *>(row))
        line->addStretch(1);
    _group->setExclusive(true);
    // The first chip is current by default; with no chips nothing is checked, and current()
    // returns an empty string.
    if (!_chips.isEmpty())
        _group->button(0)->setChecked(true);
    // idClicked fires on the user's click, not on setChecked, so setCurrent never emits chosen.
    connect(_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT chosen(_chips.at(id).code); });
}

QString FilterChips::current() const
{
    const int id = _group->checkedId();
    // checkedId is -1 while no chip is checked.
    return id >= 0 ? _chips.at(id).code : QString();
}

void FilterChips::setCurrent(const QString &code)
{
    // An unknown code changes nothing; with duplicate codes, the group being exclusive, the last
    // match ends up checked.
    for (int i = 0; i < _chips.size(); ++i)
        if (_chips[i].code == code)
            _group->button(i)->setChecked(true);
}

void FilterChips::setCount(const QString &code, std::optional<int> count)
{
    // A code with no chip is ignored.
    if (FilterChip *c = chip(code))
        c->setCount(count);
}

void FilterChips::setCountLook(FilterChip::CountLook look)
{
    // Every button in the group was created as a FilterChip in the constructor.
    for (QAbstractButton *b : _group->buttons())
        static_cast<FilterChip *>(b)->setCountLook(look);
}

FilterChip *FilterChips::chip(const QString &code) const
{
    // When codes repeat, the first chip with the code is returned.
    for (int i = 0; i < _chips.size(); ++i)
        if (_chips[i].code == code)
            return static_cast<FilterChip *>(_group->button(i));
    return nullptr;
}
