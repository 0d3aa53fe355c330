// The four-step booking of a room.
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "screens/hebergements/nouvelle_reservation/caution_section.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/record_table_model.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QStringList titresEtapes{u"Dates"_s, u"Chambre"_s, u"Client"_s, u"Confirmation"_s};
constexpr int joursPasses = 30;
constexpr int joursFuturs = 365;

QLocale francais()
{
    return QLocale(QLocale::French, QLocale::France);
}

QString dateLongue(QDate date)
{
    return francais().toString(date, u"ddd d MMM yyyy"_s);
}

QColor navy()
{
    return AppTheme::departmentColor(u"hebergement");
}

// The four step marks joined by short lines: passed steps checked, the current one in bold.
class StepIndicator : public QWidget
{
public:
    explicit StepIndicator(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(52);
    }

    void setEtape(int etape)
    {
        _etape = etape;
        setAccessibleName(u"Étape %1 : %2"_s.arg(etape).arg(titresEtapes.value(etape - 1)));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int n = int(titresEtapes.size());
        const qreal pas = width() / qreal(n);
        QColor gris = theme.mutedText;
        gris.setAlphaF(0.2);
        for (int i = 0; i < n; ++i) {
            const int etape = i + 1;
            const bool passee = etape < _etape;
            const bool courante = etape == _etape;
            const QPointF centre(pas * i + pas / 2, 16);
            if (i < n - 1) {
                p.setPen(QPen(passee ? navy() : gris, 2));
                p.drawLine(QPointF(centre.x() + 18, centre.y()), QPointF(centre.x() + pas - 18, centre.y()));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(passee || courante ? navy() : gris);
            p.drawEllipse(centre, 14, 14);
            const QRectF cercle(centre.x() - 14, centre.y() - 14, 28, 28);
            if (passee) {
                p.drawPixmap(cercle.adjusted(6, 6, -6, -6).toRect(),
                             MaterialIcons::pixmap(MaterialIcons::check, Qt::white, 16, devicePixelRatioF()));
            } else {
                QFont f = font();
                f.setBold(true);
                p.setFont(f);
                p.setPen(courante ? QColor(Qt::white) : theme.mutedText);
                p.drawText(cercle, Qt::AlignCenter, QString::number(etape));
            }
            QFont f = font();
            f.setPointSizeF(f.pointSizeF() * 0.85);
            f.setBold(courante);
            p.setFont(f);
            p.setPen(courante ? navy() : theme.mutedText);
            p.drawText(QRectF(pas * i, 32, pas, 18), Qt::AlignCenter, titresEtapes[i]);
        }
    }

private:
    int _etape = 1;
};

// A date of step 1: its icon and label over the date (or "Choisir une date"), a calendar at the right,
// tinted with its accent once a date is chosen.
class DateCard : public QAbstractButton
{
public:
    DateCard(const QString &label, char16_t icone, const QColor &accent, QWidget *parent)
        : QAbstractButton(parent)
        , _label(label)
        , _icone(icone)
        , _accent(accent)
    {
        setFixedHeight(64);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setDate(std::nullopt);
    }

    void setDate(std::optional<QDate> date)
    {
        _texte = date ? dateLongue(*date) : u"Choisir une date"_s;
        _choisie = date.has_value();
        setAccessibleName(_label + u" : "_s + _texte);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor bord = _accent;
        bord.setAlphaF(0.3);
        p.setPen(QPen(_choisie ? bord : theme.border, hasFocus() ? 2 : 1));
        p.setBrush(_choisie ? AppTheme::tint(_accent, 0.06) : theme.fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const qreal dpr = devicePixelRatioF();
        p.drawPixmap(14, (height() - 24) / 2, MaterialIcons::pixmap(_icone, _accent, 24, dpr));
        p.drawPixmap(width() - 36, (height() - 20) / 2,
                     MaterialIcons::pixmap(MaterialIcons::calendarToday, theme.mutedText, 20, dpr));
        QFont petit = font();
        petit.setPointSizeF(petit.pointSizeF() * 0.85);
        p.setFont(petit);
        p.setPen(theme.mutedText);
        p.drawText(QRect(50, 10, width() - 96, 18), Qt::AlignLeft | Qt::AlignVCenter, _label);
        QFont fort = font();
        fort.setBold(_choisie);
        p.setFont(fort);
        p.setPen(_choisie ? theme.text : theme.mutedText);
        p.drawText(QRect(50, 30, width() - 96, 24), Qt::AlignLeft | Qt::AlignVCenter, _texte);
    }

private:
    QString _label;
    char16_t _icone;
    QColor _accent;
    QString _texte;
    bool _choisie = false;
};

// One free room: its number, type, floor and capacity, the nightly rate and the stay's total; the
// chosen one outlined in navy with a check mark.
class ChambreDelegate : public CardDelegate
{
public:
    ChambreDelegate(const RecordTableModel<Chambre> &model, const NouvelleReservationForm &form,
                    QObject *parent)
        : CardDelegate(parent)
        , _model(model)
        , _form(form)
    {}

    int cardHeight(const QModelIndex &, int) const override { return 56; }

