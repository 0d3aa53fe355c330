// The room types with their night tariffs.
#include "screens/parametres/hebergement/types_chambres_tab.h"

#include "base/formatters.h"
#include "screens/parametres/hebergement/type_chambre_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/carte_catalogue.h"
#include "widgets/material_icons.h"
#include "widgets/search_field.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// One tariff as a card draws it: its caption, the formatted amount, its colour and where it
// starts.
struct Tarif
{
    QString label; // followed by " : "
    QString montant;
    QColor couleur;
    QPoint position; // top left of its dot and texts
};

// The three tariffs of a type, placed one after the other from left and wrapping before right.
QList<Tarif> placerTarifs(const TypeChambre &t, const QFont &police, int left, int right, int top)
{
    // The order is fixed as Base, Week-end, Haute saison, and each colour is keyed by the tariff's
    // kind.
    QList<Tarif> tarifs{
        {u"Base : "_s, Formatters::montant(t.tarifBase), AppTheme::nightTariffColor(u"base"), {}},
        {u"Week-end : "_s, Formatters::montant(t.tarifWeekend), AppTheme::nightTariffColor(u"weekend"), {}},
        {u"Haute saison : "_s,
         Formatters::montant(t.tarifHauteSaison),
         AppTheme::nightTariffColor(u"haute_saison"),
         {}},
    };
    const QFontMetrics fm(police);
    QPoint position(left, top);
    for (Tarif &tarif : tarifs) {
        // The width is 10 for the dot and its gap (the dot is 6 wide and the text starts at +10),
        // then the caption and amount, then 4 px of margin.
        const int largeur = 10 + fm.horizontalAdvance(tarif.label + tarif.montant) + 4;
        // The first item of a line never wraps. With left 72, right 300 and widths 100, 110 and
        // 120, the items start at 72 and 186. The third would start at 310 and pass the right
        // edge, so it goes to (72, top + 18).
        if (position.x() > left && position.x() + largeur > right)
            position = QPoint(left, position.y() + 18);
        tarif.position = position;
        // 14 px separate one tariff from the next on a line.
        position.rx() += largeur + 14;
    }
    return tarifs;
}

constexpr int gaucheTarifs = 72; // right of the code's box

class TypeDelegate : public DelegueCatalogue<TypeChambre>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // The height is measured with the same placerTarifs call as painting, using the application
    // font and starting 28 px down.
    int cardHeight(const QModelIndex &index, int width) const override
    {
        const TypeChambre &t = record(index);
        const QRect contenu = CarteCatalogue::contenu(QRect(0, 0, width, 0));
        const QList<Tarif> tarifs = placerTarifs(t, CarteCatalogue::polices(QGuiApplication::font()).petit,
                                                 gaucheTarifs, contenu.right(), 28);
        // placerTarifs always returns three entries, so last() exists. The bottom is the last
        // tariff line plus 18, plus 20 more for a description.
        const int bas = tarifs.last().position.y() + 18 + (t.description.isEmpty() ? 0 : 20);
        // The card is never shorter than 56 px, the height of the code box.
        return std::max(56, bas + 4);
    }

    QColor borderColor(const QModelIndex &index) const override
    {
        // The border is the type's colour tinted at 0.4, so each type's cards are told apart by
        // colour.
        return AppTheme::tint(AppTheme::roomTypeColor(record(index).code), 0.4);
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const TypeChambre &t = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor couleur = AppTheme::roomTypeColor(t.code);
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        // A 60 by 56 box holds the first three letters of the code in capitals ("standard" shows
        // "STA") above the capacity with its icon.
        const QRect boite(r.left(), r.top(), 60, 56);
        CarteCatalogue::rectangle(p, boite, AppTheme::tint(couleur, 0.12), 8);
        drawText(p, boite.adjusted(0, 4, 0, -28), t.code.left(3).toUpper(), gras, couleur, Qt::AlignCenter);
        p->drawPixmap(
            boite.left() + 12, boite.bottom() - 22,
            MaterialIcons::pixmap(MaterialIcons::people, couleur, 14, p->device()->devicePixelRatioF()));
        drawText(p, QRect(boite.left() + 28, boite.bottom() - 24, 30, 18), QString::number(t.capacite), petit,
                 couleur);

        const int x = boite.right() + 12;
        // The name label spans from x to the right edge of the content.
        CarteCatalogue::etiquettePleine(p, QPoint(x, r.top()), t.nom, couleur, gras, r.right() - x);

        const QList<Tarif> tarifs = placerTarifs(t, petit, x, r.right(), r.top() + 28);
        const QFontMetrics fm(petit);
        for (const Tarif &tarif : tarifs) {
            const QPoint o = tarif.position;
            CarteCatalogue::rectangle(p, QRect(o.x(), o.y() + 6, 6, 6), tarif.couleur, 3);
            // The caption is drawn in muted colour, and the amount follows it 2 px later in the
            // tariff's colour.
            const int wl = fm.horizontalAdvance(tarif.label) + 2;
            drawText(p, QRect(o.x() + 10, o.y(), wl, 18), tarif.label, petit, theme.mutedText);
            drawText(p, QRect(o.x() + 10 + wl, o.y(), fm.horizontalAdvance(tarif.montant) + 2, 18),
                     tarif.montant, petit, tarif.couleur);
        }
        if (!t.description.isEmpty()) {
            QFont italique = petit;
            italique.setItalic(true);
            // The description sits on one line, 20 px below the top of the last tariff line, in
            // line with the tariffs.
            drawText(p, QRect(x, tarifs.last().position.y() + 20, r.right() - x, 18), t.description, italique,
                     theme.mutedText);
        }
    }
};
} // namespace

