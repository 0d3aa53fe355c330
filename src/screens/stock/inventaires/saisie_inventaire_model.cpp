// The lines of an inventory as they are counted.
#include "screens/stock/inventaires/saisie_inventaire_model.h"

#include "base/formatters.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Every line starts in the Intacte state. Its text is the server's count, or empty when it was
// never counted.
SaisieInventaireModel::SaisieInventaireModel(const StockInventaire &inventaire, QObject *parent)
    : QAbstractTableModel(parent)
{
    _lignes.reserve(inventaire.lignes.size());
    for (const StockInventaireLigne &l : inventaire.lignes)
        // The count as the server holds it, every decimal kept: a line saved again sends what it holds.
        _lignes.append({l, l.qteComptee ? StockChamps::texteExact(*l.qteComptee) : QString(), Intacte});
}

std::optional<double> SaisieInventaireModel::quantite(int row) const
{
    // Surrounding spaces are ignored, so a text made only of spaces counts as empty.
    // MoneyField::parse decides whether the rest is readable.
    const QString texte = _lignes.at(row).texte.trimmed();
    if (texte.isEmpty())
        return std::nullopt;
    return MoneyField::parse(texte);
}

std::optional<double> SaisieInventaireModel::ecart(int row) const
{
    const auto q = quantite(row);
    if (!q)
        return std::nullopt;
    // Example: "10" typed against a system quantity of 12 gives -2. A line with nothing typed has
    // no gap.
    return *q - _lignes.at(row).ligne.qteSysteme;
}

int SaisieInventaireModel::nonEnregistrees() const
{
    // Every state but Intacte counts, including lines still being saved.
    return int(
        std::count_if(_lignes.cbegin(), _lignes.cend(), [](const Saisie &s) { return s.etat != Intacte; }));
}

void SaisieInventaireModel::setTexte(int row, const QString &texte)
{
    Saisie &s = _lignes[row];
    // The same text twice sends no signal. This is why the delegate's commit after keystrokes is
    // harmless.
    if (s.texte == texte)
        return;
    s.texte = texte;
    // Back to what the server holds (the same figure, or nothing where nothing was counted): nothing to save.
    const bool commeServeur =
        s.ligne.qteComptee ? quantite(row) == s.ligne.qteComptee : texte.trimmed().isEmpty();
    // While a save runs, the state stays Enregistrement. marquerEnregistree later compares the new
    // text with what was sent.
    if (s.etat != Enregistrement)
        s.etat = commeServeur ? Intacte : Modifiee;
    // Not the typed cell itself: its editor is open and keeps its cursor.
    changer(row, ColEtat, ColEcart);
}

// The whole row is refreshed, because the background and the state cell both depend on the state.
void SaisieInventaireModel::marquerEnregistrement(int row)
{
    _lignes[row].etat = Enregistrement;
    changer(row, ColProduit, ColEcart);
}

// Example: 5 was sent, and "6" was typed during the save. The server now holds 5, the text reads
// 6, and the line goes back to Modifiee.
void SaisieInventaireModel::marquerEnregistree(int row, double quantite)
{
    Saisie &s = _lignes[row];
    s.ligne.qteComptee = quantite;
    // Typed again while it was being saved: that newer figure is still to save.
    s.etat = this->quantite(row) == quantite ? Intacte : Modifiee;
    changer(row, ColProduit, ColEcart);
}

// The typed text is left as it is, so the user can save it again from the state cell.
void SaisieInventaireModel::marquerEchec(int row)
{
    _lignes[row].etat = Echec;
    changer(row, ColProduit, ColEcart);
}

void SaisieInventaireModel::changer(int row, int premiere, int derniere)
{
    // One signal covers a span of columns in a single row.
    Q_EMIT dataChanged(index(row, premiere), index(row, derniere));
}

int SaisieInventaireModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(_lignes.size());
}

int SaisieInventaireModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NbColonnes;
}

