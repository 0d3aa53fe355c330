// The settlement of a receivable, in full or in part: the amount, at most what is left, and the mode.
#pragma once

#include "models/creance.h"
#include "services/api_client.h"
#include "widgets/form_dialog.h"

#include <functional>

class FilterChips;
class MoneyField;

class ReglerDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records a settlement of an amount in a mode ("especes", "carte", "mobile_money", "virement").
    using Action = std::function<QCoro::Task<Api::Resultat>(double montant, QString mode)>;

    ReglerDialog(const Creance &creance, Action regler, QWidget *parent = nullptr);

    MoneyField *montant() const { return _montant; }
    QString mode() const;

Q_SIGNALS:
    // The settlement's outcome, once the dialog has closed: it closes whatever the server answered.
    void regle(const Api::Resultat &resultat);

private:
    QWidget *_creerRecapitulatif(const Creance &creance);
    void _confirmer();

    Action _regler;
    MoneyField *_montant;
    FilterChips *_modes;
};