TypesChambresTab::TypesChambresTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeTypes"_s, parent)
    , _operations(std::move(operations))
    , _model(
          new RecordTableModel<TypeChambre>({{u"Type"_s, [](const TypeChambre &t) { return t.nom; }}}, this))
    , _compte(new QLabel(this))
{
    setObjectName(u"typesChambresTab"_s);
    // A hotel has a handful of types: a count stands where other catalogues search.
    recherche()->hide();
    _compte->setObjectName(u"compteTypes"_s);
    AppTheme::setTextStyle(_compte, AppTheme::TextStyle::Strong);
    // The count goes first with stretch 1, which pushes the buttons to the right end of the bar.
    barre()->insertWidget(0, _compte, 1);
    _defaut = new QPushButton(MaterialIcons::icon(MaterialIcons::star, AppTheme::editAction()),
                              u"Types par défaut"_s, this);
    _defaut->setObjectName(u"typesParDefaut"_s);
    _defaut->setAccessibleName(u"Types par défaut"_s);
    AppTheme::setButtonKind(_defaut, AppTheme::ButtonKind::Outlined);
    AppTheme::setAccent(_defaut, AppTheme::editAction());
    // Adding the default types goes through its own operation and reports the outcome in a message
    // bar.
    connect(_defaut, &QPushButton::clicked, this, &TypesChambresTab::_initDefaut);
    barre()->addWidget(_defaut);
    connect(ajouterBouton(MaterialIcons::bed, u"Nouveau type"_s, u"nouveauType"_s, u"Nouveau type"_s,
                          AppTheme::roomTypeColor(u"standard")),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });

    vue()->setAccessibleName(u"Types de chambre"_s);
    setModel(_model);
    setDelegue(
        new TypeDelegate(*_model, *this), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(MaterialIcons::category, u"Aucun type de chambre"_s,
            u"Créez les types pour pouvoir ajouter des chambres"_s);
    // An empty list at first shows "0 type de chambre" until data arrives.
    setTypes({});
}

QString TypesChambresTab::compte(qsizetype n)
{
    // The singular form covers 0 and 1 and the plural starts at 2: 1 gives "1 type de chambre" and
    // 3 gives "3 types de chambre".
    return QString::number(n) + (n >= 2 ? u" types de chambre"_s : u" type de chambre"_s);
}

void TypesChambresTab::setTypes(const QList<TypeChambre> &types)
{
    _model->setRecords(types);
    // The count is that of the whole list given, since this tab hides the search.
    _compte->setText(compte(types.size()));
}

void TypesChambresTab::ouvrirFormulaire(const std::optional<TypeChambre> &type)
{
    // The dialog deletes itself on close. The list only changes when setTypes is called again.
    auto *dialog = new TypeChambreDialog(type, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void TypesChambresTab::confirmerSuppression(const TypeChambre &type)
{
    // The id is captured by value for the delete callback. The text about rooms is only a message,
    // and nothing here checks it.
    supprimer(
        type.id, u"Supprimer ce type ?"_s,
        u"Le type \""_s + type.nom +
            u"\" sera supprimé. Les chambres qui l'utilisent ne seront pas affectées."_s,
        [this, id = type.id] { return _operations.onDelete(id); }, siRefus(u"Échec de la suppression"_s));
}

void TypesChambresTab::_initDefaut()
{
    // When the task finishes, its result is shown as either a success or an error message on this
    // tab.
    Async::when(this, _operations.onInitDefaut(), [this](bool fait) {
        MessageBar::showOutcome(this, fait, u"Types par défaut ajoutés"_s,
                                u"Erreur lors de l'initialisation"_s);
    });
}