// The checks run in order: no gap, then below 0, then above 0. Exactly 0 falls through to green.
QColor SaisieInventaireModel::couleurEcart(std::optional<double> ecart)
{
    if (!ecart)
        return AppTheme::current().mutedText;
    if (*ecart < 0)
        return AppTheme::negative();
    return *ecart > 0 ? AppTheme::pending() : AppTheme::positive();
}

QString SaisieInventaireModel::texteEcart(std::optional<double> ecart)
{
    if (!ecart)
        return u"—"_s;
    // Only gaps of 0 or more get "+". A negative gap relies on Formatters::quantite for its minus
    // sign.
    return (*ecart >= 0 ? u"+"_s : QString()) + Formatters::quantite(*ecart);
}

QVariant SaisieInventaireModel::data(const QModelIndex &index, int role) const
{
    // An index outside the lines gives nothing, not a read out of range.
    if (!index.isValid() || index.row() >= _lignes.size())
        return {};
    const Saisie &s = _lignes.at(index.row());
    const int colonne = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (colonne) {
        case ColProduit:
            return s.ligne.produitNom;
        case ColSysteme:
            return Formatters::quantite(s.ligne.qteSysteme) + u' ' + s.ligne.produitUnite;
        case ColCompte:
            return s.texte;
        case ColEtat:
            // While saving, the state cell shows an ellipsis instead of its icon (see
            // DecorationRole).
            return s.etat == Enregistrement ? u"…"_s : QString();
        case ColEcart:
            return texteEcart(ecart(index.row()));
        }
        return {};
    case Qt::EditRole:
        return colonne == ColCompte ? QVariant(s.texte) : QVariant();
    case Qt::DecorationRole:
        if (colonne != ColEtat || s.etat == Enregistrement)
            return {};
        if (s.etat == Echec)
            return MaterialIcons::icon(MaterialIcons::errorOutline, AppTheme::negative());
        // The check is drawn green when the line waits to be saved. A line in the Intacte state
        // gets it in the border colour.
        return MaterialIcons::icon(MaterialIcons::check,
                                   s.etat == Modifiee ? AppTheme::positive() : AppTheme::current().border);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // Outside the state cell, a screen reader hears the displayed text, and there is no
        // tooltip.
        if (colonne != ColEtat)
            return role == Qt::AccessibleTextRole ? data(index, Qt::DisplayRole) : QVariant();
        switch (s.etat) {
        case Modifiee:
            return u"Enregistrer ce comptage"_s;
        case Enregistrement:
            return u"Enregistrement…"_s;
        case Echec:
            return u"Non enregistré : enregistrez à nouveau"_s;
        case Intacte:
            // A line in the Intacte state that was never counted has nothing to say.
            return s.ligne.qteComptee ? u"Enregistré"_s : QString();
        }
        return {};
    case Qt::ForegroundRole:
        return colonne == ColEcart ? QVariant(couleurEcart(ecart(index.row()))) : QVariant();
    case Qt::BackgroundRole:
        // A count the server holds reads green; one whose save failed, red.
        if (s.etat == Echec)
            return AppTheme::tint(AppTheme::negative(), 0.1);
        if (s.ligne.qteComptee && s.etat == Intacte)
            return AppTheme::tint(AppTheme::positive(), 0.1);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(colonne == ColProduit ? Qt::AlignLeft | Qt::AlignVCenter
                                   : colonne == ColEtat  ? Qt::AlignCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SaisieInventaireModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The state column has an empty title. A section outside the list yields an empty string
    // through value().
    static const QStringList titres{u"Produit"_s, u"Stock sys."_s, u"Qté comptée"_s, QString(), u"Écart"_s};
    return titres.value(section);
}

Qt::ItemFlags SaisieInventaireModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == ColCompte)
        f |= Qt::ItemIsEditable;
    return f;
}

bool SaisieInventaireModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // This path serves commits that go through the model rather than the delegate. It signals the
    // count cell itself, which setTexte leaves out, even when the text did not change.
    if (role != Qt::EditRole || index.column() != ColCompte)
        return false;
    setTexte(index.row(), value.toString());
    Q_EMIT dataChanged(index, index);
    return true;
}
