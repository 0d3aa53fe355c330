// The "Client" part of the walk-in check-in: a known client found by name or telephone (the register's
// one client picker), or a new client's identity typed in.
#pragma once

#include "models/client.h"
#include "models/sejour.h"

#include <QList>
#include <QWidget>

#include <optional>

class ChoixClient;
class JsonBody;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TextField;

class WalkInClient : public QWidget
{
    Q_OBJECT

public:
    explicit WalkInClient(QWidget *parent = nullptr);
    ~WalkInClient() override;

    // The clients the search runs over, once they are read; until then the part says it is loading.
    void setClients(QList<Client> clients);
    // The clients are read (again): the part says it is loading.
    void charger();
    // They could not be read: said with "Réessayer" in place of the search, and no new client offered
    // over a register that may hold the guest.
    void echecLecture(const QString &erreur);
    bool enChargement() const { return _chargement; }
    // The first three loaded clients whose full name (any case) or telephone holds the query.
    QList<Client> filtres() const;
    void setRecherche(const QString &texte);
    void selectionner(const Client &client);
    void deselectionner();
    void setModeNouveau(bool nouveau);
    bool modeNouveau() const { return _modeNouveau; }
    std::optional<Client> selectionne() const;
    // The new client's family name, required: false (and "Requis" under it) when it is empty.
    bool verifier();
    // The client's part of the request: its id, or the new client's identity.
    void ajouterA(JsonBody &corps) const;
    // The guest of the check-in: the client picked (its id, and its names as the register holds them),
    // or the new client's names as typed.
    void appliquer(WalkIn &walkIn) const;

Q_SIGNALS:
    // The guest changed: another picked, none, or the new client's names edited.
    void change();
    // "Réessayer" under the clients that could not be read.
    void reessayer();

private:
    void _afficher();

    bool _chargement = true;
    bool _modeNouveau = false;

    QStackedWidget *_pile;
    ChoixClient *_choix;
    QPushButton *_creer;
    TextField *_nom;
    TextField *_prenom;
    TextField *_telephone;
    TextField *_nationalite;
    QComboBox *_typePiece;
    TextField *_numeroPiece;
};