    QColor borderColor(const QModelIndex &index) const override
    {
        return choisie(index) ? navy() : CardDelegate::borderColor(index);
    }
    QColor fillColor(const QModelIndex &index) const override
    {
        return choisie(index) ? AppTheme::tint(navy(), 0.06) : CardDelegate::fillColor(index);
    }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const Chambre &c = _model.record(index);
        const int nuits = _form._nbNuits();
        QFont f = p->font();
        QFont gras = f;
        gras.setBold(true);
        QFont petit = f;
        petit.setPointSizeF(f.pointSizeF() * 0.85);
        const QRect carre(r.left(), r.center().y() - 22, 44, 44);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(navy(), 0.1));
        p->drawRoundedRect(carre, 8, 8);
        p->restore();
        drawText(p, carre, c.numero, gras, navy(), Qt::AlignCenter);
        const int droite = 150;
        const int x = carre.right() + 12;
        const int largeur = r.right() - x - droite - (choisie(index) ? 28 : 0);
        drawText(p, QRect(x, r.top() + 4, largeur, 20),
                 u"Ch. %1 – %2"_s.arg(c.numero, NouvelleReservationForm::typeCourt(c.type)), gras,
                 theme.text);
        drawText(p, QRect(x, r.top() + 26, largeur, 18),
                 u"Ét. %1 · %2 pers. max"_s.arg(c.etage).arg(c.capacite), petit, theme.mutedText);
        const QRect colonne(x + largeur, r.top(), droite, r.height());
        drawText(p, QRect(colonne.left(), colonne.top(), droite, 18), Formatters::montant(c.tarifBase), gras,
                 navy(), Qt::AlignRight | Qt::AlignVCenter);
        drawText(p, QRect(colonne.left(), colonne.top() + 18, droite, 14), u"/ nuit"_s, petit,
                 theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
        if (nuits > 0)
            drawText(p, QRect(colonne.left(), colonne.top() + 32, droite, 16),
                     u"Total : "_s + Formatters::montant(c.tarifBase * nuits), petit, AppTheme::positive(),
                     Qt::AlignRight | Qt::AlignVCenter);
        if (choisie(index))
            p->drawPixmap(r.right() - 22, r.center().y() - 11,
                          MaterialIcons::pixmap(MaterialIcons::checkCircle, navy(), 22,
                                                p->device()->devicePixelRatioF()));
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        return {Button{u"choisir"_s, QString(), QColor(Qt::transparent), rect}};
    }

private:
    bool choisie(const QModelIndex &index) const
    {
        const auto &choix = _form.chambreChoisie();
        return choix && choix->id == _model.record(index).id;
    }

    const RecordTableModel<Chambre> &_model;
    const NouvelleReservationForm &_form;
};

// One suggested client: the initials, the name over the telephone, the number of stays.
class SuggestionDelegate : public CardDelegate
{
public:
    SuggestionDelegate(const RecordTableModel<Client> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    int cardHeight(const QModelIndex &, int) const override { return 36; }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const Client &c = _model.record(index);
        QFont gras = p->font();
        gras.setBold(true);
        QFont petit = p->font();
        petit.setPointSizeF(petit.pointSizeF() * 0.85);
        const QRect badge(r.left(), r.center().y() - 16, 32, 32);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(navy(), 0.12));
        p->drawEllipse(badge);
        p->restore();
        drawText(p, badge, c.initiales(), gras, navy(), Qt::AlignCenter);
        const int x = badge.right() + 10;
        const int largeur = r.right() - x - 60;
        if (c.telephone.isEmpty()) {
            drawText(p, QRect(x, r.top(), largeur, r.height()), c.nomComplet(), gras, theme.text);
        } else {
            drawText(p, QRect(x, r.top(), largeur, 18), c.nomComplet(), gras, theme.text);
            drawText(p, QRect(x, r.top() + 18, largeur, 16), c.telephone, petit, theme.mutedText);
        }
        if (c.nbSejours > 0)
            drawText(p, QRect(r.right() - 60, r.top(), 60, r.height()), u"%1 séj."_s.arg(c.nbSejours), petit,
                     theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        return {Button{u"prendre"_s, QString(), QColor(Qt::transparent), rect}};
    }

private:
    const RecordTableModel<Client> &_model;
};

// A round icon button named for screen readers after its action.
QToolButton *boutonRond(QWidget *parent, const QString &nom, const QString &action, char16_t glyph,
                        const QColor &couleur, int diametre)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setAccessibleName(action);
    bouton->setToolTip(action);
    bouton->setIcon(MaterialIcons::icon(glyph, couleur));
    AppTheme::makeRoundButton(bouton, AppTheme::ButtonKind::Round, diametre);
    return bouton;
}

QLabel *titre(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::TitleMedium);
    return label;
}

QScrollArea *defilante(QWidget *contenu, const QString &nom)
{
    auto *zone = new QScrollArea;
    zone->setAccessibleName(nom);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setWidget(contenu);
    // The sheet's surface shows through the page.
    AppTheme::setGround(zone, AppTheme::Ground::None);
    AppTheme::setGround(zone->viewport(), AppTheme::Ground::None);
    AppTheme::setGround(contenu, AppTheme::Ground::None);
    return zone;
}

// A recap box: the title in bold navy, a line, then one row per line (label in a 110-wide column).
struct Ligne
{
    QString label;
    QString valeur;
    bool accent = false;
};

void remplirSection(QWidget *box, const QString &titreSection, const QList<Ligne> &lignes)
{
    delete box->layout();
    qDeleteAll(box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    auto *grille = new QGridLayout(box);
    grille->setContentsMargins(14, 10, 14, 10);
    grille->setHorizontalSpacing(8);
    grille->setColumnMinimumWidth(0, 110);
    grille->setColumnStretch(1, 1);
    auto *entete = new QLabel(titreSection, box);
    AppTheme::setTextStyle(entete, AppTheme::TextStyle::Strong);
    QPalette palette = entete->palette();
    palette.setColor(QPalette::WindowText, navy());
    entete->setPalette(palette);
    grille->addWidget(entete, 0, 0, 1, 2);
    grille->addWidget(AppTheme::divider(Qt::Horizontal, box), 1, 0, 1, 2);
    int rangee = 2;
    for (const Ligne &l : lignes) {
        auto *label = new QLabel(l.label, box);
        AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
        auto *valeur = new QLabel(l.valeur, box);
        valeur->setObjectName(u"recap_"_s + l.label);
        valeur->setWordWrap(true);
        AppTheme::setTextStyle(valeur, AppTheme::TextStyle::Strong);
        if (l.accent)
            valeur->setPalette(palette);
        grille->addWidget(label, rangee, 0);
        grille->addWidget(valeur, rangee, 1);
        ++rangee;
    }
}
} // namespace

