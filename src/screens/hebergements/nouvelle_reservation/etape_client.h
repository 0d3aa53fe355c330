// Step 3 of the booking wizard: the guest (a client of the register, or the identity of a new one), the
// number of persons, where the booking comes from and the notes.
#pragma once

#include "models/client.h"
#include "models/reservation.h"

#include <QWidget>

#include <optional>

class ChoixClient;
class FilterChips;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TextField;

class EtapeClient : public QWidget
{
    Q_OBJECT

public:
    explicit EtapeClient(QWidget *parent = nullptr);

    // The sources a booking can come from, in the order the chips show them.
    static const QStringList &sources();

    void setClients(QList<Client> clients);
    ChoixClient *choix() const { return _choix; }
    std::optional<int> clientId() const;
    // Whether the guest has a family name: the step cannot be left without one.
    bool complete() const;

    // Writes the guest, the persons, the source and the notes into the booking.
    void appliquer(NouvelleReservation &reservation) const;

Q_SIGNALS:
    // Something the next steps show changed.
    void change();

private:
    void prendre(const Client &client);
    void lacher();
    void rafraichir();

    ChoixClient *_choix;
    TextField *_nom;
    TextField *_prenom;
    TextField *_telephone;
    TextField *_nationalite;
    TextField *_piece;
    QToolButton *_moins;
    QLabel *_personnes;
    FilterChips *_sources;
    QPlainTextEdit *_notes;
    int _nbPersonnes = 1;
    QString _source = u"direct"_s;
};
