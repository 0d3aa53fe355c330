// Step 4 of the booking wizard: the recap.
#include "screens/hebergements/nouvelle_reservation/etape_recap.h"

#include "base/formatters.h"
#include "screens/hebergements/nouvelle_reservation/caution_section.h"
#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
// A missing date reaches the recap as an invalid QDate (the form falls back to QDate()), and is
// shown as an empty value.
QString dateLongue(QDate date)
{
    return date.isValid() ? QLocale(QLocale::French, QLocale::France).toString(date, u"ddd d MMM yyyy"_s)
                          : QString();
}

// One row of a recap box: the label in a narrow column, the value in bold (in navy for an accent).
struct LigneRecap
{
    QString label;
    QString valeur;
    // When set, the value is drawn in the navy used for the box title.
    bool accent = false;
};

// A recap box: the title in bold navy, a line, then its rows.
void remplir(QWidget *box, const QString &titre, const QList<LigneRecap> &lignes)
{
    // The box is rebuilt on every call, because afficher runs on each refresh of step 4. Deleting
    // the layout does not delete its widgets, so the old direct children are deleted separately.
    delete box->layout();
    qDeleteAll(box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const QColor navy = AppTheme::departmentColor(u"hebergement");
    auto *grille = new QGridLayout(box);
    grille->setContentsMargins(14, 10, 14, 10);
    grille->setHorizontalSpacing(8);
    // The label column is at least 110 pixels wide so labels line up across the three boxes, and
    // the value column takes the remaining width.
    grille->setColumnMinimumWidth(0, 110);
    grille->setColumnStretch(1, 1);
    auto *entete = new QLabel(titre, box);
    AppTheme::setTextStyle(entete, AppTheme::TextStyle::Strong);
    AppTheme::setInk(entete, navy);
    // The title and the divider span both columns on rows 0 and 1, which is why the data rows
    // start at 2.
    grille->addWidget(entete, 0, 0, 1, 2);
    grille->addWidget(AppTheme::divider(Qt::Horizontal, box), 1, 0, 1, 2);
    int rangee = 2;
    for (const LigneRecap &l : lignes) {
        auto *label = new QLabel(l.label, box);
        AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
        auto *valeur = new QLabel(l.valeur, box);
        // The object name is built from the label, for example "recap_Arrivée", so each value can
        // be found by its row label.
        valeur->setObjectName(u"recap_"_s + l.label);
        valeur->setWordWrap(true);
        AppTheme::setTextStyle(valeur, AppTheme::TextStyle::Strong);
        if (l.accent)
            AppTheme::setInk(valeur, navy);
        grille->addWidget(label, rangee, 0);
        grille->addWidget(valeur, rangee, 1);
        ++rangee;
    }
}
} // namespace

EtapeRecap::EtapeRecap(QWidget *parent)
    : QWidget(parent)
{
    auto *colonne = new QVBoxLayout(this);
    auto *titre = new QLabel(u"Récapitulatif"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleMedium);
    colonne->addWidget(titre);
    // Pointers to the members let one loop create the three cards and store each in its own field.
    // They stay empty until afficher fills them.
    for (QWidget **box : {&_sejour, &_chambre, &_client}) {
        auto *cadre = new QFrame(this);
        AppTheme::makeCard(cadre);
        *box = cadre;
        colonne->addWidget(cadre);
    }
    _sejour->setObjectName(u"recapSejour"_s);
    _chambre->setObjectName(u"recapChambre"_s);
    _client->setObjectName(u"recapClient"_s);

    auto *bande = new QWidget(this);
    bande->setObjectName(u"montantEstime"_s);
    AppTheme::setGround(bande, AppTheme::Ground::Band);
    auto *rangee = new QHBoxLayout(bande);
    rangee->setContentsMargins(14, 12, 14, 12);
    rangee->addWidget(new IconLabel(MaterialIcons::payments, &AppTheme::onNavigation, 22, bande));
    auto *libelle = new QLabel(u"Montant estimé"_s, bande);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::NavigationTitle);
    rangee->addWidget(libelle, 1);
    _montant = new QLabel(bande);
    _montant->setObjectName(u"montantEstimeValeur"_s);
    AppTheme::setTextStyle(_montant, AppTheme::TextStyle::NavigationTitle);
    rangee->addWidget(_montant);
    colonne->addWidget(bande);

    _caution = new CautionSection(this);
    // A change to the deposit is passed on as change, so the form re-evaluates whether it can
    // continue.
    connect(_caution, &CautionSection::changed, this, &EtapeRecap::change);
    colonne->addWidget(_caution);
    colonne->addStretch(1);
}

// The family name is shown in capitals, followed by the first name. With no first name, trimmed()
// removes the trailing space. A room without a base rate shows a rate of 0.
void EtapeRecap::afficher(const NouvelleReservation &r, const Chambre &chambre)
{
    remplir(_sejour, u"Séjour"_s,
            {{u"Arrivée"_s, dateLongue(r.arrivee)},
             {u"Départ"_s, dateLongue(r.depart)},
             {u"Durée"_s, QString::number(r.nbNuits()) + u" nuit(s)"_s}});
    remplir(_chambre, u"Chambre"_s,
            {{u"Numéro"_s, u"Chambre "_s + chambre.numero},
             {u"Type"_s, Chambre::typeCourt(chambre.type)},
             {u"Tarif / nuit"_s, Formatters::montant(chambre.tarifBase.value_or(0.0))}});
    QList<LigneRecap> client{{u"Nom"_s, (r.nom.toUpper() + u' ' + r.prenom).trimmed()}};
    // Telephone and nationality rows appear only when filled. Persons and source rows are always
    // present.
    if (!r.telephone.isEmpty())
        client.append({u"Téléphone"_s, r.telephone});
    if (!r.nationalite.isEmpty())
        client.append({u"Nationalité"_s, r.nationalite});
    client.append({u"Personnes"_s, QString::number(r.nbPersonnes)});
    client.append({u"Source"_s, r.source});
    // This row appears only for a guest picked from the register, and it is the only accented row.
    if (r.clientId)
        client.append({u"Fiche"_s, u"Client existant #"_s + QString::number(*r.clientId), true});
    remplir(_client, u"Client"_s, client);
    _montant->setText(Formatters::montant(r.montantEstime()));
}

bool EtapeRecap::acceptable() const
{
    // This delegates entirely to the deposit section's own check.
    return _caution->isAcceptable();
}

void EtapeRecap::appliquer(NouvelleReservation &reservation) const
{
    const CautionSection::Caution caution = _caution->caution();
    // An amount is written only when the deposit is marked as taken, otherwise it is cleared. The
    // mode is written in every case.
    reservation.cautionMontant = _caution->percue() ? std::optional(caution.montant) : std::nullopt;
    reservation.cautionMode = caution.mode;
}
