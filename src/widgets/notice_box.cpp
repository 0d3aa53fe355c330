// A box tinted in a colour, with an icon, a bold title and a text.
#include "widgets/notice_box.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

// _body is created without a parent and is adopted when it is added to the column below.
NoticeBox::NoticeBox(char16_t glyph, const QColor &color, QWidget *parent)
    : QFrame(parent)
    , _color(color)
    , _title(new QLabel(this))
    , _text(new QLabel(this))
    , _body(new QVBoxLayout)
{
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(12, 10, 12, 10);
    ligne->setSpacing(10);
    QLabel *icone = nullptr;
    // Glyph 0 creates no icon label, so the theme lambda must tolerate a null icon.
    if (glyph) {
        icone = new QLabel(this);
        ligne->addWidget(icone, 0, Qt::AlignTop);
    }
    auto *colonne = new QVBoxLayout;
    colonne->setSpacing(2);
    QFont gras = _title->font();
    gras.setBold(true);
    _title->setFont(gras);
    // Navy reads lighter on the dark theme's ground: the icon and the title follow a change of theme.
    AppTheme::follow(this, [this, icone, glyph] {
        const QColor couleur = AppTheme::readable(_color);
        if (icone)
            icone->setPixmap(MaterialIcons::pixmap(glyph, couleur, 20, devicePixelRatioF()));
        QPalette palette = _title->palette();
        palette.setColor(QPalette::WindowText, couleur);
        _title->setPalette(palette);
    });
    _title->setWordWrap(true);
    _text->setWordWrap(true);
    // Title and text stay hidden until they are given non-empty text, so an unused one takes no
    // space.
    _title->hide();
    _text->hide();
    colonne->addWidget(_title);
    colonne->addWidget(_text);
    colonne->addLayout(_body);
    ligne->addLayout(colonne, 1);
}

NoticeBox *NoticeBox::readFailure(const QString &title, const QString &retryName, std::function<void()> retry,
                                  QWidget *parent)
{
    auto *box = new NoticeBox(MaterialIcons::errorOutline, AppTheme::negative(), parent);
    box->setTitle(title);
    auto *button = new QPushButton(u"Réessayer"_s, box);
    button->setObjectName(retryName);
    button->setAccessibleName(u"Réessayer"_s);
    AppTheme::setButtonKind(button, AppTheme::ButtonKind::Outlined);
    // The box is the connection's context, so the retry callback is dropped together with the box.
    QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
    box->addTrailing(button);
    // Hidden, so the caller can set the error text with setText() before showing it.
    box->hide();
    return box;
}

void NoticeBox::addTrailing(QWidget *widget)
{
    // The widget goes into the outer horizontal row, after the column. The cast relies on layout()
    // being the QHBoxLayout made in the constructor.
    widget->setParent(this);
    static_cast<QHBoxLayout *>(layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void NoticeBox::setTitle(const QString &title)
{
    _title->setText(title);
    _title->setVisible(!title.isEmpty());
}

void NoticeBox::setText(const QString &text)
{
    _text->setText(text);
    _text->setVisible(!text.isEmpty());
}

QString NoticeBox::title() const
{
    return _title->text();
}

QString NoticeBox::text() const
{
    return _text->text();
}

void NoticeBox::setFullBorder(bool full)
{
    _fullBorder = full;
    // The border is drawn only in paintEvent, hence the repaint.
    update();
}

void NoticeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor couleur = AppTheme::readable(_color);
    // A full border takes the colour itself; otherwise the border is a 0.45 tint of it, and the
    // fill is always a 0.1 tint.
    p.setPen(QPen(_fullBorder ? couleur : AppTheme::tint(couleur, 0.45), 1));
    p.setBrush(AppTheme::tint(couleur, 0.1));
    // The half-pixel inset keeps the 1 px antialiased pen inside the widget instead of clipped at
    // its edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
