// The hotel's rooms.
#include "screens/parametres/hebergement/chambres_tab.h"

#include "base/formatters.h"
#include "screens/parametres/hebergement/chambre_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/carte_catalogue.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Paints one card per room. It holds a reference to the tab's _types, so labels follow setDonnees
// without the delegate being rebuilt.
class ChambreDelegate : public DelegueCatalogue<ChambreParam>
{
public:
    ChambreDelegate(const RecordTableModel<ChambreParam> &model, const QList<TypeChambre> &types,
                    const PageCatalogue &page)
        : DelegueCatalogue(model, page)
        , _types(types)
    {}

    // Every card is 52 px tall, the same height as the number box drawn on its left.
    int cardHeight(const QModelIndex &, int) const override { return 52; }

    QColor borderColor(const QModelIndex &index) const override
    {
        // The border is the room type's colour at a 0.4 tint.
        return AppTheme::tint(AppTheme::roomTypeColor(record(index).type), 0.4);
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const ChambreParam &c = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor couleur = AppTheme::roomTypeColor(c.type);
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());
        const qreal dpr = p->device()->devicePixelRatioF();

        // The box is 52×52. The number fills its upper part (inset 6 px from the top and 24 from
        // the bottom), and "Ét. n" fills the lower part (28 px from the top).
        const QRect boite(r.left(), r.top(), 52, 52);
        CarteCatalogue::rectangle(p, boite, AppTheme::tint(couleur, 0.12), 8);
        drawText(p, boite.adjusted(2, 6, -2, -24), c.numero, gras, couleur, Qt::AlignCenter);
        drawText(p, boite.adjusted(2, 28, -2, -4), u"Ét. "_s + QString::number(c.etage), petit,
                 theme.mutedText, Qt::AlignCenter);

        const int x = boite.right() + 12;
        const QString type = ChambresTab::labelType(c.type, _types);
        // The type label may take at most half the width to the right of the box. The width it
        // returns places the status badge 8 px after it.
        const int w = CarteCatalogue::etiquettePleine(p, QPoint(x, r.top() + 2), type, couleur, gras,
                                                      (r.right() - x) / 2);
        // The status's label and colour both come from the entry StatutLibelle::de returns for
        // c.statut.
        const auto &statut = StatutLibelle::de(ChambreParam::statuts, c.statut);
        drawBadge(p, QPoint(x + w + 8, r.top() + 2), statut.label.toString(),
                  AppTheme::statusColor(statut.code), petit);

        // The second line sits 30 px lower: a people icon, capacity such as "2 pers." in 70 px,
        // then a payments icon at +92 and the "/nuit" tariff over the remaining width.
        const int y = r.top() + 30;
        p->drawPixmap(x, y + 2, MaterialIcons::pixmap(MaterialIcons::people, theme.mutedText, 14, dpr));
        const QString capacite = QString::number(c.capacite) + u" pers."_s;
        drawText(p, QRect(x + 18, y, 70, 18), capacite, petit, theme.mutedText);
        p->drawPixmap(x + 92, y + 2,
                      MaterialIcons::pixmap(MaterialIcons::payments, theme.mutedText, 14, dpr));
        drawText(p, QRect(x + 110, y, r.right() - x - 110, 18), Formatters::montant(c.tarifBase) + u"/nuit"_s,
                 petit, theme.mutedText);
    }

private:
    // A reference to the tab's own list, so the tab must outlive this delegate.
    const QList<TypeChambre> &_types;
};
} // namespace

