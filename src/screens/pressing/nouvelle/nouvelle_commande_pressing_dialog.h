// A laundry order taken at the counter: whose it is (the guest of an occupied room, or an outside client
// by name), the service, and the articles of the price list counted at that service's price. The order is
// recorded once: the dialog stays locked while it is out and closes once the server holds it; a refusal
// keeps it open with everything counted; a lost reply keeps it locked on "Vérifier", which looks for the
// order on the server and sends nothing.
#pragma once

#include "models/chambre.h"
#include "models/pressing.h"
#include "screens/loisirs/choix_chambre.h"
#include "widgets/form_dialog.h"

#include <QMap>

#include <functional>
#include <utility>

class ChoiceButton;
class FilterChips;
class QLabel;
class QVBoxLayout;
class TextField;

class NouvelleCommandePressingDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the order once (PressingService::creerCommandeUneFois), planned on the orders the desk was
    // shown as it was sent; the check looks for the order sent with these choices, sending nothing. The
    // dialog stays while either is out.
    using Enregistrer = std::function<QCoro::Task<Api::Creation>(CommandePressing, QList<CommandePressing>)>;

    // chambres reads the occupied rooms, as the dialog opens and on "Réessayer" after a failed read;
    // montrees gives the orders as the desk is shown them now.
    NouvelleCommandePressingDialog(const QList<TarifPressing> &tarifs, ChoixChambre::Chargeur chambres,
                                   std::function<QList<CommandePressing>()> montrees, Enregistrer enregistrer,
                                   Enregistrer verifier, QWidget *parent = nullptr);

    void setOrigine(const QString &origine);
    void setTypeService(const QString &code);
    // Counts one more (or one less) of the price list's entry at index.
    void plus(int index);
    void moins(int index);
    int quantite(int index) const;

    // What the articles counted come to, at the chosen service's prices.
    double total() const;
    int nbArticles() const;

private:
    bool _peutValider() const;
    // The order the choices make now (its id and deposit time are now's).
    CommandePressing _commande() const;
    // Entries are counted by category and name: two articles of one name in two categories are two.
    using Cle = std::pair<QString, QString>;
    static Cle cle(const TarifPressing &t) { return {t.categorie, t.nom}; }

    void _majArticles();
    void _maj();
    void _valider();

    QList<TarifPressing> _tarifs;
    std::function<QList<CommandePressing>()> _montrees;
    // The orders shown when the order left unknown was sent: what "Vérifier" looks for it on.
    QList<CommandePressing> _montreesEnvoi;
    Enregistrer _enregistrer;
    Enregistrer _verifier;
    QString _origine = QStringLiteral("interne");
    QString _typeService = QStringLiteral("pressing");
    QMap<Cle, int> _quantites;
    ChoiceButton *_interne;
    ChoiceButton *_externe;
    ChoixChambre *_chambre;
    QWidget *_blocChambre;
    QWidget *_confirmation; // the room chosen, confirmed under the list
    QLabel *_confirmationTexte;
    TextField *_nom;
    QWidget *_blocNom;
    FilterChips *_services;
    QWidget *_articles;
    QVBoxLayout *_lignes;
    QLabel *_nombre;
    QLabel *_totalLabel;
};
