// The pool's day tariffs of entry.
#include "screens/parametres/piscine/piscine_param_tab.h"

#include "base/formatters.h"
#include "documents/pdf_formats.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/champs_catalogue.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// One row of the tariff section and its preview chip: nom becomes the field's object name, label
// its caption, apercu the chip's label and the end of its object name, and champ points at the
// TarifPiscine member the row reads and writes.
struct TarifLigne
{
    QString nom;
    QString titre;
    QString description;
    QString label;
    QString apercu;
    char16_t icone;
    QColor couleur;
    // A pointer to member lets one loop both fill the field from the stored tariffs and write the
    // typed amount back in tarifsSaisis, without naming each member.
    double TarifPiscine::*champ;
};

// Rows come in a fixed order, resident, external, group, and index i here is index i of _champs
// and _apercus, so reordering these rows reorders both arrays with them; the colours are fetched
// from AppTheme on each call.
std::array<TarifLigne, 3> lignesTarifs()
{
    return {{
        {u"tarifResident"_s, u"Résident (hôte)"_s, u"Client séjournant dans l'hôtel — souvent gratuit"_s,
         u"Tarif résident"_s, u"Résident"_s, MaterialIcons::hotel, AppTheme::departmentColor(u"hebergement"),
         &TarifPiscine::tarifResident},
        {u"tarifExterne"_s, u"Externe"_s, u"Client extérieur à l'hôtel"_s, u"Tarif externe"_s, u"Externe"_s,
         MaterialIcons::person, AppTheme::outsider(), &TarifPiscine::tarifExterne},
        {u"tarifGroupe"_s, u"Groupe"_s, u"Groupe ou organisation externe"_s, u"Tarif groupe"_s, u"Groupe"_s,
         MaterialIcons::groups, AppTheme::positive(), &TarifPiscine::tarifGroupe},
    }};
}
} // namespace

// Builds the tariff rows first and the preview chips second; the theme hook that refreshes the
// preview is set only after both loops, so every chip exists whenever _majApercu runs.
PiscineParamTab::PiscineParamTab(const TarifPiscine &tarifs, OnSave onSave, QWidget *parent)
    : SettingsPage(u"piscineParamTab"_s, parent)
    , _onSave(std::move(onSave))
{
    setTexteEnregistrer(u"Enregistrer les tarifs"_s);
    AppTheme::setAccent(boutonEnregistrer(), AppTheme::pool());

    QVBoxLayout *tarifsSection = section(false, u"Tarifs Piscine"_s, MaterialIcons::pool, u"sectionTarifs"_s);
    tarifsSection->addWidget(legende(u"Configurez les tarifs d'entrée par type de client"_s, this));
    const auto lignes = lignesTarifs();
    // A divider goes only between rows (i > 0), so three rows get two dividers.
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const TarifLigne &l = lignes[i];
        if (i > 0)
            tarifsSection->addWidget(AppTheme::divider(Qt::Horizontal, this));
        auto *rangee = new QHBoxLayout;
        auto *icone = new IconLabel(l.icone, l.couleur, 22, this);
        // Dark blue reads lighter on the dark theme's ground.
        AppTheme::follow(icone, [icone, c = l.couleur] { icone->setColor(AppTheme::readable(c)); });
        AppTheme::setTint(icone, l.couleur, 0.12);
        icone->setFixedSize(40, 40);
        rangee->addWidget(icone);
        auto *textes = new QVBoxLayout;
        auto *titre = new QLabel(l.titre, this);
        AppTheme::setTextStyle(titre, AppTheme::TextStyle::Strong);
        textes->addWidget(titre);
        textes->addWidget(legende(l.description, this));
        rangee->addLayout(textes, 1);
        auto *champ = new MoneyField(l.label, this);
        champ->setObjectName(l.nom);
        champ->setSuffix(u"FCFA"_s);
        champ->setFixedWidth(130);
        // Whole amounts only; 0 is a free entry and stays 0. A stored tariff no amount can hold is left out,
        // to be typed again before anything is saved.
        const std::optional<qlonglong> tarif = Pdf::entierArrondi(std::max(tarifs.*(l.champ), 0.0));
        champ->setText(tarif ? QString::number(*tarif) : QString());
        // Any edit marks the page as modified and redraws all three chips, so the preview follows
        // the typing.
        connect(champ, &MoneyField::edited, this, [this] {
            marquer();
            _majApercu();
        });
        rangee->addWidget(FormRows::captioned(l.label, champ, this));
        tarifsSection->addLayout(rangee);
        // Stored at the row's index, which tarifsSaisis and _majApercu rely on to pair the field
        // with its row and chip.
        _champs[i] = champ;
    }

    QVBoxLayout *infos = section(true, u"Aperçu actuel"_s, MaterialIcons::receipt, u"sectionApercu"_s);
    auto *note = new NoticeBox(MaterialIcons::infoOutline, AppTheme::info(), this);
    note->setText(
        u"Les tarifs s'appliquent par journée. Un tarif à 0 signifie que l'entrée est gratuite pour "
        u"ce type."_s);
    infos->addWidget(note);
    auto *puces = new QHBoxLayout;
    // Same order as the tariff rows, so chip i previews field i.
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        auto *puce = new KpiFigure(lignes[i].apercu, this);
        puce->setObjectName(u"apercu"_s + lignes[i].apercu);
        AppTheme::setTint(puce, lignes[i].couleur, 0.1);
        // A tinted chip: its text keeps off the edges of the tint.
        puce->layout()->setContentsMargins(10, 6, 10, 6);
        AppTheme::follow(puce, [puce, c = lignes[i].couleur] { puce->setLabelColor(AppTheme::readable(c)); });
        puces->addWidget(puce, 1);
        _apercus[i] = puce;
    }
    infos->addLayout(puces);

    // The chips' value colour is computed through readable at each refresh, so the preview is
    // redrawn when the theme changes.
    AppTheme::follow(this, [this] { _majApercu(); });
    connect(this, &SettingsPage::enregistrer, this, &PiscineParamTab::_sauvegarder);
}

