// The closing of a department's open cash period: the cashier types what the till holds for each mode
// taken at the counter, sees the gap against the system's figure, and records the closing. The period is
// read again when the dialog opens (the tab's may be hours old), and the closing is recorded once
// (CaisseService::fermerCaisseArretUneFois): a closing whose reply was lost is looked for in the history,
// and when that cannot be read either the dialog offers to check again, never to close again; the check
// looks for the closing this dialog sent (its counts and the period it closed), with the fields locked as
// they were sent. The period is read once more before a closing is sent: one with no transaction (another
// desk has just closed it) says "Aucune opération depuis la dernière clôture" and sends nothing. An earlier
// closing of this till left unknown and found recorded meanwhile is said so, this one not sent, and the
// period is shown as it stands now: the next press closes that one.
#pragma once

#include "models/caisse.h"
#include "services/caisse_service.h"
#include "services/write_once.h"
#include "widgets/form_dialog.h"

#include <QHash>

class MoneyField;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class StateView;

class FaireArretDialog : public FormDialog
{
    Q_OBJECT

public:
    FaireArretDialog(QColor couleur, CaisseService &caisse, QString service, QWidget *parent = nullptr);

    // "+1 000 FCFA" for a gap of 0 or more, "-1 000 FCFA" below.
    static QString texteEcart(double ecart);

    MoneyField *champ(const QString &mode) const { return _champs.value(mode); }
    QLabel *ecart(const QString &mode) const { return _ecarts.value(mode); }
    bool periodeLue() const { return _periode.has_value(); }
    // A closing's outcome is unknown: the submit action checks the history instead of closing again.
    bool aVerifier() const { return _aVerifier; }

Q_SIGNALS:
    // The server recorded the closing; the dialog has closed.
    void arretEnregistre();
    // An earlier closing of this till, left unknown, was found recorded (this one was not sent): the
    // period and the history have moved.
    void arretAnterieurEnregistre();

private:
    // The counted amount of a mode ("especes", "mobile_money", "carte"), or nothing when its text is
    // not an amount.
    std::optional<double> _cpt(const QString &mode) const;
    double _sys(const QString &mode) const;
    QWidget *_construireFormulaire();
    void _charger();
    void _afficher();
    void _majEcarts();
    void _confirmer();
    void _tentative(CaisseService::TentativeArret tentative);
    // A closing of this till has an outcome still unknown (this dialog's, or one closed since).
    bool _closingEnSuspens() const;
    void _majAction();

    // A closing as it was sent: what "Vérifier" looks for.
    struct Envoi
    {
        CaisseArretData periode;
        double especes;
        double mobile;
        double carte;
        QString notes;
    };

    std::optional<CaisseArretData> _periode;
    std::optional<Envoi> _envoi; // the closing left unknown
    bool _aVerifier = false;
    QColor _couleur;
    CaisseService &_caisse;
    QString _service;
    QHash<QString, MoneyField *> _champs;
    QHash<QString, QLabel *> _ecarts;
    QHash<QString, QLabel *> _systeme;
    QStackedWidget *_pile;
    StateView *_etats;
    QLabel *_resume = nullptr;
    QPlainTextEdit *_notes = nullptr;
};