NouvelleReservationForm *NouvelleReservationForm::ouvrir(QWidget *parent, AuthService &auth,
                                                         std::function<void()> onSaved)
{
    auto *form = new NouvelleReservationForm(auth, std::move(onSaved));
    form->_sheet = BottomSheet::open(parent, form);
    return form;
}

NouvelleReservationForm::NouvelleReservationForm(AuthService &auth, std::function<void()> onSaved,
                                                 QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _onSaved(std::move(onSaved))
    , _service2(auth)
    , _clientsService(auth)
{
    setObjectName(u"nouvelleReservationForm"_s);
    setAccessibleName(u"Nouvelle réservation"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 8, 16, 12);
    colonne->addWidget(_construireEntete());
    _indicateur = new StepIndicator(this);
    _indicateur->setObjectName(u"stepIndicator"_s);
    colonne->addWidget(_indicateur);
    _pages = new QStackedWidget(this);
    _pages->addWidget(defilante(_construireDates(), titresEtapes[0]));
    _pages->addWidget(defilante(_construireChambres(), titresEtapes[1]));
    _pages->addWidget(defilante(_construireClient(), titresEtapes[2]));
    _pages->addWidget(defilante(_construireRecap(), titresEtapes[3]));
    colonne->addWidget(_pages, 1);
    colonne->addWidget(_construireBoutons());
    AppTheme::follow(this, [this] { _rafraichir(); });
}

NouvelleReservationForm::~NouvelleReservationForm() = default;

QSize NouvelleReservationForm::sizeHint() const
{
    const QWidget *fenetre = parentWidget() ? parentWidget()->window() : nullptr;
    const int hauteur = fenetre ? fenetre->height() * 9 / 10 : 720;
    return {QWidget::sizeHint().width(), hauteur};
}

const QStringList &NouvelleReservationForm::sources()
{
    static const QStringList liste{u"direct"_s, u"telephone"_s, u"walk_in"_s, u"booking"_s, u"expedia"_s};
    return liste;
}

QString NouvelleReservationForm::typeCourt(const QString &type)
{
    return Chambre::typeCourt(type);
}

QList<Client> NouvelleReservationForm::filtrerClients(const QList<Client> &clients, const QString &recherche)
{
    if (recherche.isEmpty())
        return clients.mid(0, 5);
    const QString cherche = recherche.toLower();
    QList<Client> trouves;
    for (const Client &c : clients) {
        if (c.nomComplet().toLower().contains(cherche) || c.telephone.contains(cherche))
            trouves.append(c);
        if (trouves.size() == 6)
            break;
    }
    return trouves;
}

// ---- Frame ----

QWidget *NouvelleReservationForm::_construireEntete()
{
    auto *entete = new QWidget(this);
    auto *rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(0, 0, 0, 0);
    auto *textes = new QVBoxLayout;
    auto *titreSheet = new QLabel(u"Nouvelle réservation"_s, entete);
    AppTheme::setTextStyle(titreSheet, AppTheme::TextStyle::HeaderTitle);
    textes->addWidget(titreSheet);
    _etapeLabel = new QLabel(entete);
    _etapeLabel->setObjectName(u"etapeLabel"_s);
    AppTheme::setTextStyle(_etapeLabel, AppTheme::TextStyle::Caption);
    textes->addWidget(_etapeLabel);
    rangee->addLayout(textes, 1);
    auto *fermer =
        boutonRond(entete, u"fermer"_s, u"Fermer"_s, MaterialIcons::close, AppTheme::current().text, 36);
    connect(fermer, &QToolButton::clicked, this, &NouvelleReservationForm::_fermer);
    rangee->addWidget(fermer, 0, Qt::AlignTop);
    return entete;
}

QWidget *NouvelleReservationForm::_construireBoutons()
{
    auto *barre = new QWidget(this);
    auto *rangee = new QHBoxLayout(barre);
    rangee->setContentsMargins(0, 8, 0, 0);
    _precedentBtn = new QPushButton(u"Précédent"_s, barre);
    _precedentBtn->setObjectName(u"precedent"_s);
    _precedentBtn->setAccessibleName(u"Précédent"_s);
    AppTheme::setButtonKind(_precedentBtn, AppTheme::ButtonKind::Outlined);
    connect(_precedentBtn, &QPushButton::clicked, this, &NouvelleReservationForm::_precedent);
    rangee->addWidget(_precedentBtn, 1);
    _suivantBtn = new BusyButton(0, u"Suivant"_s, QString(), barre);
    _suivantBtn->setObjectName(u"suivant"_s);
    _suivantBtn->setMinimumHeight(44);
    AppTheme::setButtonKind(_suivantBtn, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_suivantBtn, navy());
    connect(_suivantBtn, &QPushButton::clicked, this, &NouvelleReservationForm::_continuer);
    rangee->addWidget(_suivantBtn, 2);
    return barre;
}

bool NouvelleReservationForm::_ouvert() const
{
    return !_ferme && !(_sheet && _sheet->isDismissed());
}

void NouvelleReservationForm::_fermer()
{
    _ferme = true;
    if (_sheet)
        _sheet->dismiss();
    else
        close();
}

void NouvelleReservationForm::_rafraichir()
{
    _etapeLabel->setText(u"Étape %1 / 4"_s.arg(_etape));
    static_cast<StepIndicator *>(_indicateur)->setEtape(_etape);
    _pages->setCurrentIndex(_etape - 1);
    _precedentBtn->setVisible(_etape > 1);
    const QString libelle = _etape == 4 ? u"Confirmer la réservation"_s : u"Suivant"_s;
    _suivantBtn->setIdleText(libelle);
    _suivantBtn->setAccessibleName(libelle);
    if (_suivantBtn->isBusy() != _enCours)
        _suivantBtn->setBusy(_enCours);
    _suivantBtn->setEnabled(_peutContinuer());
    _rafraichirDates();
    _rafraichirChambres();
    _rafraichirClient();
    _rafraichirRecap();
}

// ---- Steps and gate ----

int NouvelleReservationForm::_nbNuits() const
{
    if (!_dateArrivee || !_dateDepart)
        return 0;
    return int(_dateArrivee->daysTo(*_dateDepart));
}

double NouvelleReservationForm::_montantEstime() const
{
    if (!_chambreChoisie || _nbNuits() < 1)
        return 0.0;
    return _chambreChoisie->tarifBase * _nbNuits();
}

bool NouvelleReservationForm::_peutContinuer() const
{
    switch (_etape) {
    case 1:
        return _dateArrivee && _dateDepart && _nbNuits() >= 1;
    case 2:
        return _chambreChoisie.has_value();
    case 3:
        return !_nomCtrl->text().trimmed().isEmpty();
    default:
        // A deposit that is not a number is refused rather than sent as 0.
        return !_enCours && _caution->isAcceptable();
    }
}

void NouvelleReservationForm::_continuer()
{
    if (!_peutContinuer())
        return;
    switch (_etape) {
    case 1:
        _etape = 2;
        _chargerChambresDisponibles();
        break;
    case 2:
        _etape = 3;
        _chargerClients();
        break;
    case 3:
        _etape = 4;
        break;
    default:
        _soumettre();
        return;
    }
    _rafraichir();
}

void NouvelleReservationForm::_precedent()
{
    if (_etape > 1)
        --_etape;
    _rafraichir();
}

// ---- Step 1: dates ----

QWidget *NouvelleReservationForm::_construireDates()
{
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->addWidget(titre(u"Sélectionnez les dates du séjour"_s, page));
    _carteArrivee = new DateCard(u"Date d'arrivée"_s, MaterialIcons::login, AppTheme::positive(), page);
    _carteArrivee->setObjectName(u"dateArrivee"_s);
    connect(_carteArrivee, &QAbstractButton::clicked, this, [this] { _selectionnerDate(true); });
    colonne->addWidget(_carteArrivee);
    _carteDepart = new DateCard(u"Date de départ"_s, MaterialIcons::logout, AppTheme::negative(), page);
    _carteDepart->setObjectName(u"dateDepart"_s);
    connect(_carteDepart, &QAbstractButton::clicked, this, [this] { _selectionnerDate(false); });
    colonne->addWidget(_carteDepart);
    _nuitsLabel = new QLabel(page);
    _nuitsLabel->setObjectName(u"nuits"_s);
    AppTheme::setTextStyle(_nuitsLabel, AppTheme::TextStyle::Strong);
    colonne->addWidget(_nuitsLabel);
    colonne->addStretch(1);
    return page;
}

void NouvelleReservationForm::_rafraichirDates()
{
    static_cast<DateCard *>(_carteArrivee)->setDate(_dateArrivee);
    static_cast<DateCard *>(_carteDepart)->setDate(_dateDepart);
    const int nuits = _nbNuits();
    _nuitsLabel->setVisible(nuits >= 1);
    _nuitsLabel->setText(QString::number(nuits) + u" nuit(s)"_s);
}

QCalendarWidget *NouvelleReservationForm::_selectionnerDate(bool arrivee)
{
    const QDate aujourdhui = Clock::now().date();
    QDate initiale = aujourdhui;
    if (arrivee && _dateArrivee)
        initiale = *_dateArrivee;
    else if (!arrivee)
        initiale = _dateDepart ? *_dateDepart : (_dateArrivee ? *_dateArrivee : aujourdhui).addDays(1);

    auto *dialog = new QDialog(this);
    dialog->setObjectName(u"calendrier"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(arrivee ? u"Date d'arrivée"_s : u"Date de départ"_s);
    auto *colonne = new QVBoxLayout(dialog);
    auto *calendrier = new QCalendarWidget(dialog);
    calendrier->setAccessibleName(dialog->windowTitle());
    calendrier->setLocale(francais());
    calendrier->setFirstDayOfWeek(Qt::Monday);
    calendrier->setGridVisible(false);
    calendrier->setDateRange(aujourdhui.addDays(-joursPasses), aujourdhui.addDays(joursFuturs));
    // An initial date beyond the bounds (a departure after the last allowed arrival) opens on the bound.
    calendrier->setSelectedDate(std::clamp(initiale, calendrier->minimumDate(), calendrier->maximumDate()));
    colonne->addWidget(calendrier);
    auto *annuler = new QPushButton(u"Annuler"_s, dialog);
    annuler->setAccessibleName(u"Annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    connect(annuler, &QPushButton::clicked, dialog, &QDialog::reject);
    colonne->addWidget(annuler, 0, Qt::AlignRight);
    connect(calendrier, &QCalendarWidget::clicked, dialog, [this, dialog, arrivee](QDate date) {
        dialog->accept();
        _dateChoisie(arrivee, date);
    });
    connect(calendrier, &QCalendarWidget::activated, dialog, [this, dialog, arrivee](QDate date) {
        dialog->accept();
        _dateChoisie(arrivee, date);
    });
    dialog->open();
    return calendrier;
}

void NouvelleReservationForm::_dateChoisie(bool arrivee, QDate date)
{
    if (arrivee) {
        _dateArrivee = date;
        if (_dateDepart && *_dateDepart <= date)
            _dateDepart = date.addDays(1);
    } else {
        _dateDepart = date;
    }
    // Other dates, other free rooms: the room and the list are for the old dates.
    _chambreChoisie.reset();
    _chambresDisponibles.reset();
    _chargementChambres = false;
    ++_demandeChambres;
    _rafraichir();
}

// ---- Step 2: rooms ----

QWidget *NouvelleReservationForm::_construireChambres()
{
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->addWidget(titre(u"Chambres disponibles"_s, page));
    _chambresCompte = new QLabel(page);
    _chambresCompte->setObjectName(u"chambresCompte"_s);
    AppTheme::setTextStyle(_chambresCompte, AppTheme::TextStyle::Caption);
    colonne->addWidget(_chambresCompte);
    _chambresAttente = new QLabel(u"Chargement…"_s, page);
    _chambresAttente->setObjectName(u"chambresAttente"_s);
    static_cast<QLabel *>(_chambresAttente)->setAlignment(Qt::AlignCenter);
    colonne->addWidget(_chambresAttente, 1);
    _chambresVide = new QLabel(u"Aucune chambre disponible pour ces dates"_s, page);
    _chambresVide->setObjectName(u"chambresVide"_s);
    _chambresVide->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(_chambresVide, AppTheme::TextStyle::EmptyState);
    colonne->addWidget(_chambresVide, 1);
    _chambresModel = new RecordTableModel<Chambre>({{u"Chambre"_s,
                                                     [](const Chambre &c) {
                                                         return u"Chambre %1, %2, %3"_s.arg(
                                                             c.numero, typeCourt(c.type),
                                                             Formatters::montant(c.tarifBase));
                                                     }}},
                                                   this);
    _chambresListe = new CardListView(page);
    _chambresListe->setObjectName(u"chambresListe"_s);
    _chambresListe->setAccessibleName(u"Chambres disponibles"_s);
    _chambresListe->setModel(_chambresModel);
    _chambresListe->viewport()->setAutoFillBackground(false);
    _chambresListe->setMinimumHeight(240);
    auto *delegue = new ChambreDelegate(*_chambresModel, *this, _chambresListe);
    _chambresListe->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &) {
        _choisirChambre(_chambresModel->record(index));
    });
    colonne->addWidget(_chambresListe, 1);
    return page;
}

void NouvelleReservationForm::_chargerChambresDisponibles()
{
    if (!_dateArrivee || !_dateDepart)
        return;
    const int demande = ++_demandeChambres;
    _chargementChambres = true;
    Async::when(this, _service2.getChambresDisponibles(*_dateArrivee, *_dateDepart),
                [this, demande](QList<Chambre> chambres) {
                    // A reply for dates since changed, or overtaken by a newer read, is not this list.
                    if (demande != _demandeChambres || !_ouvert())
                        return;
                    _chambresDisponibles = std::move(chambres);
                    _chargementChambres = false;
                    _rafraichir();
                });
}

void NouvelleReservationForm::_choisirChambre(const Chambre &chambre)
{
    _chambreChoisie = chambre;
    _rafraichir();
}

void NouvelleReservationForm::_rafraichirChambres()
{
    const bool attente = _chargementChambres || !_chambresDisponibles;
    const QList<Chambre> chambres = _chambresDisponibles.value_or(QList<Chambre>{});
    _chambresAttente->setVisible(attente);
    _chambresCompte->setVisible(!attente);
    _chambresCompte->setText(
        u"%1 chambre(s) disponible(s) pour %2 nuit(s)"_s.arg(chambres.size()).arg(_nbNuits()));
    _chambresVide->setVisible(!attente && chambres.isEmpty());
    _chambresListe->setVisible(!attente && !chambres.isEmpty());
    if (_chambresModel->records().size() != chambres.size() ||
        !std::equal(chambres.cbegin(), chambres.cend(), _chambresModel->records().cbegin(),
                    [](const Chambre &a, const Chambre &b) { return a.id == b.id; }))
        _chambresModel->setRecords(chambres);
    _chambresListe->viewport()->update();
}

// ---- Step 3: client ----

QWidget *NouvelleReservationForm::_construireClient()
{
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->addWidget(titre(u"Informations du client"_s, page));

    _rechercheCtrl = new QLineEdit(page);
    _rechercheCtrl->setObjectName(u"rechercheClient"_s);
    _rechercheCtrl->setPlaceholderText(u"Rechercher un client existant…"_s);
    _rechercheCtrl->setAccessibleName(u"Rechercher un client existant"_s);
    _rechercheCtrl->setClearButtonEnabled(true);
    _rechercheCtrl
        ->addAction(MaterialIcons::icon(MaterialIcons::search, AppTheme::current().mutedText),
                    QLineEdit::LeadingPosition)
        ->setText(u"Rechercher"_s);
    _rechercheCtrl->installEventFilter(this);
    connect(_rechercheCtrl, &QLineEdit::textEdited, this, &NouvelleReservationForm::_rechercher);
    // The clear button empties the field without an edit signal.
    connect(_rechercheCtrl, &QLineEdit::textChanged, this, [this](const QString &texte) {
        if (texte.isEmpty() && !_recherche.isEmpty())
            _rechercher(texte);
    });
    colonne->addWidget(_rechercheCtrl);

    _suggestionsModel = new RecordTableModel<Client>(
        {{u"Client"_s, [](const Client &c) { return c.nomComplet() + u", "_s + c.telephone; }}}, this);
    auto *suggestions = new CardListView(page);
    _suggestions = suggestions;
    _suggestions->setObjectName(u"suggestions"_s);
    _suggestions->setAccessibleName(u"Clients suggérés"_s);
    _suggestions->setModel(_suggestionsModel);
    _suggestions->setFixedHeight(6 * (36 + 2 * (CardDelegate::margin + CardDelegate::padding)) / 2);
    auto *delegue = new SuggestionDelegate(*_suggestionsModel, _suggestions);
    _suggestions->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &) {
        _selectionnerClient(_suggestionsModel->record(index));
    });
    colonne->addWidget(_suggestions);

    _clientChoisi = new QFrame(page);
    _clientChoisi->setObjectName(u"clientChoisi"_s);
    AppTheme::makeCard(static_cast<QFrame *>(_clientChoisi));
    auto *choisi = new QHBoxLayout(_clientChoisi);
    auto *icone = new QLabel(_clientChoisi);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::person, navy(), 22, devicePixelRatioF()));
    choisi->addWidget(icone);
    auto *textes = new QVBoxLayout;
    _clientChoisiNom = new QLabel(_clientChoisi);
    AppTheme::setTextStyle(_clientChoisiNom, AppTheme::TextStyle::CardTitle);
    textes->addWidget(_clientChoisiNom);
    auto *existant = new QLabel(u"Client existant"_s, _clientChoisi);
    AppTheme::setTextStyle(existant, AppTheme::TextStyle::Caption);
    textes->addWidget(existant);
    choisi->addLayout(textes, 1);
    auto *lacher = boutonRond(_clientChoisi, u"deselectionnerClient"_s, u"Retirer le client"_s,
                              MaterialIcons::close, AppTheme::current().mutedText, 32);
    connect(lacher, &QToolButton::clicked, this, &NouvelleReservationForm::_deselectionnerClient);
    choisi->addWidget(lacher);
    colonne->addWidget(_clientChoisi);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, page));

    const auto champ = [this, page](const QString &nom, const QString &label) {
        auto *field = new TextField(label, page);
        field->setObjectName(nom);
        connect(field->lineEdit(), &QLineEdit::textChanged, this, [this] { _rafraichir(); });
        return field;
    };
    _nomCtrl = champ(u"nom"_s, u"Nom *"_s);
    _prenomCtrl = champ(u"prenom"_s, u"Prénom"_s);
    _telCtrl = champ(u"telephone"_s, u"Téléphone"_s);
    _telCtrl->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _nationaliteCtrl = champ(u"nationalite"_s, u"Nationalité"_s);
    _pieceCtrl = champ(u"piece"_s, u"N° pièce d'identité"_s);
    _nomCtrl->lineEdit()->installEventFilter(this);
    _prenomCtrl->lineEdit()->installEventFilter(this);
    auto *noms = new QHBoxLayout;
    noms->addWidget(_nomCtrl);
    noms->addWidget(_prenomCtrl);
    colonne->addLayout(noms);
    colonne->addWidget(_telCtrl);
    auto *identite = new QHBoxLayout;
    identite->addWidget(_nationaliteCtrl);
    identite->addWidget(_pieceCtrl);
    colonne->addLayout(identite);

    auto *personnes = new QHBoxLayout;
    auto *personnesTitre = new QLabel(u"Nombre de personnes"_s, page);
    AppTheme::setTextStyle(personnesTitre, AppTheme::TextStyle::Strong);
    personnes->addWidget(personnesTitre, 1);
    _moins = boutonRond(page, u"moinsPersonnes"_s, u"Une personne de moins"_s, MaterialIcons::remove,
                        AppTheme::current().text, 32);
    connect(_moins, &QToolButton::clicked, this, [this] {
        _nbPersonnes = std::max(1, _nbPersonnes - 1);
        _rafraichir();
    });
    personnes->addWidget(_moins);
    _personnesLabel = new QLabel(page);
    _personnesLabel->setObjectName(u"nbPersonnes"_s);
    _personnesLabel->setMinimumWidth(28);
    _personnesLabel->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(_personnesLabel, AppTheme::TextStyle::Strong);
    personnes->addWidget(_personnesLabel);
    auto *plus = boutonRond(page, u"plusPersonnes"_s, u"Une personne de plus"_s, MaterialIcons::add,
                            AppTheme::current().text, 32);
    connect(plus, &QToolButton::clicked, this, [this] {
        ++_nbPersonnes;
        _rafraichir();
    });
    personnes->addWidget(plus);
    colonne->addLayout(personnes);

    auto *sourceTitre = new QLabel(u"Source de réservation"_s, page);
    AppTheme::setTextStyle(sourceTitre, AppTheme::TextStyle::Strong);
    colonne->addWidget(sourceTitre);
    QList<FilterChips::Chip> puces;
    for (const QString &s : sources())
        puces.append({s, s, navy()});
    _sourcesChips = new FilterChips(puces, page);
    _sourcesChips->setObjectName(u"sources"_s);
    connect(_sourcesChips, &FilterChips::chosen, this, [this](const QString &code) {
        _source = code;
        _rafraichir();
    });
    colonne->addWidget(_sourcesChips);

    auto *notesTitre = new QLabel(u"Notes / Demandes spéciales"_s, page);
    AppTheme::setTextStyle(notesTitre, AppTheme::TextStyle::Strong);
    colonne->addWidget(notesTitre);
    _notesCtrl = new QPlainTextEdit(page);
    _notesCtrl->setObjectName(u"notes"_s);
    _notesCtrl->setAccessibleName(u"Notes / Demandes spéciales"_s);
    _notesCtrl->setTabChangesFocus(true);
    _notesCtrl->setFixedHeight(QFontMetrics(_notesCtrl->font()).lineSpacing() * 3 + 16);
    colonne->addWidget(_notesCtrl);
    colonne->addStretch(1);
    return page;
}

