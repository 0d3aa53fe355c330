// The order sheet: the working view of one order, over the restaurant screen. Its head; the lines still
// on the kitchen ticket ("Bon de commande"), added through the article picker, lowered, abandoned or sent
// to the kitchen; the lines sent, merged into the bill ("Addition"), whose drinks can be taken back; and,
// while the order is open, its cancellation, its transfer to a room and its payment. The sheet keeps no
// copy of the order: it reads it from the store and redraws when the store changes, and every change
// goes through the screen's order actions.
#pragma once

#include <QWidget>

struct Commande;
class BottomSheet;
class BusyButton;
class CardListView;
class CommandeEntete;
class ImpressionTicket;
class LignesModel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class RestaurantActions;
class RunsBar;

class CommandeDetail : public QWidget
{
    Q_OBJECT

public:
    CommandeDetail(RestaurantActions &actions, int commandeId, QWidget *parent = nullptr);

    // Opens the sheet of an order over host's window.
    static BottomSheet *ouvrir(QWidget *hote, RestaurantActions &actions, int commandeId);

    int commandeId() const { return _commandeId; }
    QSize sizeHint() const override;

Q_SIGNALS:
    // The order was handed over to be paid, transferred or cancelled: the sheet closes.
    void termine();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const Commande *_commande() const;
    // The session holds a run for the order: nothing else settles it meanwhile.
    bool _runGarde() const;
    QWidget *_creerBon();
    QWidget *_creerAddition();
    QWidget *_creerPied();
    void _actualiser();
    void _disposer();

    void _showArticlePicker();
    void _validerEtEnvoyer();
    void _abandonnerBon();
    void _editerClientNom();
    void _retour(const QModelIndex &index);
    void _showModeEncaissement();
    void _showTransfertChambre();
    void _confirmerAnnulation();
    void _ouvrirAddition();
    // Hands the order over to a closing action, then closes the sheet.
    void _remettre(std::function<void()> action);

    RestaurantActions &_actions;
    int _commandeId;
    bool _envoiEnCours = false;
    bool _ecranParti = false; // the screen that owns the orders is gone
    ImpressionTicket *_impression;

    CommandeEntete *_entete;
    QTabBar *_onglets;
    QWidget *_bon;
    QWidget *_separateur;
    QWidget *_addition;
    LignesModel *_lignesBon;
    LignesModel *_lignesAddition;
    QStackedWidget *_etatBon;
    QLabel *_videBon;
    QStackedWidget *_etatAddition;
    QPushButton *_ajouterArticles;
    QLabel *_sousTotal;
    BusyButton *_envoyer;
    QPushButton *_abandon;
    QLabel *_total;
    QPushButton *_imprimer;
    RunsBar *_runCommande;
    QWidget *_pied;
    QPushButton *_payer;
    QPushButton *_chambre;
};
