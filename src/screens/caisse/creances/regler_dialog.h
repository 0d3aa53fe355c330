// The settlement of a receivable, in full or in part: the amount, at most what is left, and the mode. It
// is recorded once (CreancesService::reglerCreanceUneFois): a settlement whose reply was lost is looked for
// on the receivable read back, and while that cannot be read the dialog stays open and offers to check
// again, never to settle again.
#pragma once

#include "models/creance.h"
#include "services/write_once.h"
#include "widgets/form_dialog.h"

#include <functional>

class CreancesService;
class FilterChips;
class MoneyField;

class ReglerDialog : public FormDialog
{
    Q_OBJECT

public:
    ReglerDialog(const Creance &creance, CreancesService &service, QWidget *parent = nullptr);

    MoneyField *montant() const { return _montant; }
    QString mode() const;
    bool aVerifier() const { return _aVerifier; }
    // The exact remainder written as the field takes it: whole francs as they are, cents when there are.
    static QString texteMontant(double montant);

Q_SIGNALS:
    // The settlement's outcome, once the dialog has closed: done, or refused (or evidently not recorded)
    // with why. A settlement whose outcome stays unknown keeps the dialog open.
    void regle(const Api::WriteOutcome &issue);

private:
    QWidget *_creerRecapitulatif(const Creance &creance);
    void _confirmer();
    void _issue(const Api::WriteOutcome &issue);

    int _creanceId;
    CreancesService &_service;
    bool _aVerifier = false;
    MoneyField *_montant;
    FilterChips *_modes;
};