void NouvelleReservationForm::_chargerClients()
{
    if (_clientsCharges)
        return;
    Async::when(this, _clientsService.getClients(), [this](QList<Client> clients) {
        if (!_ouvert())
            return;
        // A failed read leaves an empty list, not retried while the form is open.
        _clients = std::move(clients);
        _clientsCharges = true;
        _rafraichir();
    });
}

QList<Client> NouvelleReservationForm::_clientsFiltres() const
{
    return filtrerClients(_clients, _recherche);
}

void NouvelleReservationForm::_rechercher(const QString &texte)
{
    _recherche = texte;
    _montrerSuggestions(!texte.isEmpty());
}

void NouvelleReservationForm::_montrerSuggestions(bool ouvertes)
{
    _afficherSuggestions = ouvertes;
    _rafraichir();
}

void NouvelleReservationForm::_selectionnerClient(const Client &client)
{
    _clientId = client.id;
    _nomCtrl->setText(client.nom);
    _prenomCtrl->setText(client.prenom);
    _telCtrl->setText(client.telephone);
    _nationaliteCtrl->setText(client.nationalite);
    _pieceCtrl->setText(client.numeroPiece);
    _rechercheCtrl->setText(client.nomComplet());
    _recherche.clear();
    _montrerSuggestions(false);
}

