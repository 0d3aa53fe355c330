// What is in progress at the pool and in the game room.
#include "screens/loisirs/en_cours/en_cours_liste.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "models/loisirs.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// paintCard reserves this width at the right edge even for cards without a button.
constexpr int largeurBoutonEnCours = 110;
constexpr int hauteurBoutonEnCours = 32;
constexpr int tuileEnCours = 40;

QString heureEnCours(const QDateTime &moment)
{
    return moment.toString(u"HH:mm"_s);
}

// "45 min", "1h05": the whole minutes from debut to fin.
QString dureeEnCours(const QDateTime &debut, const QDateTime &fin)
{
    // Integer division truncates: 59 s gives 0 min, 125 s gives 2. An end before the start gives a
    // negative count.
    return dureeLoisirs(debut.secsTo(fin) / 60);
}

class EnCoursDelegate : public CardDelegate
{
public:
    EnCoursDelegate(const RecordTableModel<EnCours> &modele, QString action, QString id, QObject *parent)
        : CardDelegate(parent)
        , _modele(modele)
        , _action(std::move(action))
        , _id(std::move(id))
    {}

    int cardHeight(const QModelIndex &, int) const override
    {
        // Two text lines stacked, but never less than the 40 px tile. The index is ignored, so
        // every card is the same height.
        return std::max(tuileEnCours, lineHeight(AppTheme::font(AppTheme::TextStyle::ListStrong)) +
                                          lineHeight(AppTheme::font(AppTheme::TextStyle::Detail)));
    }

    QColor borderColor(const QModelIndex &index) const override
    {
        return AppTheme::tint(AppTheme::readable(_modele.record(index.row()).couleur), 0.35);
    }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const EnCours &e = _modele.record(index.row());
        const QColor couleur = AppTheme::readable(e.couleur);
        // The tile is centred vertically at the left, and the 24 px icon is centred in it by the
        // 12 px offset.
        const QRect tuile(r.left(), r.center().y() - tuileEnCours / 2, tuileEnCours, tuileEnCours);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(couleur, 0.15));
        p->drawRoundedRect(tuile, 8, 8);
        p->drawPixmap(tuile.center() - QPoint(12, 12),
                      MaterialIcons::pixmap(e.icone, couleur, 24, p->device()->devicePixelRatioF()));

        const QFont titre = AppTheme::font(AppTheme::TextStyle::ListStrong);
        const QFont detail = AppTheme::font(AppTheme::TextStyle::Detail);
        const QFont figure = AppTheme::font(AppTheme::TextStyle::ListFigure);
        const QString montant = Formatters::montant(e.montant);
        const int largeurMontant = QFontMetrics(figure).horizontalAdvance(montant) + 8;
        // The text ends before the button, a 12 px gap and the amount. E.g. r.right() 500, amount
        // 60 + 8 = 68: droite = 500 − 110 − 12 − 68 = 310.
        const int droite = r.right() - largeurBoutonEnCours - 12 - largeurMontant;
        const int gauche = tuile.right() + 12;
        const int h1 = lineHeight(titre);
        const int h2 = lineHeight(detail);
        // The two lines are centred as one block on the card's middle.
        const int haut = r.center().y() - (h1 + h2) / 2;
        drawText(p, QRect(gauche, haut, droite - gauche, h1), e.titre.isEmpty() ? u"—"_s : e.titre, titre,
                 theme.text);
        QRect ligne(gauche, haut + h1, droite - gauche, h2);
        if (!e.puce.isEmpty()) {
            const QRect puce =
                drawBadge(p, ligne.topLeft(), e.puce, couleur, AppTheme::font(AppTheme::TextStyle::Tiny));
            // The badge pushes the detail line right, 8 px past its edge.
            ligne.setLeft(puce.right() + 8);
        }
        // Why it cannot be ended now asks for the eye.
        drawText(p, ligne, e.detail(Clock::now()), detail,
                 e.etat.isEmpty() ? theme.mutedText : AppTheme::readable(AppTheme::pending()));
        // The amount fills the column between text and button, right-aligned and centred on the
        // card's full height.
        drawText(p, QRect(droite, r.top(), largeurMontant, r.height()), montant, figure, theme.text,
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    QList<Button> buttons(const QRect &r, const QModelIndex &index) const override
    {
        const EnCours &e = _modele.record(index.row());
        // A non-empty etat removes the button, matching the detail line that says why.
        if (!e.etat.isEmpty())
            return {};
        // right() − width + 1 puts the button's right edge on r.right().
        return {Button{_id, _action, AppTheme::readable(e.couleur),
                       QRect(r.right() - largeurBoutonEnCours + 1, r.center().y() - hauteurBoutonEnCours / 2,
                             largeurBoutonEnCours, hauteurBoutonEnCours)}};
    }

private:
    const RecordTableModel<EnCours> &_modele;
    QString _action;
    QString _id;
};
} // namespace

