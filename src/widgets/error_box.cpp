// The light red box that states why a form's request failed, between the form and its button.
#include "widgets/error_box.h"

#include "widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const QColor red(0xFFE74C3C);
}

ErrorBox::ErrorBox(QWidget *parent)
    : QFrame(parent)
    , _text(new QLabel(this))
    , _icon(new QLabel(this))
{
    setObjectName(QStringLiteral("errorBox"));
    // Red at 7 % behind, 25 % for the outline.
    setStyleSheet(QStringLiteral("ErrorBox { background: rgba(231, 76, 60, 18);"
                                 " border: 1px solid rgba(231, 76, 60, 64); border-radius: 10px; }"
                                 "QLabel { background: transparent; border: none; }"));
    _icon->setFixedSize(16, 16);

    _text->setObjectName(QStringLiteral("errorBoxText"));
    _text->setWordWrap(true);
    _text->setTextFormat(Qt::PlainText);
    QFont font = _text->font();
    font.setPixelSize(13);
    _text->setFont(font);
    _text->setStyleSheet(QStringLiteral("color: %1;").arg(red.name()));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_text, 1);
    hide();
}

void ErrorBox::setMessage(const std::optional<QString> &message)
{
    _text->setText(message.value_or(QString()));
    setVisible(message.has_value());
}

void ErrorBox::showEvent(QShowEvent *event)
{
    // Drawn when first shown: most boxes never are.
    if (_icon->pixmap().isNull())
        _icon->setPixmap(MaterialIcons::pixmap(MaterialIcons::errorOutline, red, 16, devicePixelRatioF()));
    QFrame::showEvent(event);
}

QString ErrorBox::message() const
{
    return isHidden() ? QString() : _text->text();
}
