// The closing of a department's open cash period.
#include "screens/caisse/arrets/faire_arret_dialog.h"

#include "base/formatters.h"
#include "services/caisse_service.h"
#include "widgets/app_theme.h"
#include "widgets/dialog_placement.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace {
const QString aucuneOperation = u"Aucune opération depuis la dernière clôture"_s;
} // namespace

FaireArretDialog::FaireArretDialog(QColor couleur, CaisseService &caisse, QString service, QWidget *parent)
    : FormDialog(u"Arrêt de caisse"_s, MaterialIcons::lock, u"Enregistrer l'arrêt"_s, parent)
    , _couleur(couleur)
    , _caisse(caisse)
    , _service(std::move(service))
    , _pile(new QStackedWidget(this))
    , _etats(new StateView(_pile))
{
    setObjectName(u"faireArretDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(_couleur);
    _etats->setFailureTitle(u"Impossible de lire la période en cours"_s);
    connect(_etats, &StateView::retryRequested, this, &FaireArretDialog::_charger);
    _pile->addWidget(_etats);
    _pile->addWidget(_construireFormulaire());
    body()->addWidget(_pile);
    connect(this, &FormDialog::submitted, this, &FaireArretDialog::_confirmer);
    setMinimumWidth(420);
    _charger();
}

QWidget *FaireArretDialog::_construireFormulaire()
{
    auto *formulaire = new QWidget(_pile);
    auto *colonne = new QVBoxLayout(formulaire);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    _resume = new QLabel(formulaire);
    _resume->setObjectName(u"resume"_s);
    _resume->setWordWrap(true);
    _resume->setAutoFillBackground(true);
    _resume->setMargin(10);
    AppTheme::setTint(_resume, _couleur, 0.1);
    colonne->addWidget(_resume);

    auto *cadre = new QFrame(formulaire);
    AppTheme::makeCard(cadre);
    auto *lignes = new QVBoxLayout(cadre);
    // Room charges are settled on the folios, never counted in the till: they have no row.
    const QList<ModePaiement> modesComptes = ModesPaiement::parmi({u"especes", u"mobile_money", u"carte"});
    for (const ModePaiement &m : modesComptes) {
        const QString code = m.code;
        if (code != modesComptes.front().code)
            lignes->addWidget(AppTheme::divider(Qt::Horizontal, cadre));
        auto *rangee = new QHBoxLayout;
        rangee->addWidget(new IconLabel(m.icone, m.couleur(), 22, cadre));
        auto *textes = new QVBoxLayout;
        auto *label = new QLabel(m.label, cadre);
        AppTheme::setTextStyle(label, AppTheme::TextStyle::BodyLarge);
        auto *sys = new QLabel(cadre);
        sys->setObjectName(u"sys_"_s + code);
        AppTheme::setInk(sys, &AppTheme::mutedText);
        textes->addWidget(label);
        textes->addWidget(sys);
        rangee->addLayout(textes, 1);
        auto *champ = new MoneyField(m.label + u" comptées"_s, cadre);
        champ->setObjectName(u"cpt_"_s + code);
        champ->setPlaceholder(u"0"_s);
        champ->setSuffix(u"F"_s);
        champ->setFixedWidth(130);
        rangee->addWidget(champ);
        auto *ecart = new QLabel(cadre);
        ecart->setObjectName(u"ecart_"_s + code);
        ecart->setMinimumWidth(84);
        ecart->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rangee->addWidget(ecart);
        lignes->addLayout(rangee);
        _champs.insert(code, champ);
        _ecarts.insert(code, ecart);
        _systeme.insert(code, sys);
        connect(champ, &MoneyField::edited, this, &FaireArretDialog::_majEcarts);
    }
    colonne->addWidget(cadre);

    _notes = new QPlainTextEdit(formulaire);
    _notes->setObjectName(u"notes"_s);
    _notes->setPlaceholderText(u"Notes (optionnel)…"_s);
    _notes->setAccessibleName(u"Notes"_s);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 16);
    colonne->addWidget(_notes);
    return formulaire;
}

// The till is compared with the period as the server holds it now, not as the tab read it.
void FaireArretDialog::_charger()
{
    setSubmitAllowed(false);
    _pile->setCurrentWidget(_etats);
    _etats->showLoading();
    Async::when(this, _caisse.getCaisseArret(_service), [this](std::optional<CaisseArretData> periode) {
        if (!periode) {
            _etats->showFailure(u"La période en cours n'a pas pu être lue : rien ne peut être comparé."_s);
            return;
        }
        _periode = std::move(periode);
        _afficher();
        if (CaisseService::sansOperation(*_periode) && !_closingEnSuspens())
            MessageBar::show(this, aucuneOperation, MessageBar::Warning);
    });
}

void FaireArretDialog::_afficher()
{
    const CaisseArretData &p = *_periode;
    _resume->setText(QString::number(p.nbTransactions) + u" transaction(s) · système : "_s +
                     Formatters::montant(p.sysEspeces + p.sysMobile + p.sysCarte) + u" en caisse + "_s +
                     Formatters::montant(p.sysTransfert) + u" chambre"_s);
    for (auto it = _systeme.cbegin(); it != _systeme.cend(); ++it)
        it.value()->setText(u"Sys: "_s + Formatters::montant(_sys(it.key())));
    _pile->setCurrentIndex(1);
    _majEcarts();
    // The summary wraps on two lines at this width: a window does not count wrapped text in its size.
    DialogPlacement::growToFit(this);
}

