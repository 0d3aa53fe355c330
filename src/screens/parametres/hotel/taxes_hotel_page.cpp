// The hotel's tax regime, VAT rates and tourist tax.
#include "screens/parametres/hotel/taxes_hotel_page.h"

#include "models/config_hotel.h"
#include "widgets/app_theme.h"
#include "widgets/check_row.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// Each pair holds the code stored in the configuration and the label shown in the list. regimeCode
// accepts only these four codes.
constexpr std::array<std::pair<QStringView, QStringView>, 4> regimes{{
    {u"CME", u"CME — Contribution de Moyenne Entreprises"},
    {u"RSI", u"RSI — Régime Simplifié d'Imposition"},
    {u"RNI", u"RNI — Régime Normal d'Imposition"},
    {u"RND", u"RND — Régime Non Déterminé"},
}};
// The only regime that brings in VAT: the rate fields, the VAT-included options and the rate
// checks all depend on it.
const QString rni = u"RNI"_s;

// Hundredths of a percent: the finest rate a document prints.
constexpr qsizetype decimalesTaux = 2;

// A wrapped caption label used for the line that explains the chosen regime.
QLabel *explication(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
    return label;
}
} // namespace

// The star count comes in separately from the configuration so that the TDT example can follow the
// rating as it is edited on the information page.
TaxesHotelPage::TaxesHotelPage(const ConfigHotel &config, int etoiles, QWidget *parent)
    : HotelSousPage(u"pageTaxes"_s, parent)
    , _etoiles(etoiles)
{
    QVBoxLayout *regime =
        section(false, u"Régime fiscal"_s, MaterialIcons::accountBalanceWallet, u"sectionRegime"_s);
    QWidget *carte = regime->parentWidget();
    regime->addWidget(legende(u"Régime fiscal"_s, carte));
    _regimes = new QComboBox(carte);
    _regimes->setObjectName(u"regime"_s);
    _regimes->setAccessibleName(u"Régime fiscal"_s);
    // An empty or unknown regime selects no entry, so this placeholder shows instead.
    _regimes->setPlaceholderText(u"Sélectionner un régime fiscal"_s);
    for (const auto &[code, label] : regimes)
        _regimes->addItem(label.toString(), code.toString());
    connect(_regimes, &QComboBox::activated, this,
            [this](int index) { _choisirRegime(_regimes->itemData(index).toString()); });
    regime->addWidget(_regimes);
    _infoRegime = explication(carte);
    _infoRegime->setObjectName(u"infoRegime"_s);
    _infoRegime->setAutoFillBackground(true);
    _infoRegime->setMargin(8);
    regime->addWidget(_infoRegime);

    QVBoxLayout *tva =
        section(false, u"TVA — Taxe sur la Valeur Ajoutée"_s, MaterialIcons::payment, u"sectionTva"_s);
    carte = tva->parentWidget();
    // The whole VAT card is kept so that _majRegime can hide it for any regime other than RNI.
    _sectionTva = static_cast<QFrame *>(carte);
    auto *taux = new QHBoxLayout;
    const auto champTaux = [&](const QString &legendeTexte, const QString &nom) {
        auto *colonne = new QVBoxLayout;
        colonne->addWidget(legende(legendeTexte, carte));
        // The rate fields start empty; recharger fills them from the configuration at the end of
        // the constructor.
        TextField *f = champ(u"Ex : 18"_s, nom, QString(), carte);
        f->lineEdit()->setAccessibleName(legendeTexte);
        colonne->addWidget(f);
        taux->addLayout(colonne, 1);
        return f;
    };
    _tva = champTaux(u"TVA Hébergement & Restauration (%)"_s, u"tvaHebergement"_s);
    _tvaAutres = champTaux(u"TVA Autres services (%)"_s, u"tvaAutres"_s);
    tva->addLayout(taux);
    tva->addWidget(legende(u"Hébergement & Restauration : chambres, nourriture, boissons.\n"
                           u"Autres services : pressing, piscine, jeux, salle de conférence…"_s,
                           carte));

    QVBoxLayout *tdt =
        section(true, u"TDT — Taxe de Développement Touristique"_s, MaterialIcons::flag, u"sectionTdt"_s);
    carte = tdt->parentWidget();
    auto *legaux = new QLabel(carte);
    legaux->setObjectName(u"tarifsLegaux"_s);
    legaux->setTextFormat(Qt::RichText);
    legaux->setText(u"<b>Tarifs légaux (LF 2024 — Burkina Faso)</b><br>"
                    u"• 3 étoiles et plus : <b>1 000 FCFA</b><br>• 2 étoiles : <b>700 FCFA</b><br>"
                    u"• 1 étoile : <b>500 FCFA</b><br>• Non classé : <b>200 FCFA</b>"_s);
    legaux->setMargin(8);
    AppTheme::setTint(legaux, AppTheme::pending(), 0.12);
    tdt->addWidget(legaux);
    tdt->addWidget(legende(u"Montant TDT (FCFA / chambre / nuit)"_s, carte));
    auto *ligneTdt = new QHBoxLayout;
    // The amount is read back through value(), and an empty or unreadable amount is stored as 0.
    _tdt = new MoneyField(u"Montant TDT (FCFA / chambre / nuit)"_s, carte);
    _tdt->setObjectName(u"tdt"_s);
    connect(_tdt, &MoneyField::edited, this, [this] { marquer(); });
    ligneTdt->addWidget(_tdt, 1);
    // Puts the legal amount for the current star count into the field and marks the page; it does
    // not save.
    auto *appliquer = new QPushButton(u"Appliquer\nle tarif légal"_s, carte);
    appliquer->setObjectName(u"appliquerTarifLegal"_s);
    appliquer->setAccessibleName(u"Appliquer le tarif légal"_s);
    AppTheme::setButtonKind(appliquer, AppTheme::ButtonKind::Outlined);
    AppTheme::setAccent(appliquer, AppTheme::pending());
    connect(appliquer, &QPushButton::clicked, this, &TaxesHotelPage::appliquerTarifLegal);
    ligneTdt->addWidget(appliquer, 0, Qt::AlignTop);
    tdt->addLayout(ligneTdt);
    _tdtIncluse = new CheckRow(u"TDT incluse dans le prix de la chambre"_s, u"tdtIncluse"_s,
                               AppTheme::positive(), carte);
    _tdtIncluse->setExplanations(
        u"Le prix affiché comprend déjà la TDT — elle n'est pas ajoutée sur la facture."_s,
        u"La TDT sera ajoutée en sus sur chaque facture."_s);
    tdt->addWidget(_tdtIncluse);
    connect(_tdtIncluse, &CheckRow::clicked, this, [this] { marquer(); });

    QVBoxLayout *ttc =
        section(true, u"TVA incluse dans les prix"_s, MaterialIcons::checkCircle, u"sectionTtc"_s);
    carte = ttc->parentWidget();
    // Like the VAT card, the VAT-included card is shown only under RNI.
    _sectionTtc = static_cast<QFrame *>(carte);
    // Each row reads as either VAT-included or pre-tax pricing and marks the page on click.
    const auto ligneTtc = [&](const QString &titre, const QString &nom) {
        auto *ligne = new CheckRow(titre, nom, AppTheme::departmentColor(u"hebergement"), carte);
        ligne->setExplanations(
            u"Le tarif affiché inclut déjà la TVA — elle est extraite pour la facturation."_s,
            u"Le tarif est HT — la TVA est ajoutée au moment de la facturation."_s);
        ttc->addWidget(ligne);
        connect(ligne, &CheckRow::clicked, this, [this] { marquer(); });
        return ligne;
    };
    _chambresTtc = ligneTtc(u"TVA incluse dans le prix des chambres"_s, u"chambresTtc"_s);
    _sallesTtc = ligneTtc(u"TVA incluse dans le prix des salles de conférence"_s, u"sallesTtc"_s);
    _servicesTtc = ligneTtc(u"TVA incluse dans le prix des services (Restaurant, Piscine, Jeux, Pressing)"_s,
                            u"servicesTtc"_s);

    AppTheme::follow(this, [this] { _majRegime(); });
    // Fills every field from the configuration and clears the modified mark, then sets the TDT
    // example from the star count.
    recharger(config);
    _majTdt();
}

