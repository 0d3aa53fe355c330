// The runs of money steps of one module that the session still runs or owes.
#include "widgets/runs_bar.h"

#include "base/formatters.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/confirmation.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// The steps whose name is feminine: "clôture non confirmée", "report non confirmé".
bool etapeFeminine(const QString &step)
{
    // The comparison is exact and case-sensitive: only "Clôture" takes the feminine form, and
    // every other step name takes the masculine one.
    return step == u"Clôture";
}

// The label and the object-name prefix of a line's button; an empty texte tells _actualiser that
// the line gets no button.
struct BoutonRun
{
    QString texte;
    QString nom;
};

BoutonRun boutonDe(RunsBar::Action action)
{
    switch (action) {
    case RunsBar::Action::Verifier:
        return {u"Vérifier"_s, u"verifierReport"_s};
    case RunsBar::Action::Reessayer:
        return {u"Réessayer le report"_s, u"reessayerReport"_s};
    case RunsBar::Action::Regler:
        return {u"Réglé à la réception…"_s, u"reglerHorsFolio"_s};
    case RunsBar::Action::Aucune:
        break;
    }
    // Aucune, and any value the switch does not return for, gives an empty BoutonRun, which means
    // no button on the line.
    return {};
}
} // namespace

RunsBar::RunsBar(SessionRuns &runs, QString module, Reponses reponses, QWidget *parent)
    : QWidget(parent)
    , _runs(runs)
    , _module(std::move(module))
    , _reponses(std::move(reponses))
    , _lignes(new QVBoxLayout(this))
{
    _lignes->setContentsMargins(16, 8, 16, 8);
    _lignes->setSpacing(6);
    // Each change of the session's runs rebuilds every line of the bar from scratch; the call just
    // below draws the runs the session already holds, so a screen made anew shows them at once.
    connect(&runs, &SessionRuns::changed, this, &RunsBar::_actualiser);
    _actualiser();
    // Its icons are drawn in the theme's colours: a change of theme draws them again.
    AppTheme::follow(this, [this] { _actualiser(); });
}

RunsBar::Ligne RunsBar::ligneReport(const SessionRuns::Run &run, const QString &quoi, double montant)
{
    const QString somme = Formatters::montant(montant);
    // InFlight and Unknown return from inside the switch; Owed breaks out of it to the retry line
    // below.
    switch (run.state) {
    case SessionRuns::State::InFlight:
        // For step "Clôture" and quoi "Commande T2" this reads "Commande T2 — clôture en cours…",
        // with the step lowercased and no action.
        return {u"%1 — %2 en cours…"_s.arg(quoi, run.step.toLower()), Action::Aucune};
    case SessionRuns::State::Unknown:
        // The step is lowercased, takes its gendered "non confirmé(e)", and is followed by the
        // amount from Formatters::montant and the run's message; the Verifier action reads the
        // server back.
        return {u"%1 — %2 %3 (%4) : %5"_s.arg(
                    quoi, run.step.toLower(),
                    etapeFeminine(run.step) ? u"non confirmée"_s : u"non confirmé"_s, somme, run.message),
                Action::Verifier};
    case SessionRuns::State::Owed:
        break;
    }
    return {
        u"%1 non reportée sur la chambre %2 (%3)"_s.arg(quoi, run.data.value(u"chambre").toString(), somme),
        Action::Reessayer};
}

RunsBar::Ligne RunsBar::ligneHorsFolio(const SessionRuns::Run &run, const QString &quoi, double montant,
                                       const QString &confirmateur)
{
    const QString somme = Formatters::montant(montant);
    const QString chambre = run.data.value(u"chambre").toString();
    const QString client = run.data.value(u"client").toString();
    // Without a client name, the line names only the room.
    const QString pour =
        client.isEmpty() ? u"chambre %1"_s.arg(chambre) : u"%1, chambre %2"_s.arg(client, chambre);
    QString texte = u"%1 (%2) : %3 absents de tout folio"_s.arg(quoi, pour, somme);
    if (!run.message.isEmpty())
        texte += u" — "_s + run.message;
    // With no one allowed to confirm, no question is built and the line gets no button; it tells
    // the reader that a manager will confirm it.
    if (confirmateur.isEmpty())
        return {texte + u". Un responsable confirmera ici son règlement."_s, Action::Aucune};
    const QString question =
        u"Vous, %1, confirmez que les %2 dus %3 pour « %4 », absents de tout folio, ont été encaissés ou "
        u"pris en charge à la réception. Le serveur n'en garde aucune trace : ce poste cessera seulement de "
        u"les montrer."_s.arg(confirmateur, somme,
                              client.isEmpty() ? u"par la chambre %1"_s.arg(chambre)
                                               : u"par %1 (chambre %2)"_s.arg(client, chambre),
                              quoi);
    // Only Regler carries a question; the button's click passes it to _demanderReglement.
    return {texte, Action::Regler, question};
}

