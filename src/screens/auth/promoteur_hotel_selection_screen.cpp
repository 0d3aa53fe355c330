// The owner's choice of hotel, between the owner's sign-in and the main window.
#include "screens/auth/promoteur_hotel_selection_screen.h"

#include "base/json_fields.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/material_icons.h"
#include "widgets/page_stack.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    // This is linear interpolation on each channel: t 0 gives from, t 1 gives to, and mixing black
    // with white at 0.5 gives (0.5, 0.5, 0.5). Both alphas are ignored, so the result is opaque.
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
        // The text is the hotel name. The card stretches across the list, and its height is fixed
        // at the 64 from sizeHint.
        setText(nom);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _animation.setDuration(150);
        // Each step of the 150 ms animation stores the mark and repaints the card.
        connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _marque = v.toReal();
            update();
        });
    }

    void setChoisie(bool choisie)
    {
        // Setting the same state again is ignored. Otherwise the animation restarts from the
        // current mark, so a reversal halfway through goes from, say, 0.4 back to 0.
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
        const AppTheme &p = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            painter.setOpacity(0.45);
        // The outline grows from 1 px to 2 px as the mark rises. The rectangle is inset by half
        // the pen width so the whole stroke stays inside the widget.
        const qreal bord = 1.0 + _marque;
        const QRectF cadre = QRectF(rect()).adjusted(bord / 2, bord / 2, -bord / 2, -bord / 2);
        // Chosen: the card takes 8 % of the accent and its outline the accent.
        const QColor fond = mix(p.fill, mix(p.fill, p.primary, 0.08), _marque);
        painter.setPen(QPen(mix(p.border, p.primary, _marque), bord));
        painter.setBrush(fond);
        painter.drawRoundedRect(cadre, 12, 12);
        // The focus ring is dotted and sits 3 px inside the outline.
        if (hasFocus()) {
            painter.setPen(QPen(p.primary, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(cadre.adjusted(3, 3, -3, -3), 9, 9);
        }

        const int milieu = height() / 2;
        // The 24 px icon is centred vertically: its top is half the height less 12.
        painter.drawPixmap(16, milieu - 12,
                           MaterialIcons::pixmap(MaterialIcons::hotel, mix(p.mutedText, p.primary, _marque),
                                                 24, devicePixelRatioF()));
        QFont f = AppTheme::font(AppTheme::TextStyle::EmptyState);
        f.setWeight(_choisie ? QFont::Bold : QFont::Normal);
        painter.setFont(f);
        painter.setPen(mix(p.text, p.primary, _marque));
        // The text starts at 56, which is 16 + 24 + 16. It keeps 52 on the right while any check
        // is visible, 16 otherwise. On a 320 px card that is being chosen, the text is 212 px
        // wide.
        const int droite = _marque > 0 ? 16 + 24 + 12 : 16;
        const QRect zone(16 + 24 + 16, 0, width() - (16 + 24 + 16) - droite, height());
        painter.drawText(zone, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(f).elidedText(text(), Qt::ElideRight, zone.width()));
        if (_marque > 0) {
            // The check fades in with the mark, and its opacity multiplies any opacity already
            // set, such as 0.45 when disabled.
            painter.setOpacity(painter.opacity() * _marque);
            painter.drawPixmap(
                width() - 16 - 24, milieu - 12,
                MaterialIcons::pixmap(MaterialIcons::checkCircle, p.primary, 24, devicePixelRatioF()));
        }
    }

private:
    // _choisie switches at once, while _marque follows it over the animation. Because of that, the
    // bold weight flips before the colours finish.
    bool _choisie = false;
    qreal _marque = 0.0; // 0 plain, 1 chosen; animated between the two
    QVariantAnimation _animation;
};

// Cards are built in the order of _hotels, so _cartesHotels[i] belongs to _hotels[i]. _choisir
// depends on that index match.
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
    setObjectName(u"promoteurHotelSelectionScreen"_s);
    AppTheme::setGround(this, AppTheme::Ground::Page);

    // Top bar: back arrow and title, a one-pixel line under it.
    _barre = new QWidget(this);
    _barre->setObjectName(u"topBar"_s);
    AppTheme::setGround(_barre, AppTheme::Ground::TopBar);
    _retourBouton = new QToolButton(_barre);
    _retourBouton->setObjectName(u"retour"_s);
    AppTheme::makeRoundButton(_retourBouton, AppTheme::ButtonKind::Round, 36);
    _retourBouton->setIconSize(QSize(24, 24));
    _retourBouton->setToolTip(u"Retour"_s);
    _retourBouton->setAccessibleName(u"Retour"_s);
    connect(_retourBouton, &QToolButton::clicked, this, &PromoteurHotelSelectionScreen::_retour);
    _titre = new QLabel(u"Sélectionner un hôtel"_s, _barre);
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::BarTitle);
    auto *barre = new QHBoxLayout(_barre);
    barre->setContentsMargins(8, 8, 16, 8);
    barre->setSpacing(8);
    barre->addWidget(_retourBouton);
    barre->addWidget(_titre, 1);

    // Header band: badge, owner's name and the count line.
    _entete = new QWidget(this);
    _entete->setObjectName(u"entete"_s);
    AppTheme::setGround(_entete, AppTheme::Ground::TopBar);
    _badge = new QLabel(_entete);
    _badge->setFixedSize(48, 48);
    _badge->setAlignment(Qt::AlignCenter);
    _nomLabel = new QLabel(_nom, _entete);
    _nomLabel->setObjectName(u"nomPromoteur"_s);
    AppTheme::setTextStyle(_nomLabel, AppTheme::TextStyle::CardTitle);
    _nombreLabel = new QLabel(libelleNombre(_hotels.size()), _entete);
    _nombreLabel->setObjectName(u"nombreHotels"_s);
    AppTheme::setTextStyle(_nombreLabel, AppTheme::TextStyle::Caption);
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
    _liste->setObjectName(u"listeHotels"_s);
    _liste->setWidgetResizable(true);
    _liste->setFrameShape(QFrame::NoFrame);
    _liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cards take the focus themselves.
    _liste->setFocusPolicy(Qt::NoFocus);
    AppTheme::setGround(_liste, AppTheme::Ground::Page);
    AppTheme::setGround(_liste->viewport(), AppTheme::Ground::Page);
    auto *contenu = new QWidget;
    contenu->setObjectName(u"listeContenu"_s);
    _cartes = new QVBoxLayout(contenu);
    _cartes->setSpacing(8);
    // One card is made for each hotel, including those that cannot be chosen.
    for (const QJsonObject &hotel : _hotels) {
        auto *carte = new PromoteurHotelCard(nomHotel(hotel), contenu);
        _cartesHotels.append(carte);
        carte->setObjectName(u"hotelCard"_s);
        carte->setAccessibleName(carte->text());
        const auto id = idHotel(hotel);
        // A hotel without a usable id cannot be asked for: it is shown, but cannot be chosen.
        carte->setEnabled(id.has_value());
        if (id)
            connect(carte, &QAbstractButton::clicked, this, [this, id] { _choisir(*id); });
        _cartes->addWidget(carte);
    }
    // The stretch keeps a short list at the top of the scroll area.
    _cartes->addStretch(1);
    _liste->setWidget(contenu);

    // Error box and button.
    _pied = new QWidget(this);
    _erreur = new ErrorBox(_pied);
    _erreur->setObjectName(u"erreurHotel"_s);
    _bouton = new BusyButton(MaterialIcons::login, u"Accéder à cet hôtel"_s, u"Connexion…"_s, _pied);
    _bouton->setObjectName(u"accederHotel"_s);
    AppTheme::setButtonKind(_bouton, AppTheme::ButtonKind::Prominent);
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

    AppTheme::follow(this, [this] { _appliquerTheme(); });
    _appliquerMarges();
    // No hotel is chosen yet, so this leaves the button disabled.
    _majBouton();
}