TaxesHotelPage::TauxLu TaxesHotelPage::lireTaux(const QString &texte)
{
    // An empty rate reads as 0 with no message, so a blank field is a valid rate of 0.
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return {0.0, {}};
    // Digits only, no group separator: "18 5" is no rate, rather than 185 %.
    static const QRegularExpression forme(u"^(-?)(\\d*)(?:[.,](\\d*))?$"_s);
    const QRegularExpressionMatch m = forme.match(t);
    const QString entier = m.captured(2);
    QString decimales = m.captured(3);
    // A text that does not match, or a lone sign or separator with no digit, is rejected. The
    // message depends on whether removing the blanks would give a well-formed rate.
    if (!m.hasMatch() || (entier.isEmpty() && decimales.isEmpty())) {
        // Digits grouped by blanks (plain, no-break or narrow) are named as such.
        QString serre = t;
        serre.removeIf([](QChar c) { return c.isSpace(); });
        // "18 5" shrinks to "185", which matches, so the grouping message is shown. "abc" has no
        // blank to remove and gets "Invalide".
        const bool groupe = serre != t &&
                            std::any_of(serre.cbegin(), serre.cend(), [](QChar c) { return c.isDigit(); }) &&
                            forme.match(serre).hasMatch();
        return {std::nullopt, groupe ? u"Un taux s'écrit sans espace (ex. : 18,5)"_s : u"Invalide"_s};
    }
    // Trailing zeros of the fraction are dropped before the digit count is checked, so "18,250"
    // passes as 18.25 while "18,255" is refused.
    while (decimales.endsWith(u'0'))
        decimales.chop(1);
    // Rebuilds a parseable number whatever part is missing: "18" becomes "018.0" and ",5" becomes
    // "0.50". The value is 18 and 0.5.
    const double valeur = (u"0"_s + entier + u'.' + decimales + u'0').toDouble();
    // A minus sign is refused only on a non-zero value, so "-0" reads as 0. The sign is checked
    // before the decimals, so "-1,234" gets the range message.
    if (!m.captured(1).isEmpty() && valeur > 0)
        return {std::nullopt, u"Le taux va de 0 à 100 %"_s};
    if (decimales.size() > decimalesTaux)
        return {std::nullopt, u"Deux décimales au plus (ex. : 18,25)"_s};
    if (valeur > 100)
        return {std::nullopt, u"Le taux va de 0 à 100 %"_s};
    return {valeur, {}};
}

