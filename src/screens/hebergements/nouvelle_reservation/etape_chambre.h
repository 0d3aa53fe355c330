// Step 2 of the booking wizard: the rooms free for the dates, as cards with the night's rate and the
// stay's total, the chosen one outlined; while they load, the loading state; none, the empty one; a read
// that failed, the failed state with "Réessayer", never "no room free".
#pragma once

#include "models/chambre.h"

#include <QWidget>

#include <optional>

class CardListView;
class QLabel;
class StateView;
template <typename Record> class RecordTableModel;

class EtapeChambre : public QWidget
{
    Q_OBJECT

public:
    explicit EtapeChambre(QWidget *parent = nullptr);
    ~EtapeChambre() override;

    // Other dates: the rooms and the choice were for the old ones.
    void oublier();
    // The rooms are being read (again): the loading state shows, the choice stays.
    void charger();
    void setChambres(const QList<Chambre> &chambres, int nbNuits);
    // The rooms could not be read: what went wrong, with "Réessayer"; no list and no choice.
    void echec(const QString &erreur);
    const std::optional<QList<Chambre>> &chambres() const { return _chambres; }

    const std::optional<Chambre> &choisie() const { return _choisie; }
    void choisir(const Chambre &chambre);

Q_SIGNALS:
    void chambreChoisie();
    // "Réessayer" under a failed read.
    void reessayer();

private:
    void rafraichir();

    std::optional<QList<Chambre>> _chambres;
    std::optional<Chambre> _choisie;
    int _nbNuits = 0;
    bool _chargement = false;
    std::optional<QString> _erreur;
    QLabel *_compte;
    StateView *_etats;
    RecordTableModel<Chambre> *_modele;
    CardListView *_liste;
};
