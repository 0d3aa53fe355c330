// The hotel's suppliers: a list searched by name or telephone, with the count of suppliers and of those
// owed money, and beside it (or, when narrow, in its place) the chosen supplier in full with its account
// and packaging. It keeps only the search and which supplier is chosen: after each read it shows the
// chosen supplier's fresh record. Every change goes through the operations the stock screen gives it.
#pragma once

#include "models/stock.h"
#include "screens/stock/fournisseurs/fournisseur_form_dialog.h"
#include "services/stock_service.h"

#include <QWidget>

#include <functional>
#include <optional>

class AuthService;
class CardListView;
class FournisseurDetailPanel;
class QLabel;
class QLineEdit;
class QStackedWidget;
class RecordFilterProxy;
template <typename Record> class RecordTableModel;

class FournisseursTab : public QWidget
{
    Q_OBJECT

public:
    struct Operations
    {
        // Creates (no id; once) or changes a supplier: done with its id, or why not.
        std::function<QCoro::Task<Api::Creation>(std::optional<int> id, FournisseurSaisie saisie)>
            enregistrer;
        // Checks the creation of a supplier left unknown, sending nothing.
        std::function<QCoro::Task<Api::Creation>(FournisseurSaisie saisie)> verifierCreation;
        // Records an entry ("paiement" or "debit") of the supplier's account, once, planned on the account
        // as shown.
        using Ecriture = std::function<QCoro::Task<Api::WriteOutcome>(
            Fournisseur montre, QString type, double montant, QString motif, QList<EmballageRetour> retours)>;
        Ecriture crediter;
        // Checks the entry of these figures left unknown, sending nothing.
        Ecriture verifierCredit;
        // Reads the supplier's account again.
        std::function<QCoro::Task<std::optional<Fournisseur>>(int id)> relireCompte;
        std::function<QCoro::Task<bool>(int id)> supprimer;
        // The screen's silent read of the whole stock.
        std::function<void()> recharger;
    };

    // The operations over the stock service, a supplier's save and deletion saying their success in the
    // message bar of ecran's window (its dialog says a failure; the tab says an account's entry once its
    // dialog has closed); recharger is the screen's silent read.
    static Operations operations(QWidget *ecran, AuthService &auth, std::function<void()> recharger);

    // At this width and above the list and the chosen supplier stand side by side.
    static constexpr int largeurCote = 500;

    explicit FournisseursTab(Operations operations, QWidget *parent = nullptr);
    ~FournisseursTab() override;

    // The search and the chosen supplier stay; the panel shows the chosen supplier's new record.
    void setFournisseurs(QList<Fournisseur> fournisseurs);
    const QList<Fournisseur> &fournisseurs() const;
    QList<Fournisseur> fournisseursAffiches() const;
    // The chosen supplier, looked up by id in the current list; nothing when none is chosen or it is gone.
    std::optional<Fournisseur> choisi() const;
    void choisir(std::optional<int> id);
    // The search cleared and no supplier chosen (a return to the tab).
    void reinitialiser();

    FournisseurDetailPanel *panneau() const { return _panneau; }
    void ouvrirFormulaire(const std::optional<Fournisseur> &fournisseur);
    void ouvrirEcriture(const QString &type);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_creerListe();
    QWidget *_creerEntete();
    void _confirmerSuppression();
    void _majCompteurs();
    void _majPanneau();
    void _majDisposition();

    Operations _operations;
    std::optional<int> _idChoisi;

    RecordTableModel<Fournisseur> *_modele;
    RecordFilterProxy *_filtre;
    QLineEdit *_recherche;
    QLabel *_nombre;
    QLabel *_enCredit;
    QStackedWidget *_pileListe;
    CardListView *_liste;
    QWidget *_panneauListe;
    QWidget *_entete; // the narrow layout's header: back and name
    QLabel *_nomEntete;
    QStackedWidget *_pileDetail; // placeholder or panel
    FournisseurDetailPanel *_panneau = nullptr;
    QWidget *_separateur;
    QWidget *_zoneDetail;
};
