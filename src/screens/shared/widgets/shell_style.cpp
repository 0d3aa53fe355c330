// Colours and looks shared by the main window's menu bar, header and side drawer.
#include "screens/shared/widgets/shell_style.h"

#include "core/theme/app_theme.h"
#include "services/auth_service.h"

#include <QIconEngine>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ShellStyle {

QToolButton *boutonRond(const QString &nom, int diametre, const QString &survol, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setAutoRaise(true);
    bouton->setFixedSize(diametre, diametre);
    bouton->setIconSize(QSize(diametre * 11 / 20, diametre * 11 / 20));
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setStyleSheet(
        u"QToolButton { border: none; border-radius: %1px; background: transparent; padding: 0; }"
        "QToolButton:hover, QToolButton:focus { background: %2; }"_s.arg(diametre / 2)
            .arg(survol));
    return bouton;
}

QString menuDeroulant(bool isDark)
{
    const AppTheme &theme = AppTheme::of(isDark);
    return u"QMenu { background: %1; border: 1px solid %2; padding: 6px 0; }"
           "QMenu::item { color: %3; padding: 9px 28px 9px 12px; min-height: 18px; font-size: 13px; }"
           "QMenu::item:selected { background: %4; }"
           "QMenu::icon { padding-left: 14px; }"
           "QMenu::separator { height: 1px; background: %2; margin: 4px 0; }"_s.arg(
               theme.surface.name(), theme.border.name(), theme.text.name(),
               theme.selection.name(QColor::HexArgb));
}

namespace {
// Placeholder until the shared icon font lands.
QFont policeIcones(int taille)
{
    QFont f(u"Material Icons"_s);
    f.setPixelSize(std::max(1, taille));
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

class Moteur : public QIconEngine
{
public:
    Moteur(char16_t g, QColor c)
        : _g(g)
        , _c(c)
    {}
    void paint(QPainter *p, const QRect &r, QIcon::Mode mode, QIcon::State) override
    {
        QColor c = _c;
        if (mode == QIcon::Disabled)
            c.setAlphaF(c.alphaF() * 0.38f);
        p->save();
        p->setFont(policeIcones(std::min(r.width(), r.height())));
        p->setPen(c);
        p->drawText(r, Qt::AlignCenter, QString(QChar(_g)));
        p->restore();
    }
    QPixmap pixmap(const QSize &s, QIcon::Mode m, QIcon::State st) override
    {
        return scaledPixmap(s, m, st, 1);
    }
    QPixmap scaledPixmap(const QSize &s, QIcon::Mode m, QIcon::State st, qreal scale) override
    {
        QPixmap pm(s * scale);
        pm.fill(Qt::transparent);
        pm.setDevicePixelRatio(scale);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), s), m, st);
        return pm;
    }
    QIconEngine *clone() const override { return new Moteur(_g, _c); }

private:
    char16_t _g;
    QColor _c;
};
} // namespace

QIcon icone(char16_t glyphe, const QColor &couleur)
{
    return QIcon(new Moteur(glyphe, couleur));
}

QPixmap pixmap(char16_t glyphe, const QColor &couleur, int taille, qreal dpr)
{
    return icone(glyphe, couleur).pixmap(QSize(taille, taille), dpr);
}

void ouvrirChangementMotDePasse(QWidget *opener, AuthService &auth)
{
    // Placeholder until the password change dialog lands.
    Q_UNUSED(opener);
    Q_UNUSED(auth);
}

void afficherMessage(QWidget *host, const QString &texte, const QColor &couleur, int millisecondes)
{
    // Placeholder until the message bar lands.
    Q_UNUSED(host);
    Q_UNUSED(texte);
    Q_UNUSED(couleur);
    Q_UNUSED(millisecondes);
}

} // namespace ShellStyle
