// Module 7: laundry orders, tariffs and history. The screen reads the orders, the price list and the
// hotel's configuration once, and carries out every change of an order for its tabs: a new order, a
// step of its status, delivery with its payment mode, billing to a room folio, and the deposit ticket.
// It patches its list with what the server accepted; it never reloads after an action. A bill goes to a
// room folio once ("pressing:" and the order's id), even when the user tries again after a lost reply.
#pragma once

#include "models/chambre.h"
#include "models/config_hotel.h"
#include "models/pressing.h"
#include "screens/pressing/commandes/commande_detail_sheet.h"
#include "screens/shell/module_screen.h"
#include "services/pressing_service.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>

#include <optional>

class BottomSheet;
class LoadedTabs;
class TabPage;

class PressingScreen : public ModuleScreen
{
    Q_OBJECT

public:
    PressingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
    ~PressingScreen() override;

    // A change of status of an order. A delivery ("livre") takes the payment, as a run of the session
    // that outlives this screen (PressingService::livrer): the order as the server holds it decides first,
    // and an order with a settlement kept (out, owed or unknown) is not delivered until it is settled.
    QCoro::Task<> changerStatut(qint64 id, QString statut, std::optional<QString> mode);
    // Posts the order's total to the room's folio, then marks the order billed, as a run of the session
    // that outlives this screen; an order already billed, or with a settlement kept, is not billed again.
    QCoro::Task<> facturerChambre(qint64 id, ChambreOccupee chambre);

    const QList<CommandePressing> &commandes() const { return _commandes; }
    const QList<TarifPressing> &tarifs() const { return _tarifs; }
    TabPage *page(int onglet) const;
    QWidget *vue(int onglet) const;

private:
    // Reads the orders, the price list and the configuration; a failed read shows "Réessayer".
    void _charger(bool silent = false);
    QCoro::Task<> _lire(bool silent);
    void _showNouvelleCommande();
    void _showDetail(qint64 id);
    // Records a new order once, or checks the one whose reply was lost (verifier); done, the order heads
    // the list and its deposit ticket opens.
    // montrees: the orders as the desk was shown them when it was sent, which the order is planned on.
    QCoro::Task<Api::Creation> _onNouvelleCommande(CommandePressing commande,
                                                   QList<CommandePressing> montrees, bool verifier);
    // Takes up the settlement kept for the order: a check (nothing sent) or the step owed.
    QCoro::Task<> _reprendre(qint64 id, SessionRuns::Mode mode);
    // Tells how a settlement ended (reglement: the run as it started) and patches the order.
    void _direReglement(const SessionRuns::Run &reglement, const Api::WriteOutcome &issue);
    void _suivreReglements();
    QWidget *_creerReglements();
    void _imprimerTicket(const CommandePressing &commande);
    int _nbActives() const;
    int _nbPretes() const;
    void _afficher();
    CommandePressing *_trouver(qint64 id);
    QCoro::Task<> _regler(SessionRuns::Run depart, QCoro::Task<Api::WriteOutcome> envoi);
    void _statutChange(qint64 id, const QString &statut);
    // An order with a settlement out or kept (the session's runs) takes no other until it is settled.
    bool _occupee(qint64 id) const;
    std::optional<CommandeDetailSheet::Reglement> _reglement(qint64 id) const;

    PressingService _service;
    QList<CommandePressing> _commandes;
    QList<TarifPressing> _tarifs;
    std::optional<ConfigHotel> _config;
    QSet<qint64> _enCours;    // orders whose settlement this screen awaits: it tells their outcome itself
    QSet<qint64> _reglements; // orders whose settlement the session ran or kept at the last look
    bool _charge = false;
    LoadedTabs *_onglets;
};
