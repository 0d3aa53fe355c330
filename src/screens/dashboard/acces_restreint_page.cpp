// What the main window shows in place of a module that the user's rights exclude.
#include "screens/dashboard/acces_restreint_page.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "screens/shared/widgets/shell_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Stacks an icon, a title, the role message and a back button in the centre of the page. The role
// text and the colours are set last, once every label exists, through the same methods that later
// calls reuse.
AccesRestreintPage::AccesRestreintPage(const QString &roleLabel, bool isDark, std::function<void()> onRetour,
                                       QWidget *parent)
    : QWidget(parent)
    , _isDark(isDark)
    , _icone(new QLabel(this))
    , _titre(new QLabel(u"Accès restreint"_s, this))
    , _message(new QLabel(this))
    , _retour(new QPushButton(u"Retour au planning"_s, this))
{
    setObjectName(u"accesRestreint"_s);
    _message->setObjectName(u"accesRestreintMessage"_s);
    _retour->setObjectName(u"retourPlanning"_s);
    _icone->setAlignment(Qt::AlignCenter);
    _titre->setAlignment(Qt::AlignCenter);
    _message->setAlignment(Qt::AlignCenter);
    _retour->setCursor(Qt::PointingHandCursor);
    _retour->setIconSize(QSize(16, 16));
    // The callback is moved into the lambda, so the page keeps its own copy. An empty
    // std::function is tested first, so a page built without a callback ignores the click instead
    // of throwing std::bad_function_call.
    connect(_retour, &QPushButton::clicked, this, [onRetour = std::move(onRetour)] {
        if (onRetour)
            onRetour();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The stretches before the icon and after the button keep the group vertically centred
    // whatever the page's height.
    layout->addStretch();
    layout->addWidget(_icone);
    layout->addSpacing(16);
    layout->addWidget(_titre);
    layout->addSpacing(8);
    layout->addWidget(_message);
    layout->addSpacing(24);
    layout->addWidget(_retour, 0, Qt::AlignCenter);
    layout->addStretch();

    setRoleLabel(roleLabel);
    _appliquerTheme();
}

// Only the message changes; the title, the icon and the button are untouched. The newline splits
// the sentence over two centred lines.
void AccesRestreintPage::setRoleLabel(const QString &roleLabel)
{
    _message->setText(u"Votre rôle ("_s + roleLabel + u") ne permet pas\nd'accéder à cette section."_s);
}

QString AccesRestreintPage::message() const
{
    return _message->text();
}

// The flag is stored and the colours are repainted at once. Every colour is read again from
// AppTheme::of, so nothing from the previous theme survives.
void AccesRestreintPage::setDark(bool isDark)
{
    _isDark = isDark;
    _appliquerTheme();
}

void AccesRestreintPage::_appliquerTheme()
{
    // The icon and the message both derive from the muted text colour, faded to 40% and 70%
    // opacity. The title keeps that colour fully opaque.
    const QColor attenue = AppTheme::of(_isDark).mutedText;
    QColor icone = attenue;
    icone.setAlphaF(0.4f);
    QColor message = attenue;
    message.setAlphaF(0.7f);
    // The lock is rendered at the widget's device pixel ratio, so the 56-pixel pixmap stays sharp
    // on dense screens. Its colour is baked into the pixels, which is why each theme change
    // redraws it.
    _icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::lock, icone, 56, devicePixelRatioF()));
    _titre->setStyleSheet(u"color: %1; font-size: 20px; font-weight: 700;"_s.arg(attenue.name()));
    // The message colour is written with HexArgb so that its alpha reaches the style sheet. The
    // title uses name(), which drops alpha, and it is opaque anyway.
    _message->setStyleSheet(u"color: %1; font-size: 13px;"_s.arg(message.name(QColor::HexArgb)));
    const QColor accent = AppTheme::of(_isDark).primary;
    _retour->setIcon(MaterialIcons::icon(MaterialIcons::calendarToday, accent));
    // On the dark theme the border takes the accent colour. On the light theme it takes the light
    // theme's border colour through darker(115). The hover background is a fixed translucent
    // colour for each theme.
    _retour->setStyleSheet(u"QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                           " border-radius: 18px; padding: 8px 20px; font-size: 13px; font-weight: 600; }"
                           "QPushButton:hover { background: %3; }"_s.arg(
                               accent.name(),
                               _isDark ? accent.name() : AppTheme::of(false).border.darker(115).name(),
                               _isDark ? u"rgba(46,109,164,0.12)"_s : u"rgba(26,58,92,0.06)"_s));
}
