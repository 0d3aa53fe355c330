// Changes a conference-room booking chosen on the chart: its start and end (date and time), its number
// of persons and its notes.
#include "screens/planning/modifier/modifier_salle_sheet.h"

#include "base/json_body.h"
#include "screens/planning/modifier/date_heure_picker.h"
#include "services/parametres_service.h"
#include "widgets/app_theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// _debut and _fin start as the booking's own values, so saving without touching the times still
// sends them unchanged.
ModifierSalleSheet::ModifierSalleSheet(ReservationSalle reservation, SalleConference salle, AuthService &auth,
                                       std::function<void()> onSaved, QWidget *parent)
    : ModifierSheet(u"Modifier la réservation salle"_s, reservation.clientNom + u" — "_s + salle.nom,
                    reservation.nbPersonnes, std::move(onSaved), parent)
    , _reservation(std::move(reservation))
    , _auth(auth)
    , _debut(_reservation.debut)
    , _fin(_reservation.fin)
{
    setObjectName(u"modifierSalleSheet"_s);
    auto *horaires = new QWidget(this);
    auto *bloc = new QVBoxLayout(horaires);
    bloc->setContentsMargins(0, 0, 0, 0);
    _champDebut = champChoix(u"Début"_s, u"debut"_s);
    _champFin = champChoix(u"Fin"_s, u"fin"_s);
    // Unlike the room sheet's side-by-side dates, start and end are stacked in one column, each
    // under its caption.
    for (auto [champ, label] : {std::pair{_champDebut, u"Début"_s}, std::pair{_champFin, u"Fin"_s}}) {
        auto *titre = new QLabel(label, horaires);
        AppTheme::setTextStyle(titre, AppTheme::TextStyle::Caption);
        bloc->addWidget(titre);
        bloc->addWidget(champ);
    }
    connect(_champDebut, &QPushButton::clicked, this, [this] { _choisir(true); });
    connect(_champFin, &QPushButton::clicked, this, [this] { _choisir(false); });
    ajouterSection(u"Horaires"_s, horaires);
    ajouterSection(u"Nombre de personnes"_s, stepperPersonnes());
    champNotes(u"Notes (facultatif)"_s, _reservation.notes.value_or(QString()));
    // terminer comes after every section so the save button sits last; _rafraichir then gives the
    // two fields their text, which champChoix leaves empty.
    terminer();
    _rafraichir();
}

// Chains the two pickers: a chosen date opens the hour picker, seeded with the time of the value
// as it was when the field was pressed; cancelling either step leaves _debut and _fin untouched.
void ModifierSalleSheet::_choisir(bool debut)
{
    const QDateTime actuel = debut ? _debut : _fin;
    DateHeurePicker::choisirDate(this, actuel.date(), [this, debut, actuel](QDate date) {
        DateHeurePicker::choisirHeure(this, actuel.time(), [this, debut, date](QTime heure) {
            // Keeping only hour and minute drops seconds and milliseconds, so 08:05:42 becomes
            // 08:05:00.
            const QDateTime choisi(date, QTime(heure.hour(), heure.minute()));
            debut ? choisirDebut(choisi) : choisirFin(choisi);
        });
    });
}

void ModifierSalleSheet::choisirDebut(const QDateTime &debut)
{
    _debut = debut;
    // A start at or after the end pushes the end one hour past it: a start of 14:00 against an end
    // of 13:30 gives an end of 15:00. Changing the end has no such guard, so sauvegarder checks
    // the order.
    if (_fin <= _debut)
        _fin = _debut.addSecs(3600);
    _rafraichir();
}

void ModifierSalleSheet::choisirFin(const QDateTime &fin)
{
    _fin = fin;
    _rafraichir();
}

void ModifierSalleSheet::_rafraichir()
{
    _champDebut->setText(_debut.toString(u"dd/MM/yyyy  HH:mm"_s));
    _champFin->setText(_fin.toString(u"dd/MM/yyyy  HH:mm"_s));
}

void ModifierSalleSheet::sauvegarder()
{
    if (_fin <= _debut) {
        refuser(u"L'heure de fin doit être après le début"_s);
        return;
    }
    // Local wall time with milliseconds and no zone offset: a start at 08:05 ends in
    // T08:05:00.000.
    const auto iso = [](const QDateTime &t) { return t.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s); };
    JsonBody changements;
    // Notes are always sent, even when empty, so clearing the field clears the stored notes; the
    // room sheet sends notes only when they are non-empty.
    changements.add(u"debut", iso(_debut))
        .add(u"fin", iso(_fin))
        .add(u"nb_personnes", nbPersonnes())
        .add(u"notes", notes());
    envoyer(ParametresService(_auth).modifierReservationSalle(_reservation.id, std::move(changements)));
}