QString PromoteurHotelSelectionScreen::libelleNombre(qsizetype nombre)
{
    // The plural starts at 2, so 0 and 1 are singular: "1 hôtel disponible", "3 hôtels
    // disponibles". Both %2 take the same suffix.
    const QString pluriel = nombre >= 2 ? u"s"_s : QString();
    return u"%1 hôtel%2 disponible%2"_s.arg(nombre).arg(pluriel);
}

QString PromoteurHotelSelectionScreen::nomHotel(const QJsonObject &hotel)
{
    // nom_hotel is tried before nom, and the first key that JsonFields::isAbsent does not reject
    // gives the name. When both are absent the card shows a dash.
    for (const auto key : {"nom_hotel"_L1, "nom"_L1}) {
        const QJsonValue value = hotel.value(key);
        if (!JsonFields::isAbsent(value))
            return JsonFields::textOf(value);
    }
    return u"—"_s;
}

std::optional<int> PromoteurHotelSelectionScreen::idHotel(const QJsonObject &hotel)
{
    return JsonFields::wholeOrNothing(hotel, "id"_L1);
}

void PromoteurHotelSelectionScreen::_choisir(int hotelId)
{
    // Choosing again the chosen card keeps it chosen: a choice is never cleared.
    _hotelChoisi = hotelId;
    // Every card whose hotel id equals hotelId is marked. A hotel without an id never matches,
    // because an empty optional never equals an int.
    for (qsizetype i = 0; i < _hotels.size(); ++i)
        _cartesHotels.at(i)->setChoisie(idHotel(_hotels.at(i)) == hotelId);
    _majBouton();
}

