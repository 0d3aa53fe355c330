// What is in progress at the pool and in the game room: the visitors present, the sessions running, one
// card each (who, since when, how long, what it will cost) with the one action that ends it ("Sortie",
// "Terminer"). The durations are those of the moment the list is painted. A card that cannot be ended now
// (its settlement is held by the session, or the desk does not know its id on the server yet) says why in
// place of its duration and offers no action.
#pragma once

#include "widgets/card_delegate.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
template <typename Record> class RecordTableModel;

// One card: an entry or a booking, as the list shows it.
struct EnCours
{
    qint64 id = 0;
    QColor couleur;
    char16_t icone = 0;
    QString titre; // the client
    QString puce;  // "Résident · Ch. 203", "Billard américain"
    QDateTime debut;
    std::optional<QDateTime> fin; // a booked session's end: past it, the card says the slot is over
    double montant = 0.0;
    QString etat{}; // not empty: why it cannot be ended now; the card offers nothing

    // What a card says of a record, or of a game, whose outcome on the server is not known yet.
    static inline const QString enregistrement = QStringLiteral("en cours d'enregistrement…");

    // "Depuis 14:05 · 1h25", "14:00 – 16:00 · 1h25", "… · créneau terminé à 16:00"; with an etat,
    // "Depuis 14:05 · " and the etat.
    QString detail(const QDateTime &maintenant) const;
};

class EnCoursListe : public QWidget
{
    Q_OBJECT

public:
    // action: the button's text, actionId its id ("sortie", "terminer"); vide: what the list says when empty.
    EnCoursListe(const QString &titre, const QString &action, const QString &actionId, const QString &vide,
                 QWidget *parent = nullptr);
    ~EnCoursListe() override;

    void setCartes(QList<EnCours> cartes);
    int count() const;
    CardListView *vue() const { return _vue; }
    // At most this many cards tall, the rest scrolls (0: as tall as the space given).
    void setHauteurMax(int cartes);

Q_SIGNALS:
    void action(qint64 id);

private:
    void _ajusterHauteur();

    RecordTableModel<EnCours> *_modele;
    CardListView *_vue;
    QLabel *_titre;
    QLabel *_vide;
    QString _texteTitre;
    int _hauteurMax = 0;
};