std::optional<double> FaireArretDialog::_cpt(const QString &mode) const
{
    const MoneyField *champ = _champs.value(mode);
    return champ ? champ->value() : std::nullopt;
}

double FaireArretDialog::_sys(const QString &mode) const
{
    if (!_periode)
        return 0;
    if (mode == u"especes")
        return _periode->sysEspeces;
    if (mode == u"mobile_money")
        return _periode->sysMobile;
    if (mode == u"carte")
        return _periode->sysCarte;
    return 0;
}

QString FaireArretDialog::texteEcart(double ecart)
{
    return ecart >= 0 ? u"+"_s + Formatters::montant(ecart) : Formatters::montant(ecart);
}

void FaireArretDialog::_majEcarts()
{
    bool toutLisible = true;
    for (auto it = _champs.cbegin(); it != _champs.cend(); ++it) {
        QLabel *ecart = _ecarts.value(it.key());
        const auto compte = it.value()->value();
        toutLisible = toutLisible && compte.has_value();
        // The frame says the gap as its figure does, and the mode while the cashier types in it.
        const QColor mode = ModesPaiement::mode(it.key()).couleur();
        // A gap shows only for an amount that reads; text that does not is marked under its field, in red.
        if (it.value()->isEmpty() || !compte) {
            ecart->clear();
            it.value()->setOutline(it.value()->isEmpty() ? QColor() : AppTheme::negative(), mode);
            continue;
        }
        const double e = *compte - _sys(it.key());
        const QColor signe = e >= 0 ? AppTheme::positive() : AppTheme::negative();
        ecart->setText(texteEcart(e));
        AppTheme::setInk(ecart, signe);
        it.value()->setOutline(signe, mode);
    }
    // A closing of ours whose outcome is unknown may itself have emptied the period: it is checked.
    const bool aFermer = _periode && (!CaisseService::sansOperation(*_periode) || _closingEnSuspens());
    setSubmitAllowed(_aVerifier ? _periode.has_value() : aFermer && toutLisible);
}

void FaireArretDialog::_confirmer()
{
    if (_aVerifier && _envoi) {
        const Envoi e = *_envoi;
        submit(_caisse.verifierPuisRelire(_service, e.periode, e.especes, e.mobile, e.carte, e.notes),
               [this](CaisseService::TentativeArret tentative) { _tentative(std::move(tentative)); });
        return;
    }
    const auto especes = _cpt(u"especes"_s), mobile = _cpt(u"mobile_money"_s), carte = _cpt(u"carte"_s);
    if (!especes || !mobile || !carte)
        return;
    // The period is read again before anything is sent: another desk may have closed it meanwhile.
    const QString notes = _notes->toPlainText().trimmed();
    submit(_caisse.relirePuisFermer(_service, *especes, *mobile, *carte, notes),
           [this, e = *especes, m = *mobile, c = *carte, notes](CaisseService::TentativeArret tentative) {
               if (tentative.periode && tentative.issue && tentative.issue->unknown())
                   _envoi = Envoi{*tentative.periode, e, m, c, notes};
               _tentative(std::move(tentative));
           });
}

// Done only on the server's word or on the closing found in its history; a closing whose outcome stays
// unknown turns the submit action into a check of that closing.
void FaireArretDialog::_tentative(CaisseService::TentativeArret tentative)
{
    if (tentative.issue && tentative.issue->done()) {
        accept();
        Q_EMIT arretEnregistre();
        return;
    }
    const bool relue = tentative.periode.has_value();
    if (relue) {
        _periode = std::move(tentative.periode);
        _afficher();
    }
    if (!tentative.issue) {
        showFailure(relue ? aucuneOperation
                          : u"La période en cours n'a pas pu être relue : rien n'a été envoyé."_s);
        return;
    }
    const Api::WriteOutcome &issue = *tentative.issue;
    _aVerifier = issue.unknown();
    if (!_aVerifier)
        _envoi.reset();
    _majAction();
    _majEcarts();
    QString message = issue.message.isEmpty() ? u"Erreur lors de l'enregistrement"_s : issue.message;
    if (issue.earlierRecorded) {
        // What is open now is on screen (or could not be read): the next press closes that.
        Q_EMIT arretAnterieurEnregistre();
        if (!relue) {
            _pile->setCurrentWidget(_etats);
            _etats->showFailure(u"La période en cours n'a pas pu être relue."_s);
            setSubmitAllowed(false);
        } else if (CaisseService::sansOperation(*_periode)) {
            message += u' ' + aucuneOperation + u'.';
        }
        showWarning(message);
        return;
    }
    showFailure(message);
}

bool FaireArretDialog::_closingEnSuspens() const
{
    return Api::WriteOnce::pending(_caisse.cleArret(_service));
}

void FaireArretDialog::_majAction()
{
    // The check looks for the closing as it was sent: its input stays as it was.
    for (MoneyField *champ : std::as_const(_champs))
        champ->setEnabled(!_aVerifier);
    _notes->setEnabled(!_aVerifier);
    submitButton()->setLabel(_aVerifier ? MaterialIcons::refresh : MaterialIcons::lock,
                             _aVerifier ? u"Vérifier"_s : u"Enregistrer l'arrêt"_s);
    submitButton()->setAccessibleName(_aVerifier ? u"Vérifier"_s : u"Enregistrer l'arrêt"_s);
}
