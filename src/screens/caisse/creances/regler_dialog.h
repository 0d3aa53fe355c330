// The settlement of a receivable, in full or in part: the amount, at most what is left, and the mode. It
// is recorded once (CreancesService::reglerCreanceUneFois): a settlement whose reply was lost is looked for
// on the receivable read back, and while that cannot be read the dialog stays open and offers to check
// again, never to settle again; the check looks for the settlement as it was sent, its amount and mode
// locked. An earlier settlement of the receivable left unknown and found recorded meanwhile is said so
// (its amount and mode), this one not sent; the receivable is read again and what is left shown before
// the next press sends this one.
#pragma once

#include "models/creance.h"
#include "services/write_once.h"
#include "widgets/form_dialog.h"

#include <functional>

class CreancesService;
class FilterChips;
class MoneyField;
class QLabel;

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
    // An earlier settlement of the receivable was found recorded (this one was not sent): its balance has
    // moved. The dialog stays open.
    void anterieurEnregistre();

private:
    QWidget *_creerRecapitulatif(const Creance &creance);
    void _restant(double restant);
    void _majEnvoyable();
    void _confirmer();
    void _issue(const Api::WriteOutcome &issue);
    void _relue(const std::optional<Creance> &creance, const Api::WriteOutcome &issue);

    // The receivable as the desk was shown it: what the next settlement is planned on.
    Creance _montree;
    CreancesService &_service;
    bool _aVerifier = false;
    // The settlement left unknown, as it was sent and on the receivable it was planned on: what "Vérifier"
    // looks for.
    struct Envoi
    {
        double montant;
        QString mode;
        Creance montree;
    };
    std::optional<Envoi> _envoi;
    MoneyField *_montant;
    FilterChips *_modes;
    QLabel *_restantLabel = nullptr;
};
