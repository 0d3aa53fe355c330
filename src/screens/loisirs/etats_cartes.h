// What the leisure screen's cards say beyond their records, and when it changes: a game whose booking is
// on its way from this screen (greyed, not offered meanwhile) or whose outcome this workstation does not
// know yet ("en cours d'enregistrement…" until a check or a later attempt decides it); an entry or a
// booking whose id on the server the desk has not learnt (it cannot be settled yet); a settlement the
// session holds (the runs bar above the tabs offers what can be done with it); and the sessions of the
// hour, which follow the clock: a session booked for later comes into "Sessions en cours" when its hour
// comes, and its card says its slot is over at its end (it stays until it is ended: its payment is taken
// there). No periodic timer: one wait, aimed at the next start or end of a slot, armed again after each
// change (suivreHoraires).
#pragma once

#include "models/loisirs.h"
#include "screens/loisirs/en_cours/en_cours_liste.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

class AuthService;

class EtatsCartes : public QObject
{
    Q_OBJECT

public:
    // enSuspens: the bookings of this workstation whose outcome is not known yet
    // (LoisirstService::reservationsEnSuspens).
    EtatsCartes(AuthService &auth, std::function<QList<ReservationLoisir>()> enSuspens,
                QObject *parent = nullptr);

    // A booking of the game is on its way from this screen, and when it has ended.
    void envoiCommence(int equipementId);
    void envoiFini(int equipementId);
    // The games whose booking this screen is sending: their card is not offered meanwhile.
    const QSet<int> &jeuxEnVoi() const { return _enVoi; }
    // The games with a booking whose outcome is not known yet, sent from this screen or another.
    QSet<int> jeuxEnregistrement() const;

    // A record the server holds under an id the desk does not know: the desk's own id stands in for it.
    void sansIdServeur(qint64 id);
    // The lists read again hold the records of these ids: those whose id was unknown are known now.
    void idsLus(const QSet<qint64> &ids);

    // A settlement started from this screen's dialog (which patches the lists itself when it ends).
    void reglementLance(const QString &cle);
    // The session's runs changed: true when a settlement that this screen did not start has ended, so
    // that what the server holds (a visitor gone, a game free) must be read again.
    bool suivreRuns();

    // The cards of the visitors present and of the sessions whose slot has begun and that were not ended,
    // the earliest first.
    QList<EnCours> presents(const QList<AccesPiscine> &acces) const;
    QList<EnCours> sessions(const QList<ReservationLoisir> &reservations,
                            const QList<EquipementLoisir> &equipements) const;
    // Why the record of id cannot be settled now (cle: its settlement's key); empty when it can.
    QString etat(qint64 id, const QString &cle) const;

    // Waits until the next start or end of an active booking's slot, then says so (horaireAtteint).
    void suivreHoraires(const QList<ReservationLoisir> &reservations);
    QTimer *attente() { return &_horaire; }

Q_SIGNALS:
    // A slot began or ended: the sessions must be drawn again.
    void horaireAtteint();

private:
    QSet<QString> _clesGardees() const;

    AuthService &_auth;
    std::function<QList<ReservationLoisir>()> _enSuspens;
    QSet<int> _enVoi;
    QSet<qint64> _sansId;
    QSet<QString> _gardes; // the keys of the settlements the session holds: their cards offer nothing
    QSet<QString> _miens;  // those started by this screen's dialogs
    QTimer _horaire;
};
