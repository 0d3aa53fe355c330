// A catalogue of the settings on one page (room types, rooms, tables, waiters, menu articles, staff,
// laundry articles, games): a centred column with the catalogue's counts in a row that scrolls sideways,
// a bar with the search field and the page's buttons, and the records as cards; when there are none to
// show, an icon with a title and a help line (the catalogue holds nothing) or one line saying the search
// found nothing. Derive a catalogue tab from it: give it the records' model and the delegate that paints
// a card; the search, the empty states and the guard against a second change of a record that is
// already being changed come with it. A catalogue whose read failed shows the failed state in place of
// the whole page (setEchec): no counts, no search, no button that adds or fills the catalogue, and
// "Réessayer" runs the loader of the tab page that holds it.
//
//     setModel(_model);            // searched through the model's search text, as typed
//     setDelegue(new TableDelegate(*_model, *this), [this](int row, const QString &bouton) { ... });
//     setVide(MaterialIcons::tableRestaurant, u"Aucune table configurée"_s, u"Ajoutez vos tables…"_s);
#pragma once

#include "widgets/carte_catalogue.h"
#include "widgets/compteurs.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class CardDelegate;
class CardListView;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class SearchField;
class StateView;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;

class PageCatalogue : public QWidget
{
    Q_OBJECT

public:
    // nom names the card list (its empty states are nom + "Vide"); the column is at most largeurMax wide.
    explicit PageCatalogue(const QString &nom, QWidget *parent = nullptr, int largeurMax = 600);

    QVBoxLayout *colonne() const { return _colonne; }
    Compteurs *compteurs() const { return _compteurs; }
    // The row of the counts, for buttons at its end (the counts take the room left).
    QHBoxLayout *rangeeCompteurs() const { return _rangeeCompteurs; }
    // The counts over the whole catalogue; the row shows once it is given.
    void setComptes(QList<Compteurs::Compte> comptes);
    QHBoxLayout *barre() const { return _barre; }
    SearchField *recherche() const { return _recherche; }
    void setIndicationRecherche(const QString &indication, const QString &nomAccessible);
    // A filled button of the accent's colour at the end of the bar (or of dans).
    QPushButton *ajouterBouton(char16_t glyph, const QString &texte, const QString &nom,
                               const QString &nomAccessible, const QColor &accent,
                               QBoxLayout *dans = nullptr);

    // The records: a proxy over model keeps those whose search text holds what is typed, lower-cased
    // and untrimmed. The empty states follow the model and the proxy by themselves.
    void setModel(RecordTableModelBase *model);
    RecordFilterProxy *proxy() const { return _proxy; }
    CardListView *vue() const { return _vue; }
    // The delegate that paints the cards; a press on a card's button calls action with the record's row
    // in the model and the button's id.
    void setDelegue(CardDelegate *delegue, std::function<void(int row, const QString &bouton)> action);
    // The same for cards whose buttons are "modifier" and "supprimer".
    void setDelegue(CardDelegate *delegue, std::function<void(int row)> modifier,
                    std::function<void(int row)> supprimer);

    // What an empty catalogue shows: an icon, a title, a help line (none when empty) and a widget under
    // them (a button that fills the catalogue), which the page takes.
    void setVide(char16_t glyph, const QString &titre, const QString &aide = {}, QWidget *extra = nullptr);
    // What a search that keeps nothing shows, from the search text ("Aucun résultat" unless set).
    void setAucunResultat(std::function<QString(const QString &recherche)> texte);
    // What is shown in place of the cards ("" while cards show): the title, then the help line.
    QString etatVide() const;

    // The read of the catalogue failed (erreur, what went wrong) or went well (nothing): a failed read
    // shows the failed state with "Réessayer" over the whole page, never an empty catalogue.
    void setEchec(const std::optional<QString> &erreur);
    bool enEchec() const { return _enEchec; }
    StateView *etatEchec() const { return _echec; }

    // Whether a change of the record id (a delete, a switch) is running: its card's buttons are inert.
    bool enCours(int id) const { return _enCours.contains(id); }
    // Runs change for the record id unless one runs already, then hands its result to then while the
    // page lives. The record's buttons stay inert meanwhile.
    void changer(int id, QCoro::Task<bool> change, std::function<void(bool)> then);
    // Asks titre / texte first ("Supprimer" in red, "Annuler"); on yes runs supprimer() as changer does.
    void supprimer(int id, const QString &titre, const QString &texte,
                   std::function<QCoro::Task<bool>()> supprimer, std::function<void(bool)> then);

    // Takes the record id out of model (a delete the server took); false when it is not there.
    template <typename Record> static bool retirer(RecordTableModel<Record> &model, int id)
    {
        const QList<Record> &records = model.records();
        for (int row = 0; row < records.size(); ++row)
            if (records.at(row).id == id) {
                model.removeRecord(row);
                return true;
            }
        return false;
    }

    // A then for a change whose only outcome worth telling is a refusal: message in red, which would
    // otherwise look like a click that did nothing.
    std::function<void(bool)> siRefus(const QString &message);

Q_SIGNALS:
    // The catalogue's read failed or was read again (enEchec() tells which).
    void echecChange();

private:
    void _actualiser();
    void _reessayer();
    QCoro::Task<bool> _garder(int id, QCoro::Task<bool> change);

    QStackedLayout *_etats;
    QWidget *_corps;
    StateView *_echec;
    bool _enEchec = false;
    QVBoxLayout *_colonne;
    QHBoxLayout *_rangeeCompteurs;
    QWidget *_defilement;
    Compteurs *_compteurs;
    QHBoxLayout *_barre;
    SearchField *_recherche;
    QStackedWidget *_pile;
    CardListView *_vue;
    StateView *_vide;
    QWidget *_sousVide; // the help line and the widget under the empty catalogue's title
    QLabel *_aide;
    QString _titreVide;
    std::function<QString(const QString &)> _aucunResultat;
    RecordTableModelBase *_model = nullptr;
    RecordFilterProxy *_proxy;
    QSet<int> _enCours;
};

// The delegate of a catalogue's cards: it reaches each card's record and gives the card its edit and
// delete buttons, inert while a change of that record runs. A catalogue paints its card in paintCard.
template <typename Record> class DelegueCatalogue : public CardDelegate
{
public:
    DelegueCatalogue(const RecordTableModel<Record> &model, const PageCatalogue &page)
        : _model(model)
        , _page(page)
    {}

    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override
    {
        return CarteCatalogue::boutons(rect, actif(index));
    }

protected:
    const Record &record(const QModelIndex &index) const { return _model.record(index); }
    // Whether the card's record can be changed now (no change of it runs).
    bool actif(const QModelIndex &index) const { return !_page.enCours(record(index).id); }

private:
    const RecordTableModel<Record> &_model;
    const PageCatalogue &_page;
};