QString EnCours::detail(const QDateTime &maintenant) const
{
    if (!etat.isEmpty())
        return u"Depuis %1 · %2"_s.arg(heureEnCours(debut), etat);
    // The duration runs to now or to fin, whichever is earlier. For 14:00–16:00: at 15:25 it is 85
    // min; at 16:30 it stops at 120.
    const QString duree = dureeEnCours(debut, std::min(maintenant, fin.value_or(maintenant)));
    if (!fin)
        return u"Depuis %1 · %2"_s.arg(heureEnCours(debut), duree);
    const QString creneau = u"%1 – %2"_s.arg(heureEnCours(debut), heureEnCours(*fin));
    // At or past fin the card drops the duration: "14:00 – 16:00 · créneau terminé".
    if (maintenant >= *fin)
        return creneau + u" · créneau terminé"_s;
    return creneau + u" · "_s + duree;
}

EnCoursListe::EnCoursListe(const QString &titre, const QString &action, const QString &actionId,
                           const QString &vide, QWidget *parent)
    : QWidget(parent)
    , _modele(new RecordTableModel<EnCours>({{titre,
                                              [](const EnCours &e) {
                                                  // The detail is computed with the clock at the
                                                  // moment the text is asked for, not at load.
                                                  return u"%1, %2, %3, %4"_s.arg(
                                                      e.titre, e.puce, e.detail(Clock::now()),
                                                      Formatters::montant(e.montant));
                                              }}},
                                            this))
    , _vue(new CardListView(this))
    , _titre(new QLabel(this))
    , _vide(new QLabel(vide, this))
    , _texteTitre(titre)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::Strong);
    AppTheme::setTextStyle(_vide, AppTheme::TextStyle::Caption);
    _vide->setObjectName(u"aucunEnCours"_s);
    _vue->setAccessibleName(titre);
    _vue->setModel(_modele);
    // The delegate is parented to the view, which it outlives no longer than.
    auto *delegue = new EnCoursDelegate(*_modele, action, actionId, _vue);
    _vue->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index) { Q_EMIT this->action(_modele->record(index.row()).id); });
    colonne->addWidget(_titre);
    colonne->addWidget(_vide);
    colonne->addWidget(_vue, 1);
    // Starts empty: title "(0)", empty text shown, list hidden.
    setCartes({});
}

EnCoursListe::~EnCoursListe() = default;

void EnCoursListe::setCartes(QList<EnCours> cartes)
{
    // The count is that of the cards passed, e.g. "<titre> (3)".
    _titre->setText(u"%1 (%2)"_s.arg(_texteTitre).arg(cartes.size()));
    _vide->setVisible(cartes.isEmpty());
    _vue->setVisible(!cartes.isEmpty());
    // The rows are set before _ajusterHauteur, which reads the row count and row 0.
    _modele->setRecords(std::move(cartes));
    _ajusterHauteur();
}

int EnCoursListe::count() const
{
    return _modele->rowCount();
}

void EnCoursListe::setHauteurMax(int cartes)
{
    _hauteurMax = cartes;
    _ajusterHauteur();
}

void EnCoursListe::_ajusterHauteur()
{
    // With no limit or no row, any height fixed earlier stays as it was.
    if (_hauteurMax <= 0 || _modele->rowCount() == 0)
        return;
    // E.g. limit 3, 5 rows, row hint 56, frame 1: 3 × 56 + 2 + 2 = 172 px, and the other rows
    // scroll.
    const int rangees = std::min(_hauteurMax, _modele->rowCount());
    const int carte = _vue->sizeHintForRow(0);
    _vue->setFixedHeight(rangees * carte + 2 * _vue->frameWidth() + 2);
}