void NouvelleReservationForm::_deselectionnerClient()
{
    _clientId.reset();
    for (TextField *f : {_nomCtrl, _prenomCtrl, _telCtrl, _nationaliteCtrl, _pieceCtrl})
        f->setText(QString());
    _recherche.clear();
    _rechercheCtrl->clear();
    _montrerSuggestions(false);
}

void NouvelleReservationForm::_rafraichirClient()
{
    const bool choisi = _clientId.has_value();
    _rechercheCtrl->setVisible(!choisi);
    _clientChoisi->setVisible(choisi);
    _clientChoisiNom->setText((_nomCtrl->text() + u' ' + _prenomCtrl->text()).trimmed());
    const bool ouvertes = !choisi && _afficherSuggestions && !_clients.isEmpty();
    if (ouvertes) {
        const QList<Client> filtres = _clientsFiltres();
        const auto &montres = _suggestionsModel->records();
        if (montres.size() != filtres.size() ||
            !std::equal(filtres.cbegin(), filtres.cend(), montres.cbegin(),
                        [](const Client &a, const Client &b) { return a.id == b.id; }))
            _suggestionsModel->setRecords(filtres);
    }
    _suggestions->setVisible(ouvertes);
    _personnesLabel->setText(QString::number(_nbPersonnes));
    _moins->setEnabled(_nbPersonnes > 1);
    _sourcesChips->setCurrent(_source);
}

