// The card of one receivable.
#include "screens/caisse/creances/creance_card_delegate.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Button size and gap are shared by cardHeight, paintCard and buttons, so the button always falls
// inside the height computed for the card.
constexpr int boutonLargeur = 110;
constexpr int boutonHauteur = 32;
constexpr int ecart = 8;

int hauteurLigne()
{
    // Every row step in both columns is this ListStrong height plus 2, whatever font the row is
    // drawn in.
    return QFontMetrics(AppTheme::font(AppTheme::TextStyle::ListStrong)).height() + 2;
}

int hauteurBadge()
{
    return QFontMetrics(AppTheme::font(AppTheme::TextStyle::SmallStrong)).height() + 6;
}
} // namespace

CreanceCardDelegate::CreanceCardDelegate(const RecordTableModel<Creance> &model, bool peutRegler,
                                         QObject *parent)
    : CardDelegate(parent)
    , _model(model)
    , _peutRegler(peutRegler)
{}

QColor CreanceCardDelegate::couleurStatut(const QString &statut)
{
    // Any status other than these three, including an empty one, takes the muted text colour.
    if (statut == u"en_attente")
        return AppTheme::negative();
    if (statut == u"partiel")
        return AppTheme::pending();
    if (statut == u"solde")
        return AppTheme::positive();
    return AppTheme::current().mutedText;
}

bool CreanceCardDelegate::_reglable(const Creance &creance) const
{
    // The settle button needs both the user's right and a receivable not yet "solde".
    return _peutRegler && creance.statut != u"solde";
}

QList<std::pair<QString, QColor>> CreanceCardDelegate::lignesMontants(const Creance &c)
{
    QList<std::pair<QString, QColor>> lignes{{Formatters::montant(c.montantTotal), AppTheme::current().text}};
    // A settled receivable shows one line, its total; an open one adds what is left, and what was
    // paid only when above 0, so an "en_attente" with nothing paid shows two lines and a "partiel"
    // shows three.
    if (c.statut != u"solde") {
        lignes.append({u"Restant : "_s + Formatters::montant(c.restant()), couleurStatut(c.statut)});
        if (c.montantRegle > 0)
            lignes.append({u"Réglé : "_s + Formatters::montant(c.montantRegle), AppTheme::positive()});
    }
    return lignes;
}

QStringList CreanceCardDelegate::lignesClient(const Creance &c)
{
    QStringList lignes{c.clientNom};
    if (!c.clientIdentite.isEmpty())
        lignes.append(c.clientIdentite);
    if (c.autorisePar)
        lignes.append(u"Autorisé par "_s + *c.autorisePar);
    return lignes;
}

int CreanceCardDelegate::cardHeight(const QModelIndex &index, int) const
{
    const Creance &c = _model.record(index);
    const int gauche = int(lignesClient(c).size()) * hauteurLigne();
    int droite = int(lignesMontants(c).size()) * hauteurLigne();
    if (_reglable(c))
        droite += ecart + boutonHauteur;
    // With 20 px rows and a 22 px badge, three client lines (60) against three amount lines plus
    // the button (60 + 8 + 32 = 100) give 22 + 8 + 100 = 130.
    return hauteurBadge() + ecart + std::max(gauche, droite);
}

void CreanceCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const Creance &c = _model.record(index);
    const AppTheme &theme = AppTheme::current();
    const QFont badge = AppTheme::font(AppTheme::TextStyle::SmallStrong);

    // Top line: the department and status badges, the date at the right.
    const QRect service = drawBadge(painter, rect.topLeft(), c.serviceLabel(), AppTheme::teal(), badge);
    // The status badge sits 8 px after the service badge, aligned on its top.
    const QRect statut = drawBadge(painter, service.topRight() + QPoint(ecart, 0), c.statutLabel(),
                                   couleurStatut(c.statut), badge);
    // The date takes whatever width is left right of the status badge, right-aligned.
    const QRect date(statut.right() + ecart, rect.top(), rect.right() - statut.right() - ecart,
                     hauteurBadge());
    drawText(painter, date, Formatters::dateJour(c.createdAt), AppTheme::font(AppTheme::TextStyle::Detail),
             theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);

    // The amounts take the right, as wide as their longest line; the client the rest.
    const int haut = rect.top() + hauteurBadge() + ecart;
    const auto montants = lignesMontants(c);
    // The amounts column is at least as wide as the button, widened to the longest line, then
    // capped at half the card: on a 300 px card, at most 150.
    int largeurMontants = boutonLargeur;
    for (const auto &[texte, couleur] : montants)
        largeurMontants =
            std::max(largeurMontants,
                     QFontMetrics(AppTheme::font(AppTheme::TextStyle::ListStrong)).horizontalAdvance(texte));
    largeurMontants = std::min(largeurMontants, rect.width() / 2);
    // The +1 makes the column end exactly on rect.right(), since QRect::right() is left + width -
    // 1.
    const int droite = rect.right() - largeurMontants + 1;
    int y = haut;
    for (int i = 0; i < montants.size(); ++i) {
        // The total is drawn in ListFigure and the remaining lines in DetailStrong.
        const QFont f = i == 0 ? AppTheme::font(AppTheme::TextStyle::ListFigure)
                               : AppTheme::font(AppTheme::TextStyle::DetailStrong);
        drawText(painter, QRect(droite, y, largeurMontants, hauteurLigne()), montants[i].first, f,
                 montants[i].second, Qt::AlignRight | Qt::AlignVCenter);
        y += hauteurLigne();
    }

    y = haut;
    const QStringList client = lignesClient(c);
    // The client column stops 8 px short of the amounts.
    const int largeurClient = droite - rect.left() - ecart;
    for (int i = 0; i < client.size(); ++i) {
        const QFont f = i == 0 ? AppTheme::font(AppTheme::TextStyle::ListFigure)
                               : AppTheme::font(AppTheme::TextStyle::Detail);
        drawText(painter, QRect(rect.left(), y, largeurClient, hauteurLigne()), client[i], f,
                 i == 0 ? theme.text : theme.mutedText);
        y += hauteurLigne();
    }
}

QList<CardDelegate::Button> CreanceCardDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    const Creance &c = _model.record(index);
    if (!_reglable(c))
        return {};
    // The same sum cardHeight adds for the right column: badge, gap, amount lines, gap, so the
    // button sits just under the amounts.
    const int y =
        rect.top() + hauteurBadge() + ecart + int(lignesMontants(c).size()) * hauteurLigne() + ecart;
    return {{u"regler"_s, u"Régler"_s, AppTheme::positive(),
             QRect(rect.right() - boutonLargeur + 1, y, boutonLargeur, boutonHauteur)}};
}

QColor CreanceCardDelegate::borderColor(const QModelIndex &index) const
{
    const Creance &c = _model.record(index);
    // Settled cards keep the theme's plain border; open ones take a 0.3 tint of their status
    // colour.
    if (c.statut == u"solde")
        return AppTheme::current().border;
    return AppTheme::tint(couleurStatut(c.statut), 0.3);
}
