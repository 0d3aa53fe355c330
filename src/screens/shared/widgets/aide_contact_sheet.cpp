// The help sheet of the side drawer: the application's identity and version, and the way to the user manual.
#include "screens/shared/widgets/aide_contact_sheet.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "screens/shared/widgets/shell_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A rounded card of the sheet; the manual card is clickable as a whole.
class Carte : public QWidget
{
public:
    Carte(bool isDark, bool cliquable, QWidget *parent)
        : QWidget(parent)
        , _isDark(isDark)
        , _cliquable(cliquable)
    {
        // Hover events make Qt repaint the card as the mouse enters and leaves, which lets
        // paintEvent switch the background through underMouse().
        setAttribute(Qt::WA_Hover, cliquable);
        if (cliquable)
            setCursor(Qt::PointingHandCursor);
    }
    // The owner sets this callback. When it is empty, a click does nothing.
    std::function<void()> onClic;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The dark theme uses a translucent white over whatever lies beneath, and hovering raises
        // its opacity. The light theme uses opaque colours.
        QColor fond = _isDark ? QColor(255, 255, 255, 10) : QColor(0xF0, 0xF4, 0xF8);
        if (_cliquable && underMouse())
            fond = _isDark ? QColor(255, 255, 255, 22) : QColor(0xE4, 0xEA, 0xF1);
        painter.setPen(QPen(AppTheme::of(_isDark).border, 1));
        painter.setBrush(fond);
        // The half-pixel inset keeps the 1-pixel border fully inside the widget, so its edges are
        // not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged out of the card before release does not count. Only a
        // left-button release inside the card fires the callback.
        if (_cliquable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClic)
            onClic();
    }

private:
    bool _isDark;
    bool _cliquable;
};

QLabel *icone(char16_t nom, const QColor &couleur, int taille, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Rendering at the parent's device pixel ratio keeps the icon sharp on high-density screens.
    // The parent must therefore be non-null.
    label->setPixmap(MaterialIcons::pixmap(nom, couleur, taille, parent->devicePixelRatioF()));
    label->setFixedSize(taille, taille);
    return label;
}

QLabel *carreMarque(QWidget *parent)
{
    auto *carre = new QLabel(parent);
    carre->setFixedSize(40, 40);
    carre->setAlignment(Qt::AlignCenter);
    carre->setPixmap(MaterialIcons::pixmap(MaterialIcons::hotel, Qt::white, 22, parent->devicePixelRatioF()));
    // The square always takes the light theme's gold, whatever theme the sheet uses.
    carre->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(AppTheme::light().gold.name()));
    return carre;
}

QLabel *texte(const QString &contenu, int taille, bool gras, const QColor &couleur, QWidget *parent)
{
    auto *label = new QLabel(contenu, parent);
    // HexArgb keeps the colour's alpha. The transparent background lets the card's painted fill
    // show through.
    label->setStyleSheet(u"font-size: %1px; font-weight: %2; color: %3; background: transparent;"_s.arg(
        QString::number(taille), gras ? u"700"_s : u"400"_s, couleur.name(QColor::HexArgb)));
    return label;
}

} // namespace

AideContactSheet::AideContactSheet(bool isDark, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"aideContactSheet"_s);
    const QColor principal = AppTheme::of(isDark).text;
    const QColor attenue = AppTheme::of(isDark).mutedText;
    const QColor accent = AppTheme::of(isDark).primary;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 8);
    layout->setSpacing(12);

    auto *identite = new Carte(isDark, false, this);
    auto *ligneId = new QHBoxLayout(identite);
    ligneId->setContentsMargins(14, 12, 10, 12);
    ligneId->setSpacing(12);
    ligneId->addWidget(carreMarque(identite));
    auto *textesId = new QVBoxLayout;
    textesId->setSpacing(2);
    textesId->addWidget(texte(u"BIVORA"_s, 16, true, principal, identite));
    textesId->addWidget(texte(u"Version "_s + version, 12, false, attenue, identite));
    ligneId->addLayout(textesId, 1);
    auto *maj = new QPushButton(MaterialIcons::icon(MaterialIcons::update, accent), u"Màj"_s, identite);
    maj->setObjectName(u"majButton"_s);
    maj->setCursor(Qt::PointingHandCursor);
    maj->setFlat(true);
    maj->setStyleSheet(u"QPushButton { color: %1; font-weight: 600; border: none; padding: 6px 10px;"
                       " border-radius: 8px; background: transparent; }"
                       "QPushButton:hover { background: %2; }"_s.arg(
                           accent.name(), isDark ? u"rgba(255,255,255,0.08)"_s : u"rgba(26,58,92,0.08)"_s));
    // The sheet only forwards the click as majDemandee; whoever listens performs the update.
    connect(maj, &QPushButton::clicked, this, &AideContactSheet::majDemandee);
    ligneId->addWidget(maj);
    layout->addWidget(identite);

    auto *manuel = new Carte(isDark, true, this);
    manuel->setObjectName(u"manuelCard"_s);
    // A click anywhere on the card is forwarded as manuelDemande.
    manuel->onClic = [this] { Q_EMIT manuelDemande(); };
    auto *ligneManuel = new QHBoxLayout(manuel);
    ligneManuel->setContentsMargins(16, 14, 14, 14);
    ligneManuel->setSpacing(14);
    ligneManuel->addWidget(icone(MaterialIcons::menuBook, accent, 24, manuel));
    auto *textesManuel = new QVBoxLayout;
    textesManuel->setSpacing(2);
    textesManuel->addWidget(texte(u"Manuel d'utilisation"_s, 14, true, principal, manuel));
    textesManuel->addWidget(
        texte(u"Guide complet de toutes les fonctionnalités"_s, 12, false, attenue, manuel));
    ligneManuel->addLayout(textesManuel, 1);
    ligneManuel->addWidget(icone(MaterialIcons::arrowForwardIos, attenue, 16, manuel));
    layout->addWidget(manuel);

    // This must run after every label exists. It lets clicks on the texts and icons fall through
    // to the manual card's mouseReleaseEvent. The update button is not a label, so it keeps its
    // own clicks.
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}
