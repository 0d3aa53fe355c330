// The settlement of a pool exit or of the end of a game session.
#include "screens/loisirs/reglement/reglement_loisir_dialog.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

// The base class is built from contenu's title and action before contenu is moved into _contenu,
// because base classes are initialized first.
ReglementLoisirDialog::ReglementLoisirDialog(Contenu contenu, Regler regler, QWidget *parent)
    : FormDialog(contenu.titre, MaterialIcons::check, contenu.action, parent)
    , _contenu(std::move(contenu))
    , _regler(std::move(regler))
{
    setObjectName(u"reglementLoisirDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the settlement's outcome is known
    setMinimumWidth(400);
    setAccent(_contenu.accent);

    auto *entete = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(
        MaterialIcons::pixmap(_contenu.icone, AppTheme::readable(_contenu.accent), 26, devicePixelRatioF()));
    auto *montant = new QLabel(u"Montant : "_s + Formatters::montant(_contenu.montant), this);
    montant->setObjectName(u"montant"_s);
    AppTheme::setTextStyle(montant, AppTheme::TextStyle::TitleMedium);
    entete->addWidget(icone);
    entete->addWidget(montant, 1);
    body()->addLayout(entete);

    auto *details = new QFormLayout;
    // Each (label, value) pair becomes a "label :" row. The value wraps instead of running past
    // the dialog's width.
    for (const auto &[label, valeur] : std::as_const(_contenu.lignes)) {
        auto *texte = new QLabel(valeur, this);
        texte->setWordWrap(true);
        details->addRow(label + u" :"_s, texte);
    }
    body()->addLayout(details);

    // With an amount of zero or less, no chips are created and _modes stays null. modes() then
    // returns an empty list and _valider sends nullopt.
    if (_contenu.montant <= 0) {
        auto *rien = new NoticeBox(MaterialIcons::infoOutline, AppTheme::positive(), this);
        rien->setObjectName(u"rienAPayer"_s);
        rien->setText(u"Rien à payer."_s);
        body()->addWidget(rien);
    } else {
        auto *titreModes = new QLabel(u"Mode de règlement"_s, this);
        AppTheme::setTextStyle(titreModes, AppTheme::TextStyle::Strong);
        body()->addWidget(titreModes);
        // "chambre" is offered only when chambreNumero is set. For room "12", that chip then reads
        // "Chambre 12".
        _modes = new FilterChips(
            _contenu.chambreNumero ? ModesPaiement::puces({u"especes", u"mobile_money", u"carte", u"chambre"})
                                   : ModesPaiement::puces({u"especes", u"mobile_money", u"carte"}),
            this, FilterChips::Layout::Wrap);
        _modes->setObjectName(u"modesReglement"_s);
        _modes->setAccessibleName(u"Mode de règlement"_s);
        if (_contenu.chambreNumero)
            _modes->chip(u"chambre"_s)->setText(u"Chambre "_s + *_contenu.chambreNumero);
        connect(_modes, &FilterChips::chosen, this, &ReglementLoisirDialog::choisirMode);
        body()->addWidget(_modes);
    }
    // Cash comes first, chosen: the mode the desk takes most.
    setSubmitAllowed(_contenu.montant <= 0 || !_modes->current().isEmpty());
    connect(this, &FormDialog::submitted, this, &ReglementLoisirDialog::_valider);
}

// The list is rebuilt here rather than read from the chips. It must stay in step with the two
// puces lists in the constructor.
QStringList ReglementLoisirDialog::modes() const
{
    if (!_modes)
        return {};
    QStringList codes{u"especes"_s, u"mobile_money"_s, u"carte"_s};
    if (_contenu.chambreNumero)
        codes.append(u"chambre"_s);
    return codes;
}

// Does nothing when there is nothing to pay. Otherwise it sets the chip and re-checks whether
// submitting is allowed.
void ReglementLoisirDialog::choisirMode(const QString &mode)
{
    if (!_modes)
        return;
    _modes->setCurrent(mode);
    setSubmitAllowed(!_modes->current().isEmpty());
}

// mode stays nullopt when there are no chips. If chips exist but none is current, nothing is sent.
void ReglementLoisirDialog::_valider()
{
    std::optional<QString> mode;
    if (_modes) {
        if (_modes->current().isEmpty())
            return;
        mode = _modes->current();
    }
    submit(_regler(mode), [this, mode](LoisirstService::Reglement issue) {
        // A refusal where the settlement was already made (dejaRegle) is not shown as a failure.
        // It falls through to accept and regle, just like a completed settlement.
        if (!issue.reglement.done() && !issue.dejaRegle) {
            QString texte = LoisirstService::texteEchec(issue);
            // A settlement sent earlier is taken up in its own mode: it is chosen again.
            if (issue.modeExistant && _modes) {
                // The existing mode's label is added to the failure text in parentheses. Selecting
                // that mode lets a resubmit use it.
                texte += u" ("_s + ModesPaiement::label(*issue.modeExistant) + u')';
                choisirMode(*issue.modeExistant);
            }
            showFailure(texte);
            return;
        }
        // The dialog closes before regle is emitted, so receivers see it already accepted.
        accept();
        Q_EMIT regle(issue, mode);
    });
}