QString RunsBar::confirmateur(const AuthService &auth)
{
    // Without Droit::ReglerHorsFolio the result is empty, which ligneHorsFolio takes as "no one
    // here may confirm".
    if (!auth.peut(Droit::ReglerHorsFolio))
        return {};
    const QString nom = auth.userNomComplet();
    const QString role = auth.roleLabel();
    // Name "Awa SOW" and role "Administrateur" give "Awa SOW (Administrateur)"; an empty name
    // gives "Administrateur" alone.
    return nom.isEmpty() ? role : u"%1 (%2)"_s.arg(nom, role);
}

QString RunsBar::regleHorsFolio(const SessionRuns::Run &run, const QString &quoi, double montant,
                                const QString &confirmateur)
{
    const QString chambre = run.data.value(u"chambre").toString();
    const QString client = run.data.value(u"client").toString();
    const QString par =
        client.isEmpty() ? u"la chambre %1"_s.arg(chambre) : u"%1 (chambre %2)"_s.arg(client, chambre);
    return u"%1 : %2 dus par %3 réglés à la réception, confirmé par %4"_s.arg(
        quoi, Formatters::montant(montant), par, confirmateur);
}

void RunsBar::_demanderReglement(QPushButton *bouton, const SessionRuns::Run &run, const QString &question)
{
    // A rebuild while the dialog is open deletes the line and its button (deleteLater in
    // _actualiser); the guard then turns null, and the rejected handler leaves the button alone.
    QPointer<QPushButton> garde(bouton);
    QDialog *dialogue =
        Confirmation::demander(this, u"Règlement hors folio"_s, question, u"Annuler"_s,
                               u"Confirmer le règlement"_s, AppTheme::positive(), [this, run] {
                                   // regler is optional: when it is empty, confirming only closes
                                   // the dialog. The run is captured by value, so it does not
                                   // depend on the line still existing.
                                   if (_reponses.regler)
                                       _reponses.regler(run);
                               });
    dialogue->setObjectName(u"confirmationHorsFolio"_s);
    // Answered "no", the line stays with its button.
    connect(dialogue, &QDialog::rejected, this, [garde] {
        if (garde)
            garde->setEnabled(true);
    });
}

void RunsBar::_actualiser()
{
    // A row may be going away from inside its own button's click: it leaves the bar now and is deleted
    // once the click is over.
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        if (QWidget *ligne = item->widget()) {
            ligne->hide();
            ligne->setParent(nullptr);
            ligne->deleteLater();
        }
        delete item;
    }
    // The list is a copy, so the filtering below leaves the session's own runs untouched.
    QList<SessionRuns::Run> runs = _runs.runs(_module);
    if (_reponses.montrer)
        runs.removeIf([this](const SessionRuns::Run &run) { return !_reponses.montrer(run); });
    // With nothing left to show, the whole bar hides and takes no room above the tabs.
    setVisible(!runs.isEmpty());
    for (const SessionRuns::Run &run : runs) {
        // decrire and suffixe are called for every run without any check, so a screen must set
        // both.
        const Ligne l = _reponses.decrire(run);
        const QString suffixe = _reponses.suffixe(run);
        auto *ligne = new QFrame(this);
        AppTheme::makeCard(ligne);
        auto *rangee = new QHBoxLayout(ligne);
        rangee->setContentsMargins(12, 6, 8, 6);
        // A run on its way waits; one unknown or owed asks for the user's eye.
        const bool enVol = run.state == SessionRuns::State::InFlight;
        // A run in flight gets an hourglass; an unknown or owed one gets a warning sign, both in
        // the pending colour.
        auto *icone = new IconLabel(enVol ? MaterialIcons::hourglassEmpty : MaterialIcons::warningAmber,
                                    AppTheme::pending(), 20, ligne);
        auto *etiquette = new QLabel(l.texte, ligne);
        etiquette->setObjectName(u"run_"_s + suffixe);
        etiquette->setWordWrap(true);
        rangee->addWidget(icone);
        rangee->addWidget(etiquette, 1);
        const BoutonRun b = boutonDe(l.action);
        // Lines with Aucune get no button: runs in flight, and charges outside any folio when
        // nobody may confirm them.
        if (!b.texte.isEmpty()) {
            auto *bouton =
                new QPushButton(MaterialIcons::icon(l.action == Action::Regler ? MaterialIcons::payments
                                                                               : MaterialIcons::refresh,
                                                    AppTheme::current().accentText),
                                b.texte, ligne);
            // For example "reessayerReport_" followed by the screen's suffix.
            bouton->setObjectName(b.nom + u'_' + suffixe);
            AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Outlined);
            // The action and the question are copied into the lambda, because l goes out of scope
            // after this iteration.
            const Action action = l.action;
            // Pressed, the run is in flight: the bar is drawn again without any button until it ends.
            connect(bouton, &QPushButton::clicked, this, [this, bouton, run, action, question = l.question] {
                // Disabling comes first, so a second press cannot send again before the run's
                // change redraws the bar.
                bouton->setEnabled(false);
                if (action == Action::Regler)
                    _demanderReglement(bouton, run, question);
                else
                    _reponses.reprendre(run, action == Action::Verifier ? SessionRuns::Mode::Check
                                                                        : SessionRuns::Mode::Attempt);
            });
            rangee->addWidget(bouton);
        }
        // Lines stack in the order that SessionRuns::runs returns them.
        _lignes->addWidget(ligne);
    }
}
