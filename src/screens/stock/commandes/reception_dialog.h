// The reception of a purchase order: for each line the quantity received, its unit price and, for an order
// placed with a supplier, the returnable packaging that came with it. Each line opens on what remains to
// be received, as exactly as the server holds it; a line received needs its price. The reception goes
// once, planned on the order as the dialog shows it, the dialog locked while it is out: a reply that never
// came is decided on the order read back, and while that stays unknown "Vérifier" looks for it again,
// sending nothing. An earlier reception of the order left unknown and found recorded meanwhile is said so,
// this one not sent; the order is read again, each line shows what it has received and opens anew on
// what remains, and the next press, planned on the order as read again, receives that.
#pragma once

#include "models/stock.h"
#include "services/stock_service.h"
#include "widgets/form_dialog.h"

#include <QDate>

#include <functional>

class DateField;
class ErrorBox;
class MoneyField;
class QLabel;
class QLineEdit;

class ReceptionDialog : public FormDialog
{
    Q_OBJECT

public:
    using Action = std::function<QCoro::Task<Api::WriteOutcome>(StockAppro montree, QDate date,
                                                                QList<LigneReceptionSaisie> lignes)>;
    using Relire = std::function<QCoro::Task<std::optional<StockAppro>>()>;

    // verifier checks the reception of these lines left unknown (StockService::verifierReception), sending
    // nothing; relire reads the order again (StockService::relireAppro).
    ReceptionDialog(const StockAppro &appro, Action recevoir, Action verifier, Relire relire,
                    QWidget *parent = nullptr);

    // The lines that would be sent: those with a quantity above 0, in the order's order.
    QList<LigneReceptionSaisie> lignesEnvoyees() const;
    // Quantity × unit price over every line.
    double total() const;
    QString erreur() const;

Q_SIGNALS:
    // The reception is recorded (or was found recorded); the dialog has closed.
    void enregistree();
    // An earlier reception of the order was found recorded (this one was not sent): the order has moved.
    // The dialog stays open.
    void anterieureEnregistree();

private:
    struct Ligne
    {
        int id;
        MoneyField *quantite;
        MoneyField *prix;
        QLineEdit *emballages; // none for an order without supplier
        QLabel *montant;
        QLabel *commande; // what was ordered, and received so far
    };

    QWidget *_creerLigne(const StockApproLigne &ligne, bool avecFournisseur);
    void _maj();
    bool _verifierPrix();
    void _confirmer();
    void _relue(const std::optional<StockAppro> &appro, const QString &message);
    static QString texteCommande(const StockApproLigne &ligne);

    // The order as the desk was shown it: what the next reception is planned on.
    StockAppro _montree;
    Action _recevoir;
    Action _verifier;
    Relire _relire;
    DateField *_date;
    QList<Ligne> _lignes;
    QLabel *_total;
    ErrorBox *_erreur;
};