QString TaxesHotelPage::regimeCode(const QString &stocke)
{
    // The stored code is matched without regard to case or surrounding blanks: " rni " gives
    // "RNI". An unknown code gives an empty string.
    const QString code = stocke.trimmed().toUpper();
    for (const auto &r : regimes)
        if (r.first == code)
            return code;
    return {};
}

QString TaxesHotelPage::nombreAffiche(double valeur)
{
    // Zero, negative and NaN values show an empty field, which lireTaux reads back as 0.
    if (!(valeur > 0))
        return {};
    // Four decimals, then the trailing zeros and any bare point are removed, and the point becomes
    // a comma: 18.5 shows "18,5" and 18 shows "18".
    QString texte = QString::number(valeur, 'f', 4);
    while (texte.endsWith(u'0'))
        texte.chop(1);
    if (texte.endsWith(u'.'))
        texte.chop(1);
    return texte.replace(u'.', u',');
}

int TaxesHotelPage::tdtLegale(int etoiles)
{
    // Ratings of 3 and above share the top amount. Any value below 1, including 0, gets the
    // unclassified amount.
    if (etoiles >= 3)
        return 1000;
    if (etoiles == 2)
        return 700;
    return etoiles == 1 ? 500 : 200;
}

void TaxesHotelPage::appliquer(ConfigHotel &record) const
{
    record.regimeFiscal = _regime;
    const bool soumis = _regime == rni;
    // Outside RNI both rates are stored as 0 whatever the fields hold. A rate text that cannot be
    // read is also stored as 0.
    record.tvaHebergement = soumis ? lireTaux(_tva->text()).valeur.value_or(0.0) : 0.0;
    record.tvaAutres = soumis ? lireTaux(_tvaAutres->text()).valeur.value_or(0.0) : 0.0;
    record.tdt = _tdt->value().value_or(0.0);
    record.tdtIncluse = _tdtIncluse->isChecked();
    record.chambresPrixTtc = _chambresTtc->isChecked();
    record.sallesPrixTtc = _sallesTtc->isChecked();
    record.servicesPrixTtc = _servicesTtc->isChecked();
}

