// The help sheet of the side drawer: the application's identity and version, and the way to the user manual.
#include "screens/shell/aide_contact_sheet.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A rounded card of the sheet; the manual card is a button as a whole.
class Carte : public QWidget
{
public:
    Carte(bool cliquable, QWidget *parent)
        : QWidget(parent)
        , _cliquable(cliquable)
    {
        // Hover events and Tab focus are turned on only for a clickable card, so the identity card
        // neither highlights nor takes focus.
        setAttribute(Qt::WA_Hover, cliquable);
        if (cliquable) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::TabFocus);
        }
    }
    // Stays empty unless set; clicks and keys then do nothing.
    std::function<void()> onClic;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A clickable card is filled with the selection colour when hovered or focused. The
        // primary-colour border appears only with focus; hover alone keeps the normal border
        // colour.
        const bool survol = _cliquable && (underMouse() || hasFocus());
        painter.setPen(QPen(survol && hasFocus() ? theme.primary : theme.border, 1));
        painter.setBrush(survol ? theme.selection : theme.background);
        // The half-pixel inset puts the 1 px pen on pixel centres inside the widget, so the
        // outline is not clipped at the edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, and only if the left button is let go inside the card, so dragging off
        // the card cancels the click.
        if (_cliquable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClic)
            onClic();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return and Space activate the card. Other keys go to QWidget, so Tab and other
        // navigation keys keep working.
        if (_cliquable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && onClic)
            onClic();
        else
            QWidget::keyPressEvent(event);
    }

private:
    bool _cliquable;
};

QLabel *texte(const QString &contenu, AppTheme::TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(contenu, parent);
    AppTheme::setTextStyle(label, style);
    return label;
}

// An empty label of fixed size; its pixmap is set by the theme callback at the end of the
// constructor.
QLabel *icone(QWidget *parent, int taille)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(taille, taille);
    return label;
}

} // namespace

AideContactSheet::AideContactSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"aideContactSheet"_s);
    setAccessibleName(u"Aide & Contact"_s);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 8);
    layout->setSpacing(12);

    auto *identite = new Carte(false, this);
    auto *ligneId = new QHBoxLayout(identite);
    ligneId->setContentsMargins(14, 12, 10, 12);
    ligneId->setSpacing(12);
    QLabel *marque = icone(identite, 40);
    ligneId->addWidget(marque);
    auto *textesId = new QVBoxLayout;
    textesId->setSpacing(2);
    textesId->addWidget(texte(u"BIVORA"_s, AppTheme::TextStyle::CardTitle, identite));
    // The text comes from the class's static version constant.
    textesId->addWidget(texte(u"Version "_s + version.toString(), AppTheme::TextStyle::Caption, identite));
    ligneId->addLayout(textesId, 1);
    auto *maj = new QPushButton(u"Màj"_s, identite);
    maj->setObjectName(u"majButton"_s);
    maj->setAccessibleName(u"Mettre à jour"_s);
    maj->setCursor(Qt::PointingHandCursor);
    AppTheme::setButtonKind(maj, AppTheme::ButtonKind::Text);
    // The button's click is forwarded straight to the majDemandee signal; the sheet itself does
    // nothing else on "Màj".
    connect(maj, &QPushButton::clicked, this, &AideContactSheet::majDemandee);
    ligneId->addWidget(maj);
    layout->addWidget(identite);

    auto *manuel = new Carte(true, this);
    manuel->setObjectName(u"manuelCard"_s);
    manuel->setAccessibleName(u"Manuel d'utilisation"_s);
    manuel->setAccessibleDescription(u"Guide complet de toutes les fonctionnalités"_s);
    // The card forwards its activation, by mouse or key, as the manuelDemande signal.
    manuel->onClic = [this] { Q_EMIT manuelDemande(); };
    auto *ligneManuel = new QHBoxLayout(manuel);
    ligneManuel->setContentsMargins(16, 14, 14, 14);
    ligneManuel->setSpacing(14);
    QLabel *livre = icone(manuel, 24);
    ligneManuel->addWidget(livre);
    auto *textesManuel = new QVBoxLayout;
    textesManuel->setSpacing(2);
    textesManuel->addWidget(texte(u"Manuel d'utilisation"_s, AppTheme::TextStyle::Strong, manuel));
    textesManuel->addWidget(
        texte(u"Guide complet de toutes les fonctionnalités"_s, AppTheme::TextStyle::Caption, manuel));
    ligneManuel->addLayout(textesManuel, 1);
    QLabel *fleche = icone(manuel, 16);
    ligneManuel->addWidget(fleche);
    layout->addWidget(manuel);

    // Labels let mouse events through to the card beneath them, so hover and a release over a text
    // still reach the manual card. Only QLabel children are affected, so the Màj button keeps its
    // clicks.
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The icon labels and button are captured as pointers. Each pixmap depends on both the theme
    // colours and the device pixel ratio, so all of them are rebuilt together here.
    AppTheme::follow(this, [=, this] {
        const AppTheme &theme = AppTheme::current();
        const qreal dpr = devicePixelRatioF();
        marque->setPixmap(
            MaterialIcons::badge(MaterialIcons::hotel, theme.onNavigation, theme.gold, 40, 22, 10, dpr));
        livre->setPixmap(MaterialIcons::pixmap(MaterialIcons::menuBook, theme.accentText, 24, dpr));
        fleche->setPixmap(MaterialIcons::pixmap(MaterialIcons::arrowForwardIos, theme.mutedText, 16, dpr));
        maj->setIcon(MaterialIcons::icon(MaterialIcons::update, theme.accentText));
    });
}
