// The hotel's identity: name and star rating, location, contacts and legal numbers.
#include "screens/parametres/hotel/info_hotel_page.h"

#include "models/config_hotel.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Every text field goes through `ajouter`, which records it in _champs together with the
// ConfigHotel member it edits and whether it is required. appliquer and valider then work from
// that list alone.
InfoHotelPage::InfoHotelPage(const ConfigHotel &config, QWidget *parent)
    : HotelSousPage(u"pageInformations"_s, parent)
    , _etoiles(config.etoiles)
{
    // `valeur` is a pointer to a ConfigHotel member. It both fills the field from the
    // configuration and tells appliquer where to write the text back.
    const auto ajouter = [&](QBoxLayout *ou, const QString &label, const QString &nom,
                             QString ConfigHotel::*valeur, bool requis) {
        // Fields in a row layout that has no parent widget yet are parented to the page itself.
        auto *f = champ(label, nom, config.*valeur, ou->parentWidget() ? ou->parentWidget() : this);
        _champs.append({f, valeur, requis});
        ou->addWidget(f, 1);
        return f;
    };
    // A horizontal row added to a column, so two fields share one line with equal stretch.
    const auto paire = [](QVBoxLayout *colonne) {
        auto *rangee = new QHBoxLayout;
        colonne->addLayout(rangee);
        return rangee;
    };

    QVBoxLayout *identite =
        section(false, u"Identité de l'établissement"_s, MaterialIcons::hotel, u"sectionIdentite"_s);
    ajouter(identite, u"Nom de l'hôtel"_s, u"nom"_s, &ConfigHotel::nom, true);
    identite->addWidget(legende(u"Classement étoiles"_s, identite->parentWidget()));
    auto *etoiles = new QHBoxLayout;
    // Five star buttons. Clicking star n goes through toucherEtoile, which toggles the rating;
    // their icons are set in _majEtoiles.
    for (int n = 1; n <= 5; ++n) {
        auto *b = new QToolButton(identite->parentWidget());
        b->setObjectName(u"etoile%1"_s.arg(n));
        b->setAccessibleName(n == 1 ? u"1 étoile"_s : u"%1 étoiles"_s.arg(n));
        b->setAutoRaise(true);
        b->setIconSize(QSize(26, 26));
        connect(b, &QToolButton::clicked, this, [this, n] { toucherEtoile(n); });
        _etoilesBoutons.append(b);
        etoiles->addWidget(b);
    }
    // The "Non classé" caption is shown in place of any filled star when the rating is 0.
    _nonClasse = new QLabel(u"Non classé"_s, identite->parentWidget());
    _nonClasse->setObjectName(u"nonClasse"_s);
    AppTheme::setTextStyle(_nonClasse, AppTheme::TextStyle::Caption);
    QFont italique = _nonClasse->font();
    italique.setItalic(true);
    _nonClasse->setFont(italique);
    etoiles->addWidget(_nonClasse);
    etoiles->addStretch(1);
    identite->addLayout(etoiles);
    // Repaints the star icons with the current theme's colours, including the first time.
    AppTheme::follow(this, [this] { _majEtoiles(); });

    QVBoxLayout *lieu = section(false, u"Localisation"_s, MaterialIcons::flag, u"sectionLocalisation"_s);
    ajouter(lieu, u"Adresse complète"_s, u"adresse"_s, &ConfigHotel::adresse, true);
    QHBoxLayout *villePays = paire(lieu);
    ajouter(villePays, u"Ville"_s, u"ville"_s, &ConfigHotel::ville, true);
    ajouter(villePays, u"Pays"_s, u"pays"_s, &ConfigHotel::pays, true);

    QVBoxLayout *contact = section(true, u"Contact"_s, MaterialIcons::phone, u"sectionContact"_s);
    QHBoxLayout *fixes = paire(contact);
    ajouter(fixes, u"Tél. Fixe"_s, u"telephone"_s, &ConfigHotel::telephone, false);
    ajouter(fixes, u"Mobile 1"_s, u"mobile1"_s, &ConfigHotel::mobile1, false);
    QHBoxLayout *mobiles = paire(contact);
    ajouter(mobiles, u"Mobile 2 (facultatif)"_s, u"mobile2"_s, &ConfigHotel::mobile2, false);
    ajouter(mobiles, u"Mobile 3 (facultatif)"_s, u"mobile3"_s, &ConfigHotel::mobile3, false);
    ajouter(contact, u"E-mail"_s, u"email"_s, &ConfigHotel::email, false);
    ajouter(contact, u"Site web (facultatif)"_s, u"siteWeb"_s, &ConfigHotel::siteWeb, false);

    QVBoxLayout *legal =
        section(true, u"Informations légales"_s, MaterialIcons::checkCircle, u"sectionLegale"_s);
    ajouter(legal, u"RCCM"_s, u"rccm"_s, &ConfigHotel::rccm, false);
    ajouter(legal, u"IFU"_s, u"ifu"_s, &ConfigHotel::ifu, false);
    ajouter(legal, u"N° d'autorisation"_s, u"numAutorisation"_s, &ConfigHotel::numAutorisation, false);
}

void InfoHotelPage::appliquer(ConfigHotel &record) const
{
    // Every recorded field is written back trimmed, so a name made only of blanks is stored as
    // empty.
    for (const Champ &c : _champs)
        record.*(c.valeur) = c.field->text().trimmed();
    record.etoiles = _etoiles;
}

bool InfoHotelPage::valider()
{
    // Every field is checked, with no early exit, so each blank required field shows its message
    // at once. Optional fields have their error cleared.
    bool valide = true;
    for (const Champ &c : _champs) {
        const bool vide = c.requis && c.field->text().trimmed().isEmpty();
        c.field->setError(vide ? u"Champ requis"_s : QString());
        valide = valide && !vide;
    }
    return valide;
}

void InfoHotelPage::toucherEtoile(int n)
{
    // Tapping the current rating again clears it to 0; any other star sets that count. From 3,
    // tapping 3 gives 0 and tapping 4 gives 4.
    _etoiles = _etoiles == n ? 0 : n;
    _majEtoiles();
    marquer();
    // HotelTab forwards this signal to TaxesHotelPage::setEtoiles, which updates the TDT example
    // there.
    Q_EMIT etoilesChange(_etoiles);
}

void InfoHotelPage::_majEtoiles()
{
    const AppTheme &theme = AppTheme::current();
    for (int i = 0; i < _etoilesBoutons.size(); ++i) {
        // Star i (counted from 0) is filled when i + 1 does not exceed the rating: with 3, stars 0
        // to 2 are filled and 3 to 4 are not.
        const bool pleine = i + 1 <= _etoiles;
        _etoilesBoutons[i]->setIcon(
            MaterialIcons::icon(MaterialIcons::star, pleine ? AppTheme::rating() : theme.border));
    }
    _nonClasse->setVisible(_etoiles == 0);
}
