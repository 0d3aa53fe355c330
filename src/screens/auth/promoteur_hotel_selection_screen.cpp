// The owner's choice of hotel, between the owner's sign-in and the main window.
#include "screens/auth/promoteur_hotel_selection_screen.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/page_stack.h"
#include "base/json_fields.h"
#include "services/auth_service.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>

namespace {
bool darkTheme()
{
    return AppTheme::current().darkMode;
}

struct Palette
{
    QColor page, card, border, text, muted, accent;
};

Palette couleurs()
{
    const AppTheme &theme = AppTheme::current();
    return {theme.background, theme.fill, theme.border, theme.text, theme.mutedText, theme.primary};
}

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

} // namespace

// One hotel of the list: a card that the owner chooses with a click (or Space).
class PromoteurHotelCard : public QAbstractButton
{
public:
    PromoteurHotelCard(const QString &nom, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(nom);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _animation.setDuration(150);
        connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _marque = v.toReal();
            update();
        });
    }

    void setChoisie(bool choisie)
    {
        if (choisie == _choisie)
            return;
        _choisie = choisie;
        _animation.stop();
        _animation.setStartValue(_marque);
        _animation.setEndValue(choisie ? 1.0 : 0.0);
        _animation.start();
    }
    bool choisie() const { return _choisie; }

    QSize sizeHint() const override { return QSize(320, 64); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Palette p = couleurs();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            painter.setOpacity(0.45);
        const qreal bord = 1.0 + _marque;
        const QRectF cadre = QRectF(rect()).adjusted(bord / 2, bord / 2, -bord / 2, -bord / 2);
        QColor teinte = p.accent;
        teinte.setAlphaF(0.08f);
        const QColor fond = mix(p.card,
                                QColor::fromRgbF(p.card.redF() * 0.92 + teinte.redF() * 0.08,
                                                 p.card.greenF() * 0.92 + teinte.greenF() * 0.08,
                                                 p.card.blueF() * 0.92 + teinte.blueF() * 0.08),
                                _marque);
        painter.setPen(QPen(mix(p.border, p.accent, _marque), bord));
        painter.setBrush(fond);
        painter.drawRoundedRect(cadre, 12, 12);
        if (hasFocus()) {
            painter.setPen(QPen(p.accent, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(cadre.adjusted(3, 3, -3, -3), 9, 9);
        }

        const int milieu = height() / 2;
        painter.drawPixmap(16, milieu - 12,
                           MaterialIcons::pixmap(MaterialIcons::hotel, mix(p.muted, p.accent, _marque), 24,
                                                 devicePixelRatioF()));
        QFont f = font();
        f.setPixelSize(15);
        f.setBold(_choisie);
        painter.setFont(f);
        painter.setPen(mix(p.text, p.accent, _marque));
        const int droite = _marque > 0 ? 16 + 24 + 12 : 16;
        const QRect zone(16 + 24 + 16, 0, width() - (16 + 24 + 16) - droite, height());
        painter.drawText(zone, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(f).elidedText(text(), Qt::ElideRight, zone.width()));
        if (_marque > 0) {
            painter.setOpacity(painter.opacity() * _marque);
            painter.drawPixmap(
                width() - 16 - 24, milieu - 12,
                MaterialIcons::pixmap(MaterialIcons::checkCircle, p.accent, 24, devicePixelRatioF()));
        }
    }

private:
    bool _choisie = false;
    qreal _marque = 0.0; // 0 plain, 1 chosen; animated between the two
    QVariantAnimation _animation;
};

PromoteurHotelSelectionScreen::PromoteurHotelSelectionScreen(AuthService &auth, int promoteurId, QString nom,
                                                             QList<QJsonObject> hotels, QString login,
                                                             QString motDePasse, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _promoteurId(promoteurId)
    , _nom(std::move(nom))
    , _hotels(std::move(hotels))
    , _login(std::move(login))
    , _motDePasse(std::move(motDePasse))
{
    setObjectName(QStringLiteral("promoteurHotelSelectionScreen"));
    setAttribute(Qt::WA_StyledBackground);

    // Top bar: back arrow and title, a one-pixel line under it.
    _barre = new QWidget(this);
    _barre->setObjectName(QStringLiteral("topBar"));
    _barre->setAttribute(Qt::WA_StyledBackground);
    _retourBouton = new QToolButton(_barre);
    _retourBouton->setObjectName(QStringLiteral("retour"));
    _retourBouton->setToolTip(QStringLiteral("Retour"));
    _retourBouton->setAutoRaise(true);
    _retourBouton->setIconSize(QSize(24, 24));
    _retourBouton->setCursor(Qt::PointingHandCursor);
    connect(_retourBouton, &QToolButton::clicked, this, &PromoteurHotelSelectionScreen::_retour);
    _titre = new QLabel(QStringLiteral("Sélectionner un hôtel"), _barre);
    QFont titre = _titre->font();
    titre.setPixelSize(20);
    titre.setWeight(QFont::DemiBold);
    _titre->setFont(titre);
    auto *barre = new QHBoxLayout(_barre);
    barre->setContentsMargins(8, 8, 16, 8);
    barre->setSpacing(8);
    barre->addWidget(_retourBouton);
    barre->addWidget(_titre, 1);

    // Header band: badge, owner's name and the count line.
    _entete = new QWidget(this);
    _entete->setObjectName(QStringLiteral("entete"));
    _entete->setAttribute(Qt::WA_StyledBackground);
    _badge = new QLabel(_entete);
    _badge->setFixedSize(48, 48);
    _badge->setAlignment(Qt::AlignCenter);
    _nomLabel = new QLabel(_nom, _entete);
    _nomLabel->setObjectName(QStringLiteral("nomPromoteur"));
    QFont nomFont = _nomLabel->font();
    nomFont.setPixelSize(17);
    nomFont.setBold(true);
    _nomLabel->setFont(nomFont);
    _nombreLabel = new QLabel(libelleNombre(_hotels.size()), _entete);
    _nombreLabel->setObjectName(QStringLiteral("nombreHotels"));
    QFont nombreFont = _nombreLabel->font();
    nombreFont.setPixelSize(13);
    _nombreLabel->setFont(nombreFont);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(_nomLabel);
    textes->addWidget(_nombreLabel);
    auto *entete = new QHBoxLayout(_entete);
    entete->setSpacing(14);
    entete->addWidget(_badge);
    entete->addLayout(textes, 1);

    // The hotel list, scrolling.
    _liste = new QScrollArea(this);
    _liste->setObjectName(QStringLiteral("listeHotels"));
    _liste->setWidgetResizable(true);
    _liste->setFrameShape(QFrame::NoFrame);
    _liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("listeContenu"));
    _cartes = new QVBoxLayout(contenu);
    _cartes->setSpacing(8);
    for (const QJsonObject &hotel : _hotels) {
        auto *carte = new PromoteurHotelCard(nomHotel(hotel), contenu);
        _cartesHotels.append(carte);
        carte->setObjectName(QStringLiteral("hotelCard"));
        const auto id = idHotel(hotel);
        // A hotel without a usable id cannot be asked for: it is shown, but cannot be chosen.
        carte->setEnabled(id.has_value());
        if (id)
            connect(carte, &QAbstractButton::clicked, this, [this, id] { _choisir(*id); });
        _cartes->addWidget(carte);
    }
    _cartes->addStretch(1);
    _liste->setWidget(contenu);

    // Error box and button.
    _pied = new QWidget(this);
    _erreur = new ErrorBox(_pied);
    _erreur->setObjectName(QStringLiteral("erreurHotel"));
    _bouton = new BusyButton(MaterialIcons::login, QStringLiteral("Accéder à cet hôtel"),
                             QStringLiteral("Connexion…"), _pied);
    _bouton->setObjectName(QStringLiteral("accederHotel"));
    QFont bouton = _bouton->font();
    bouton.setPixelSize(15);
    bouton.setWeight(QFont::DemiBold);
    _bouton->setFont(bouton);
    connect(_bouton, &QPushButton::clicked, this, [this] { _confirmer(); });
    auto *pied = new QVBoxLayout(_pied);
    pied->setSpacing(12);
    pied->addWidget(_erreur);
    pied->addWidget(_bouton);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(_barre);
    colonne->addWidget(_entete);
    colonne->addWidget(_liste, 1);
    colonne->addWidget(_pied);

    _appliquerTheme();
    _appliquerMarges();
    _majBouton();
}

QString PromoteurHotelSelectionScreen::libelleNombre(qsizetype nombre)
{
    const QString pluriel = nombre >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("%1 hôtel%2 disponible%2").arg(nombre).arg(pluriel);
}

QString PromoteurHotelSelectionScreen::nomHotel(const QJsonObject &hotel)
{
    for (const auto key : {QLatin1StringView("nom_hotel"), QLatin1StringView("nom")}) {
        const QJsonValue value = hotel.value(key);
        if (!JsonFields::isAbsent(value))
            return JsonFields::textOf(value);
    }
    return QStringLiteral("—");
}

std::optional<int> PromoteurHotelSelectionScreen::idHotel(const QJsonObject &hotel)
{
    return JsonFields::wholeOrNothing(hotel, QLatin1StringView("id"));
}

void PromoteurHotelSelectionScreen::_choisir(int hotelId)
{
    // Choosing again the chosen card keeps it chosen: a choice is never cleared.
    _hotelChoisi = hotelId;
    for (qsizetype i = 0; i < _hotels.size(); ++i)
        _cartesHotels.at(i)->setChoisie(idHotel(_hotels.at(i)) == hotelId);
    _majBouton();
}

void PromoteurHotelSelectionScreen::_majBouton()
{
    if (!_occupe)
        _bouton->setEnabled(_hotelChoisi.has_value());
}

QCoro::Task<> PromoteurHotelSelectionScreen::_confirmer()
{
    if (!_hotelChoisi || _occupe)
        co_return;
    QPointer<PromoteurHotelSelectionScreen> self(this);
    const int hotelId = *_hotelChoisi;
    _occupe = true;
    _bouton->setBusy(true);
    _erreur->setMessage(std::nullopt);

    const QVariantMap result =
        co_await _auth.selectionnerHotelPromoteur(_promoteurId, hotelId, _login, _motDePasse);
    if (!self)
        co_return;
    _occupe = false;
    _bouton->setBusy(false);
    _majBouton();

    if (result.value(QStringLiteral("success")).toBool()) {
        // The session is open: the root view now shows the main window.
        if (PageStack *pages = PageStack::of(this))
            pages->popToRoot();
        else
            close();
        co_return;
    }
    const QVariant message = result.value(QStringLiteral("message"));
    _erreur->setMessage(message.isNull() ? std::nullopt : std::optional(message.toString()));
}

void PromoteurHotelSelectionScreen::_retour()
{
    if (PageStack *pages = PageStack::of(this))
        pages->pop();
    else
        close();
}

void PromoteurHotelSelectionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _appliquerMarges();
}

void PromoteurHotelSelectionScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Style sheets change palettes too: only a change of theme calls for new colours.
    if (event->type() == QEvent::PaletteChange && darkTheme() != _themeSombre)
        _appliquerTheme();
}

void PromoteurHotelSelectionScreen::_appliquerMarges()
{
    // From 600 wide the content keeps to a centred column of 520 (plus 16 on each side).
    const int marge = width() >= 600 ? (width() - 520) / 2 + 16 : 16;
    _entete->layout()->setContentsMargins(marge, 16, marge, 16);
    _cartes->setContentsMargins(marge, 16, marge, 16);
    _pied->layout()->setContentsMargins(marge, 0, marge, 16);
}

void PromoteurHotelSelectionScreen::_appliquerTheme()
{
    _themeSombre = darkTheme();
    const Palette p = couleurs();
    setStyleSheet(QStringLiteral("PromoteurHotelSelectionScreen, QWidget#listeContenu { background: %1; }"
                                 "QScrollArea#listeHotels { background: %1; border: none; }"
                                 "QWidget#topBar { background: %2; border-bottom: 1px solid %3; }"
                                 "QWidget#entete { background: %2; border-bottom: 1px solid %3; }"
                                 "QLabel { color: %4; background: transparent; }"
                                 "QLabel#nombreHotels { color: %5; }"
                                 "QToolButton#retour { border: none; border-radius: 18px; padding: 6px; }"
                                 "QToolButton#retour:hover { background: %6; }")
                      .arg(p.page.name(), p.card.name(), p.border.name(), p.text.name(), p.muted.name(),
                           QColor(p.muted.red(), p.muted.green(), p.muted.blue(), 40).name(QColor::HexArgb)));
    _liste->viewport()->setStyleSheet(
        QStringLiteral("QWidget#qt_scrollarea_viewport { background: %1; }").arg(p.page.name()));
    _retourBouton->setIcon(MaterialIcons::icon(MaterialIcons::arrowBack, p.text));

    // The badge: a circle in the accent, a white building.
    _badge->setPixmap(
        MaterialIcons::badge(MaterialIcons::business, Qt::white, p.accent, 48, 24, 24, devicePixelRatioF()));

    const QColor accent = p.accent;
    _bouton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 12px; padding: 14px 24px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:disabled { background: %3; color: %4; }")
            .arg(accent.name(), accent.lighter(118).name(), p.border.name(), p.muted.name()));
    _bouton->setForeground(Qt::white);
    update();
}