// The comparison is exact: 0 gives "Gratuit", while 0.4 goes to the formatter like any other
// amount.
QString PiscineParamTab::apercu(double montant)
{
    return montant == 0 ? u"Gratuit"_s : Formatters::montant(montant);
}

// An empty field or one holding no amount counts as 0 here, so its chip reads "Gratuit" while the
// field is still being typed.
void PiscineParamTab::_majApercu()
{
    const auto lignes = lignesTarifs();
    for (std::size_t i = 0; i < _champs.size(); ++i)
        _apercus[i]->setValue(apercu(_champs[i]->value().value_or(0.0)),
                              AppTheme::readable(lignes[i].couleur), true);
}

// Returns nothing at the first field that is empty or holds no amount; otherwise each of the three
// members is written from its field before returning.
std::optional<TarifPiscine> PiscineParamTab::tarifsSaisis() const
{
    TarifPiscine tarifs;
    const auto lignes = lignesTarifs();
    for (std::size_t i = 0; i < _champs.size(); ++i) {
        const std::optional<double> montant = _champs[i]->value();
        if (!montant || _champs[i]->isEmpty())
            return std::nullopt;
        tarifs.*(lignes[i].champ) = *montant;
    }
    return tarifs;
}

void PiscineParamTab::_sauvegarder()
{
    // Every field says what is wrong with it at once; nothing is sent until all three hold an amount.
    bool valide = true;
    // requis is on the left of && so it runs for every field even after one has failed, and each
    // field shows its own error.
    for (MoneyField *champ : _champs)
        valide = ChampsCatalogue::requis(champ) && valide;
    // Even when every field passes requis, tarifsSaisis can still refuse, and then nothing is sent
    // either.
    const std::optional<TarifPiscine> tarifs = tarifsSaisis();
    if (!valide || !tarifs)
        return;
    setEnregistrement(true);
    // The edition count is taken before the save starts, so the reply can tell whether the page
    // was edited while it ran.
    const int edition = this->edition();
    // The reply is tied to this page; saving state is cleared first, whatever the outcome.
    Async::when(this, _onSave(*tarifs), [this, edition](bool fait) {
        setEnregistrement(false);
        // Edits made while the save ran stay to be saved.
        setModifiee(!fait || edition != this->edition());
        // Success and failure each show their own message; on failure the page stays modified by
        // the line above.
        if (fait)
            MessageBar::show(this, u"Tarifs piscine enregistrés"_s, AppTheme::info());
        else
            MessageBar::show(this, u"Erreur lors de la sauvegarde"_s, MessageBar::Failure);
    });
}