// The model has a single "Chambre" column, and search matches on the room number only.
ChambresTab::ChambresTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeChambres"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<ChambreParam>(
          {{u"Chambre"_s, [](const ChambreParam &c) { return c.numero; }}}, this))
{
    setObjectName(u"chambresTab"_s);
    _model->setSearchText([](const ChambreParam &c) { return c.numero; });
    // The predicate reads _filtreType at each pass, so refilter must be called after it changes.
    proxy()->setPredicate(
        [this](int row) { return _filtreType == u"tous"_s || _model->record(row).type == _filtreType; });
    compteurs()->setObjectName(u"compteursChambres"_s);
    setIndicationRecherche(u"Rechercher par numéro…"_s, u"Rechercher une chambre par numéro"_s);

    _typesFiltre = new QComboBox(this);
    _typesFiltre->setObjectName(u"filtreType"_s);
    _typesFiltre->setAccessibleName(u"Filtrer par type"_s);
    // activated fires only on a user choice. The setCurrentIndex call in setDonnees does not reach
    // this lambda.
    connect(_typesFiltre, &QComboBox::activated, this, [this](int i) {
        _filtreType = _typesFiltre->itemData(i).toString();
        proxy()->refilter();
    });
    barre()->addWidget(_typesFiltre);
    _ajouter = ajouterBouton(MaterialIcons::bed, u"Ajouter"_s, u"ajouterChambre"_s, u"Ajouter une chambre"_s,
                             AppTheme::roomTypeColor(u"standard"));
    connect(_ajouter, &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });

    _avertissement = new NoticeBox(MaterialIcons::warningAmber, AppTheme::waiting(), this);
    _avertissement->setObjectName(u"avertissementTypes"_s);
    _avertissement->setText(
        u"Créez d'abord des types de chambre dans l'onglet \"Types\" avant d'ajouter des chambres."_s);
    _avertissement->setFullBorder(true);
    // The warning is inserted at position 2 of the page's column.
    colonne()->insertWidget(2, _avertissement);

    vue()->setAccessibleName(u"Chambres"_s);
    setModel(_model);
    // The delegate reads _types by reference. A row's open callback edits that room, and its
    // delete callback asks for confirmation.
    setDelegue(
        new ChambreDelegate(*_model, _types, *this),
        [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(0, u"Aucune chambre trouvée"_s);
    setAucunResultat([](const QString &) { return u"Aucune chambre trouvée"_s; });
    // Starting with no rooms and no types disables Ajouter and shows the warning until real data
    // arrives.
    setDonnees({}, {});
}

// A type found in the list gives its name first. Otherwise built-in codes are used, for example
// "vip" gives "VIP", and any other code gives "Standard".
QString ChambresTab::labelType(const QString &code, const QList<TypeChambre> &types)
{
    for (const TypeChambre &t : types)
        if (t.code == code)
            return t.nom;
    if (code == u"superieure"_s)
        return u"Supérieure"_s;
    if (code == u"vip"_s)
        return u"VIP"_s;
    if (code == u"suite"_s)
        return u"Suite"_s;
    return u"Standard"_s;
}

void ChambresTab::setDonnees(const QList<ChambreParam> &chambres, const QList<TypeChambre> &types)
{
    _types = types;
    _model->setRecords(chambres);

    // Total comes first, then one count per type that has at least one room, in list order, then
    // "Hors service" if any. For example, 5 rooms (3 of type A, 2 of type B, 1 out of service)
    // give Total 5, A 3, B 2, Hors service 1.
    QList<Compteurs::Compte> comptes{{u"Total"_s, chambres.size(), AppTheme::roomTypeColor(u"standard")}};
    for (const TypeChambre &t : types) {
        const auto n = std::count_if(chambres.cbegin(), chambres.cend(),
                                     [&](const ChambreParam &c) { return c.type == t.code; });
        if (n > 0)
            comptes.append({t.nom, n, AppTheme::roomTypeColor(t.code)});
    }
    const auto hs = std::count_if(chambres.cbegin(), chambres.cend(),
                                  [](const ChambreParam &c) { return c.statut == u"hors_service"_s; });
    if (hs > 0)
        comptes.append({u"Hors service"_s, hs, AppTheme::statusColor(u"hors_service")});
    setComptes(comptes);

    // A type filtered on that has left the list falls back to all types.
    _typesFiltre->clear();
    _typesFiltre->addItem(u"Tous types"_s, u"tous"_s);
    for (const TypeChambre &t : types)
        _typesFiltre->addItem(t.nom, t.code);
    // For example, if the filter was on a type that no longer exists, it becomes "tous" and the
    // combo shows "Tous types".
    if (_typesFiltre->findData(_filtreType) < 0)
        _filtreType = u"tous"_s;
    _typesFiltre->setCurrentIndex(_typesFiltre->findData(_filtreType));

    // Adding is offered only when a type exists, because the room dialog requires one.
    _ajouter->setEnabled(!types.isEmpty());
    _avertissement->setVisible(types.isEmpty());
    proxy()->refilter();
}

QList<ChambreParam> ChambresTab::filtrees() const
{
    // Returns the records that pass the proxy's filter and search, in the proxy's order.
    return visibleRecords(*_model, *proxy());
}

void ChambresTab::ouvrirFormulaire(const std::optional<ChambreParam> &chambre)
{
    // The dialog gets its own copy of the types, so a later setDonnees does not change an open
    // form. It deletes itself on close.
    auto *dialog = new ChambreDialog(chambre, _types, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool nouvelle = !chambre;
    // nouvelle is captured by value because chambre is a reference that may not outlive this call.
    // The message appears only when the dialog is accepted.
    connect(dialog, &QDialog::accepted, this, [this, nouvelle] {
        MessageBar::show(this, nouvelle ? u"Chambre créée avec succès"_s : u"Chambre modifiée avec succès"_s,
                         MessageBar::Success);
    });
    dialog->open();
}

void ChambresTab::confirmerSuppression(const ChambreParam &chambre)
{
    // supprimer receives the id, the title, the message, the delete call and the refusal text. The
    // lambda copies the id instead of holding the chambre reference.
    supprimer(
        chambre.id, u"Supprimer la chambre ?"_s,
        u"La chambre "_s + chambre.numero + u" sera définitivement supprimée."_s,
        [this, id = chambre.id] { return _operations.onDelete(id); }, siRefus(u"Échec de la suppression"_s));
}
