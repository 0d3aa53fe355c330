// What the main window shows in place of a module that the user's rights exclude.
#include "screens/shell/acces_restreint_page.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The page is built in the theme-independent parts here; its icons come from the theme callback
// below.
AccesRestreintPage::AccesRestreintPage(const QString &roleLabel, std::function<void()> onRetour,
                                       QWidget *parent)
    : QWidget(parent)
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
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::MutedTitle);
    AppTheme::setTextStyle(_message, AppTheme::TextStyle::MutedNote);
    AppTheme::setButtonKind(_retour, AppTheme::ButtonKind::Outlined);
    _retour->setCursor(Qt::PointingHandCursor);
    _retour->setIconSize(QSize(16, 16));
    // onRetour is moved into the lambda. An empty function leaves the button with no action
    // instead of throwing on call.
    connect(_retour, &QPushButton::clicked, this, [onRetour = std::move(onRetour)] {
        if (onRetour)
            onRetour();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The stretches above and below centre the icon, texts and button vertically as one block.
    layout->addStretch();
    layout->addWidget(_icone);
    layout->addSpacing(16);
    layout->addWidget(_titre);
    layout->addSpacing(8);
    layout->addWidget(_message);
    layout->addSpacing(24);
    layout->addWidget(_retour, 0, Qt::AlignCenter);
    layout->addStretch();

    // Going through setRoleLabel gives the first text the same wording as any later role change.
    setRoleLabel(roleLabel);
    // The lock is drawn in the muted text colour at 40% opacity, 56 px, at the device pixel ratio.
    // The button's calendar icon uses the accent text colour.
    AppTheme::follow(this, [this] {
        const AppTheme &theme = AppTheme::current();
        QColor icone = theme.mutedText;
        icone.setAlphaF(0.4f);
        _icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::lock, icone, 56, devicePixelRatioF()));
        _retour->setIcon(MaterialIcons::icon(MaterialIcons::calendarToday, theme.accentText));
    });
}

void AccesRestreintPage::setRoleLabel(const QString &roleLabel)
{
    // Example: roleLabel "Réception" gives "Votre rôle (Réception) ne permet pas", then a line
    // break, then "d'accéder à cette section.".
    _message->setText(u"Votre rôle ("_s + roleLabel + u") ne permet pas\nd'accéder à cette section."_s);
}

// Returns the label's text exactly as shown, line break included.
QString AccesRestreintPage::message() const
{
    return _message->text();
}
