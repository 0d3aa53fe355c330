// Records an object found in a room: its description and the room, and the client it belongs to, filled
// in from the room's last guest as soon as the room is chosen. The dialog saves the item itself; it says
// so by closing and emitting enregistre().
#pragma once

#include "models/chambre.h"
#include "widgets/form_dialog.h"

class HousekeepingService;
class QComboBox;
class QLabel;
class TextField;

class AjouterObjetDialog : public FormDialog
{
    Q_OBJECT

public:
    AjouterObjetDialog(const QList<Chambre> &chambres, HousekeepingService &service,
                       QWidget *parent = nullptr);

    bool rechercheEnCours() const { return _recherche; }
    QString chambreChoisie() const { return _chambre; }

Q_SIGNALS:
    void enregistre();

private:
    void _onChambreChange(int index);
    void _majEnregistrer();
    void _enregistrer();
    void _majRecherche();

    HousekeepingService &_service;
    QString _chambre; // empty: none chosen yet
    bool _recherche = false;
    TextField *_description;
    QComboBox *_chambres;
    QWidget *_rechercheLigne;
    QWidget *_champsClient;
    TextField *_nomClient;
    TextField *_contact;
};