bool TaxesHotelPage::valider()
{
    // The TDT amount is checked under every regime. The rates are checked only under RNI, where
    // each field's message is replaced, or cleared when the value is valid.
    bool valide = _tdt->isAcceptable();
    if (_regime == rni) {
        for (TextField *f : {_tva, _tvaAutres}) {
            const TauxLu lu = lireTaux(f->text());
            f->setError(lu.message);
            valide = valide && lu.valeur;
        }
    }
    return valide;
}

void TaxesHotelPage::recharger(const ConfigHotel &config)
{
    // An unknown stored regime becomes empty, which shows the placeholder and hides both VAT
    // cards.
    _regime = regimeCode(config.regimeFiscal);
    _tva->setText(nombreAffiche(config.tvaHebergement));
    _tvaAutres->setText(nombreAffiche(config.tvaAutres));
    _tdt->setText(nombreAffiche(config.tdt));
    _tdtIncluse->setChecked(config.tdtIncluse);
    _chambresTtc->setChecked(config.chambresPrixTtc);
    _sallesTtc->setChecked(config.sallesPrixTtc);
    _servicesTtc->setChecked(config.servicesPrixTtc);
    // Old rate errors are cleared, since the new values have not been checked yet.
    for (TextField *f : {_tva, _tvaAutres})
        f->setError({});
    _majRegime();
    // Cleared after every field is set, so a page filled from the server reads as unmodified.
    setModifiee(false);
}

void TaxesHotelPage::setEtoiles(int etoiles)
{
    // Only the example in the TDT field changes with the rating. The amount already entered stays
    // as it is.
    _etoiles = etoiles;
    _majTdt();
}

void TaxesHotelPage::appliquerTarifLegal()
{
    // Writes the amount for the current rating, for example 700 for two stars, and marks the page
    // so that it gets saved.
    _tdt->setText(QString::number(tdtLegale(_etoiles)));
    marquer();
}

void TaxesHotelPage::_choisirRegime(const QString &code)
{
    _regime = code;
    _majRegime();
    marquer();
}

void TaxesHotelPage::_majRegime()
{
    // findData gives -1 for an empty regime, which clears the selection so the placeholder is
    // shown.
    _regimes->setCurrentIndex(_regimes->findData(_regime));
    const bool soumis = _regime == rni;
    _sectionTva->setVisible(soumis);
    _sectionTtc->setVisible(soumis);
    _infoRegime->setVisible(!_regime.isEmpty());
    // The explanation and its tint tell the user whether the chosen regime brings in VAT. Both are
    // hidden when no regime is chosen.
    _infoRegime->setText(soumis ? u"Le RNI est le seul régime soumis à la TVA."_s
                                : u"Ce régime n'est pas soumis à la TVA."_s);
    AppTheme::setTint(_infoRegime, soumis ? AppTheme::positive() : AppTheme::pending(), 0.12);
}

void TaxesHotelPage::_majTdt()
{
    // The example follows the rating: with 0 stars the field suggests 200.
    _tdt->setPlaceholder(u"Ex : "_s + QString::number(tdtLegale(_etoiles)));
}