void PromoteurHotelSelectionScreen::_majBouton()
{
    // While a request runs the button is left alone so its busy state stays in control.
    if (!_occupe)
        _bouton->setEnabled(_hotelChoisi.has_value());
}

QCoro::Task<> PromoteurHotelSelectionScreen::_confirmer()
{
    // _occupe stops a second request. The chosen id is copied before the await, so clicking
    // another card during the request cannot change what is asked for.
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
    // _majBouton runs after _occupe is cleared, because it does nothing while busy.
    _majBouton();

    if (result.value(u"success"_s).toBool()) {
        // The session is open: the root view now shows the main window.
        if (PageStack *pages = PageStack::of(this))
            pages->popToRoot();
        else
            close();
        co_return;
    }
    const QVariant message = result.value(u"message"_s);
    // A missing message clears the box rather than showing an empty one.
    _erreur->setMessage(message.isNull() ? std::nullopt : std::optional(message.toString()));
}

void PromoteurHotelSelectionScreen::_retour()
{
    // With no PageStack, the screen is in a window of its own and back closes it.
    if (PageStack *pages = PageStack::of(this))
        pages->pop();
    else
        close();
}

void PromoteurHotelSelectionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The margins are recomputed at each size change.
    _appliquerMarges();
}

void PromoteurHotelSelectionScreen::_appliquerMarges()
{
    // From 600 wide the content keeps to a centred column of 520 (plus 16 on each side).
    const int marge = width() >= 600 ? (width() - 520) / 2 + 16 : 16;
    // The header, the cards and the footer share one margin, so their edges line up. The top bar
    // keeps its fixed margins.
    _entete->layout()->setContentsMargins(marge, 16, marge, 16);
    _cartes->setContentsMargins(marge, 16, marge, 16);
    _pied->layout()->setContentsMargins(marge, 0, marge, 16);
}

// The icons drawn in the theme's colours.
void PromoteurHotelSelectionScreen::_appliquerTheme()
{
    const AppTheme &theme = AppTheme::current();
    // The back arrow is drawn in the theme's text colour.
    _retourBouton->setIcon(MaterialIcons::icon(MaterialIcons::arrowBack, theme.text));
    // The badge: a circle in the accent, a white building.
    _badge->setPixmap(MaterialIcons::badge(MaterialIcons::business, theme.onPrimary, theme.primary, 48, 24,
                                           24, devicePixelRatioF()));
}