bool NouvelleReservationForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _rechercheCtrl && event->type() == QEvent::MouseButtonPress && !_clients.isEmpty())
        _montrerSuggestions(true);
    if (event->type() == QEvent::FocusOut) {
        // Names are written the house way once the user leaves the field.
        if (watched == _nomCtrl->lineEdit() && !_nomCtrl->text().isEmpty())
            _nomCtrl->setText(Formatters::nomFamille(_nomCtrl->text()));
        else if (watched == _prenomCtrl->lineEdit() && !_prenomCtrl->text().isEmpty())
            _prenomCtrl->setText(Formatters::prenom(_prenomCtrl->text()));
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Step 4: recap and save ----

QWidget *NouvelleReservationForm::_construireRecap()
{
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->addWidget(titre(u"Récapitulatif"_s, page));
    for (QWidget **box : {&_recapSejour, &_recapChambre, &_recapClient}) {
        auto *cadre = new QFrame(page);
        AppTheme::makeCard(cadre);
        *box = cadre;
        colonne->addWidget(cadre);
    }
    _recapSejour->setObjectName(u"recapSejour"_s);
    _recapChambre->setObjectName(u"recapChambre"_s);
    _recapClient->setObjectName(u"recapClient"_s);

    auto *bande = new QWidget(page);
    bande->setObjectName(u"montantEstime"_s);
    AppTheme::setGround(bande, AppTheme::Ground::Band);
    auto *rangee = new QHBoxLayout(bande);
    rangee->setContentsMargins(14, 12, 14, 12);
    auto *icone = new QLabel(bande);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::payments, AppTheme::current().onNavigation, 22,
                                           devicePixelRatioF()));
    rangee->addWidget(icone);
    auto *libelle = new QLabel(u"Montant estimé"_s, bande);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::NavigationTitle);
    rangee->addWidget(libelle, 1);
    _montantLabel = new QLabel(bande);
    _montantLabel->setObjectName(u"montantEstimeValeur"_s);
    AppTheme::setTextStyle(_montantLabel, AppTheme::TextStyle::NavigationTitle);
    rangee->addWidget(_montantLabel);
    colonne->addWidget(bande);

    _caution = new CautionSection(page);
    connect(_caution, &CautionSection::changed, this, [this] { _rafraichir(); });
    colonne->addWidget(_caution);
    colonne->addStretch(1);
    return page;
}

