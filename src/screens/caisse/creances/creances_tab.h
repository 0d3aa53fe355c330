// The receivables of the cash desk: what guests and conference clients left on credit, what remains
// due, a filter by status, and the settlement of a receivable by a user who has the right to it.
#pragma once

#include "models/creance.h"
#include "services/api_client.h"
#include "services/creances_service.h"

#include <QWidget>

class AuthService;
class CardListView;
class FilterChips;
class KpiFigure;
class TabPage;
template <typename Record> class RecordTableModel;

class CreancesTab : public QWidget
{
    Q_OBJECT

public:
    explicit CreancesTab(AuthService &auth, QWidget *parent = nullptr);
    ~CreancesTab() override;

    // Whether the session may settle receivables (Droit::ReglerCreance).
    static bool peutRegler(const AuthService &auth);

    const QList<Creance> &creances() const;
    TabPage *page() const { return _page; }

private:
    void _charger(bool silent = false);
    void _afficherEntete(bool charge);
    void _ouvrirReglement(const Creance &creance);
    void _reglementTermine(const Api::WriteOutcome &issue);
    QWidget *_creerEntete();

    CreancesService _service;
    bool _peutRegler;
    QString _statut; // the status filter; empty for every receivable

    RecordTableModel<Creance> *_modele;
    TabPage *_page;
    CardListView *_liste;
    KpiFigure *_totalRestant;
    KpiFigure *_enAttente;
    FilterChips *_filtres;
};
