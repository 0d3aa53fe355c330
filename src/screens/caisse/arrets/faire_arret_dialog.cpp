// The closing of a department's open cash period.
#include "screens/caisse/arrets/faire_arret_dialog.h"

#include "base/formatters.h"
#include "services/caisse_service.h"
#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>

using namespace Qt::StringLiterals;

FaireArretDialog::FaireArretDialog(CaisseArretData periode, QColor couleur, CaisseService &caisse,
                                   QString service, QWidget *parent)
    : FormDialog(u"Arrêt de caisse"_s, MaterialIcons::lock, u"Enregistrer l'arrêt"_s, parent)
    , _periode(std::move(periode))
    , _couleur(couleur)
    , _caisse(caisse)
    , _service(std::move(service))
    , _notes(new QPlainTextEdit(this))
{
    setObjectName(u"faireArretDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(_couleur);

    auto *resume = new QLabel(this);
    resume->setObjectName(u"resume"_s);
    resume->setWordWrap(true);
    resume->setText(QString::number(_periode.nbTransactions) + u" transaction(s) · système : "_s +
                    Formatters::montant(_periode.sysEspeces + _periode.sysMobile + _periode.sysCarte) +
                    u" en caisse + "_s + Formatters::montant(_periode.sysTransfert) + u" chambre"_s);
    resume->setAutoFillBackground(true);
    resume->setMargin(10);
    AppTheme::setTint(resume, _couleur, 0.1);
    body()->addWidget(resume);

    auto *cadre = new QFrame(this);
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
        auto *sys = new QLabel(u"Sys: "_s + Formatters::montant(_sys(code)), cadre);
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
        connect(champ, &MoneyField::edited, this, &FaireArretDialog::_majEcarts);
    }
    body()->addWidget(cadre);

    _notes->setObjectName(u"notes"_s);
    _notes->setPlaceholderText(u"Notes (optionnel)…"_s);
    _notes->setAccessibleName(u"Notes"_s);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 16);
    body()->addWidget(_notes);

    connect(this, &FormDialog::submitted, this, &FaireArretDialog::_confirmer);
    _majEcarts();
    setMinimumWidth(420);
}

std::optional<double> FaireArretDialog::_cpt(const QString &mode) const
{
    const MoneyField *champ = _champs.value(mode);
    return champ ? champ->value() : std::nullopt;
}

double FaireArretDialog::_sys(const QString &mode) const
{
    if (mode == u"especes")
        return _periode.sysEspeces;
    if (mode == u"mobile_money")
        return _periode.sysMobile;
    if (mode == u"carte")
        return _periode.sysCarte;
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
        // A gap shows only for an amount that reads; text that does not is marked under its field.
        if (it.value()->isEmpty() || !compte) {
            ecart->clear();
            continue;
        }
        const double e = *compte - _sys(it.key());
        ecart->setText(texteEcart(e));
        AppTheme::setInk(ecart, e >= 0 ? AppTheme::positive() : AppTheme::negative());
    }
    setSubmitAllowed(toutLisible);
}

void FaireArretDialog::_confirmer()
{
    const auto especes = _cpt(u"especes"_s), mobile = _cpt(u"mobile_money"_s), carte = _cpt(u"carte"_s);
    if (!especes || !mobile || !carte)
        return;
    submit(_caisse.fermerCaisseArret(_service, *especes, *mobile, *carte, _notes->toPlainText().trimmed()),
           [this](Api::Resultat r) {
               if (r.success) {
                   accept();
                   Q_EMIT arretEnregistre();
                   return;
               }
               const QString message = r.message.value_or(QString());
               if (message.startsWith(u"Erreur réseau"_s))
                   _verifierApresEchec(message);
               else
                   showFailure(message.isEmpty() ? u"Erreur lors de l'enregistrement"_s : message);
           });
}

// A closing whose reply was lost may have been recorded all the same: the open period is read again
// before another attempt is allowed, and a period that no longer holds these takings means it went through.
void FaireArretDialog::_verifierApresEchec(QString message)
{
    submit(_caisse.getCaisseArret(_service), [this, message](std::optional<CaisseArretData> relu) {
        if (relu && (relu->depuis > _periode.depuis || relu->nbTransactions < _periode.nbTransactions)) {
            accept();
            Q_EMIT arretEnregistre();
            return;
        }
        showFailure(message);
    });
}