void NouvelleReservationForm::_rafraichirRecap()
{
    if (_etape != 4)
        return;
    remplirSection(_recapSejour, u"Séjour"_s,
                   {{u"Arrivée"_s, _dateArrivee ? dateLongue(*_dateArrivee) : QString()},
                    {u"Départ"_s, _dateDepart ? dateLongue(*_dateDepart) : QString()},
                    {u"Durée"_s, QString::number(_nbNuits()) + u" nuit(s)"_s}});
    const Chambre chambre = _chambreChoisie.value_or(Chambre{});
    remplirSection(_recapChambre, u"Chambre"_s,
                   {{u"Numéro"_s, u"Chambre "_s + chambre.numero},
                    {u"Type"_s, typeCourt(chambre.type)},
                    {u"Tarif / nuit"_s, Formatters::montant(chambre.tarifBase)}});
    QList<Ligne> client{{u"Nom"_s, (_nomCtrl->text().toUpper() + u' ' + _prenomCtrl->text()).trimmed()}};
    if (!_telCtrl->text().isEmpty())
        client.append({u"Téléphone"_s, _telCtrl->text()});
    if (!_nationaliteCtrl->text().isEmpty())
        client.append({u"Nationalité"_s, _nationaliteCtrl->text()});
    client.append({u"Personnes"_s, QString::number(_nbPersonnes)});
    client.append({u"Source"_s, _source});
    if (_clientId)
        client.append({u"Fiche"_s, u"Client existant #"_s + QString::number(*_clientId), true});
    remplirSection(_recapClient, u"Client"_s, client);
    _montantLabel->setText(Formatters::montant(_montantEstime()));
}

