// The "Salle de jeux" tab: the sessions running, each with "Terminer", which settles its end; then the
// hotel's games as cards with their hourly price and whether they are free now; a card opens the booking
// of that game. Without any game, the page that tells how to add them.
#pragma once

#include "models/loisirs.h"
#include "screens/loisirs/en_cours/en_cours_liste.h"

#include <QSet>
#include <QWidget>

class CardGridView;
class QStackedLayout;
template <typename Record> class RecordTableModel;

class SalleJeuTab : public QWidget
{
    Q_OBJECT

public:
    explicit SalleJeuTab(QWidget *parent = nullptr);
    ~SalleJeuTab() override;

    // The screen's games; enVoi: those whose booking is on its way from this screen (shown greyed, and
    // not to be booked meanwhile); enregistrement: those with a booking whose outcome is not known yet
    // (their card says so; it opens the booking, where the same client's booking is checked first).
    void setDonnees(const QList<EquipementLoisir> &equipements, const QSet<int> &enVoi,
                    const QSet<int> &enregistrement);
    // The sessions running now.
    void setSessions(QList<EnCours> sessions);
    bool pageAccueil() const;
    CardGridView *grille() const { return _grille; }
    EnCoursListe *sessions() const { return _sessions; }

    // Four columns from a grid 420 wide, else two; the cards 2.5 or 2.8 times as wide as they are tall.
    static int colonnes(int largeurGrille);

Q_SIGNALS:
    void reserver(const EquipementLoisir &equipement);
    void terminer(qint64 reservationId);

private:
    RecordTableModel<EquipementLoisir> *_modele;
    QSet<int> _enVoi;
    QSet<int> _enregistrement;
    CardGridView *_grille;
    EnCoursListe *_sessions;
    QStackedLayout *_pages;
};
