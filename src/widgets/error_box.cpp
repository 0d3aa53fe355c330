// The light red box that states why a form's request failed, between the form and its button.
#include "widgets/error_box.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
const QColor red(0xFFE74C3C);
}

ErrorBox::ErrorBox(QWidget *parent)
    : QFrame(parent)
    , _text(new QLabel(this))
    , _icon(new QLabel(this))
{
    setObjectName(u"errorBox"_s);
    _icon->setFixedSize(16, 16);

    _text->setObjectName(u"errorBoxText"_s);
    _text->setWordWrap(true);
    // Plain text, so a message is shown as written and is never read as rich text.
    _text->setTextFormat(Qt::PlainText);
    AppTheme::setTextStyle(_text, AppTheme::TextStyle::ErrorText);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    // The icon is kept at the top so it stays beside the first line when the text wraps.
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_text, 1);
    hide();
}

void ErrorBox::setMessage(const std::optional<QString> &message)
{
    // An empty optional empties the label as well as hiding the box; an empty string still shows
    // it.
    _text->setText(message.value_or(QString()));
    setVisible(message.has_value());
}

void ErrorBox::showEvent(QShowEvent *event)
{
    // Drawn when first shown: most boxes never are.
    if (_icon->pixmap().isNull())
        _icon->setPixmap(MaterialIcons::pixmap(MaterialIcons::errorOutline, AppTheme::current().failure, 16,
                                               devicePixelRatioF()));
    QFrame::showEvent(event);
}

QString ErrorBox::message() const
{
    // A hidden box, by setMessage(nullopt) or otherwise, reports an empty message whatever its
    // label holds.
    return isHidden() ? QString() : _text->text();
}