JsonBody NouvelleReservationForm::_corps() const
{
    JsonBody corps;
    if (_clientId) {
        corps.add(u"client_id", *_clientId);
    } else {
        corps.add(u"client_nom", _nomCtrl->text().trimmed().toUpper())
            .add(u"client_prenom", _prenomCtrl->text().trimmed())
            .add(u"client_tel", _telCtrl->text().trimmed())
            .add(u"client_nationalite", _nationaliteCtrl->text().trimmed())
            .add(u"client_piece", _pieceCtrl->text().trimmed());
    }
    corps.add(u"hotel_id", _auth.hotelId())
        .add(u"chambre_id", _chambreChoisie ? _chambreChoisie->id : 0)
        .add(u"date_arrivee", _dateArrivee ? JsonBody::date(*_dateArrivee) : QString())
        .add(u"date_depart", _dateDepart ? JsonBody::date(*_dateDepart) : QString())
        .add(u"nb_personnes", _nbPersonnes)
        .add(u"source", _source)
        .add(u"montant_total", _montantEstime())
        .add(u"notes", _notesCtrl->toPlainText().trimmed());
    const CautionSection::Caution caution = _caution->caution();
    if (_caution->percue())
        corps.add(u"caution_montant", caution.montant);
    else
        corps.add(u"caution_montant", 0);
    corps.add(u"caution_mode", caution.mode);
    return corps;
}

void NouvelleReservationForm::_soumettre()
{
    _enCours = true;
    _rafraichir();
    const JsonBody corps = _corps();
    const auto silence = std::make_shared<Api::ReadWatch>();
    QCoro::Task<Api::Resultat> envoi = [&] {
        Api::WatchScope scope(silence);
        return _service2.creerReservation(corps);
    }();
    Async::when(this, std::move(envoi), [this, silence](Api::Resultat resultat) {
        if (!_ouvert())
            return;
        if (resultat.success) {
            _reussi(resultat.message.value_or(u"Réservation créée avec succès"_s));
            return;
        }
        // Without a reply the server may have recorded the booking all the same: look before letting
        // the user send it a second time.
        if (silence->failed) {
            _verifierApresSilence();
            return;
        }
        _enCours = false;
        _rafraichir();
        MessageBar::show(this, resultat.message.value_or(u"Erreur"_s), MessageBar::Failure);
    });
}

void NouvelleReservationForm::_verifierApresSilence()
{
    const auto lecture = std::make_shared<Api::ReadWatch>();
    QCoro::Task<QList<Reservation>> task = [&] {
        Api::WatchScope scope(lecture);
        return _service2.getReservations();
    }();
    Async::when(this, std::move(task), [this, lecture](QList<Reservation> reservations) {
        if (!_ouvert())
            return;
        if (std::any_of(reservations.cbegin(), reservations.cend(),
                        [this](const Reservation &r) { return _estLaReservation(r); })) {
            _reussi(u"Réservation enregistrée (confirmée après un délai du serveur)"_s);
            return;
        }
        _enCours = false;
        _rafraichir();
        MessageBar::show(this,
                         lecture->failed
                             ? u"Erreur serveur : vérifiez la liste des réservations avant de réessayer"_s
                             : u"Erreur serveur"_s,
                         MessageBar::Failure);
    });
}

bool NouvelleReservationForm::_estLaReservation(const Reservation &r) const
{
    if (!_chambreChoisie || !_dateArrivee || !_dateDepart)
        return false;
    if (r.chambreId != _chambreChoisie->id || r.dateArrivee.date() != *_dateArrivee ||
        r.dateDepart.date() != *_dateDepart || r.statut == u"annulee")
        return false;
    if (_clientId)
        return r.clientId == _clientId;
    return r.clientNom.trimmed().compare(_nomCtrl->text().trimmed(), Qt::CaseInsensitive) == 0;
}

void NouvelleReservationForm::_reussi(const QString &message)
{
    _enCours = false;
    // The message goes to the window under the sheet, which stays when the sheet goes.
    QWidget *fenetre = _sheet && _sheet->parentWidget() ? _sheet->parentWidget() : window();
    const auto onSaved = _onSaved;
    _fermer();
    if (onSaved)
        onSaved();
    MessageBar::show(fenetre, message, MessageBar::Success);
}
