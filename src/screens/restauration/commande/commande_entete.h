// The head of the order sheet: the table (or the order's label), the waiter, the client (the room's
// badge and guest, or an outside client's name with the pencil that renames it), the articles and the
// status.
#pragma once

#include <QWidget>

struct Commande;
class IconLabel;
class Pastille;
class QLabel;
class QToolButton;

class CommandeEntete : public QWidget
{
    Q_OBJECT

public:
    explicit CommandeEntete(QWidget *parent = nullptr);

    void afficher(const Commande &commande);

Q_SIGNALS:
    void editerClient();

private:
    QLabel *_tableLegende;
    IconLabel *_iconeTable;
    QLabel *_table;
    QLabel *_serveur;
    Pastille *_chambre;
    IconLabel *_personne;
    QLabel *_client;
    QToolButton *_crayon;
    QLabel *_articles;
    Pastille *_statut;
};
