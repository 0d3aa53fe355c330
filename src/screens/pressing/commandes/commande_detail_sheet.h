// The sheet of one laundry order: who, which service, when it was deposited, its articles and total, and
// the one step forward its status allows: start the work, mark it ready, deliver it (paid with a mode, or
// on the room folio it was billed to), bill it to a room folio, or print its deposit ticket again. The
// sheet shows the order as it was when opened; the screen carries out each action.
#pragma once

#include "models/chambre.h"
#include "models/config_hotel.h"
#include "models/pressing.h"
#include "services/session_runs.h"
#include "widgets/form_dialog.h"
#include "widgets/runs_bar.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class ChoixChambre;
class QPushButton;

class CommandeDetailSheet : public QWidget
{
    Q_OBJECT

public:
    using Chambres = std::function<QCoro::Task<QList<ChambreOccupee>>()>;
    // A settlement of the order (its delivery or its billing) that the session runs or keeps: the sheet
    // shows its line as the runs bar does and offers only what the bar offers, in place of every step,
    // delivery and billing.
    struct Reglement
    {
        QString texte;
        RunsBar::Action action = RunsBar::Action::Aucune;
    };

    CommandeDetailSheet(const CommandePressing &commande, Chambres chambres,
                        std::optional<ConfigHotel> config, std::optional<Reglement> reglement = {},
                        QWidget *parent = nullptr);

    // The action buttons on show, in order.
    QList<QPushButton *> boutons() const;
    QPushButton *bouton(const QString &objectName) const;

Q_SIGNALS:
    void changerStatut(const QString &statut, const std::optional<QString> &mode);
    void facturerChambre(const ChambreOccupee &chambre);
    void imprimerTicket();
    // "Vérifier" (Check) or "Réessayer le report" (Attempt) of the kept settlement.
    void reprendre(SessionRuns::Mode mode);

private:
    // "Livrer au client": at once with "chambre" for an order billed to a room, else after the choice
    // of a payment mode.
    void _livrerAvecMode();
    void _choisirChambre();
    QPushButton *_action(const QString &nom, const QString &texte, char16_t icone, const QColor &couleur,
                         bool plein);

    CommandePressing _commande;
    Chambres _chambres;
    std::optional<ConfigHotel> _config;
    QList<QPushButton *> _boutons;
};

// "Mode de règlement": the tax recap of the amount, then one button per payment mode.
class ModeReglementDialog : public QDialog
{
    Q_OBJECT

public:
    ModeReglementDialog(double montant, const std::optional<ConfigHotel> &config, QWidget *parent = nullptr);

Q_SIGNALS:
    void choisi(const QString &mode);
};

// "Facturer sur un folio": the occupied rooms, "Facturer" once one is chosen.
class ChoisirChambreDialog : public FormDialog
{
    Q_OBJECT

public:
    // chambres reads the occupied rooms, as the dialog opens and on "Réessayer" after a failed read.
    ChoisirChambreDialog(std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres,
                         QWidget *parent = nullptr);
    ChoixChambre *choix() const { return _choix; }

Q_SIGNALS:
    void choisie(const ChambreOccupee &chambre);

private:
    ChoixChambre *_choix;
};
