// The hotel's register of guests: counts, a search, one card per client, the client's sheet and form.
#pragma once

#include "models/client.h"
#include "services/clients_service.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

class CardListView;
class QLabel;
class SearchField;
class RecordFilterProxy;
class TabPage;
template <typename Record> class RecordTableModel;

class ClientsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ClientsScreen(AuthService &auth, QWidget *parent = nullptr);
    ~ClientsScreen() override;

    const QList<Client> &clients() const;
    // The clients that pass the search, in the loaded order.
    QList<Client> filtres() const;

    // The colour of a client's avatar, tag and sheet, after the first letter of the family name.
    static QColor couleurClient(const Client &client);
    // "N client(s)", "N ce mois", "N fidèle(s)" over the whole list.
    static QStringList compteurs(const QList<Client> &clients, const QDateTime &maintenant);

    void charger(bool silent = false);
    void showDetail(const Client &client);
    void ouvrirFormulaire(const std::optional<Client> &client = std::nullopt);

private:
    QCoro::Task<bool> _enregistrer(Client client);
    void _afficher(QList<Client> clients);

    AuthService &_auth;
    ClientsService _service;
    RecordTableModel<Client> *_model;
    RecordFilterProxy *_filtre;
    TabPage *_page;
    CardListView *_liste;
    SearchField *_recherche;
    QList<QWidget *> _pastilles;
    QWidget *_invitation;
};
