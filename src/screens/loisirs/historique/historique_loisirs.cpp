// The pool and game-room histories of the leisure screen.
#include "screens/loisirs/historique/historique_loisirs.h"

#include "base/clock.h"
#include "screens/loisirs/type_visiteur.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
// Formats a moment with a French locale as two-digit day and month, then 24-hour hours and
// minutes; each history card shows it after the duration.
QString heureHistoriqueLoisirs(const QDateTime &moment)
{
    return QLocale(QLocale::French, QLocale::France).toString(moment, u"dd/MM HH:mm"_s);
}

} // namespace

HistoriquePiscineTab::HistoriquePiscineTab(AuthService &auth, QWidget *parent)
    : HistoriqueTab({MaterialIcons::pool, u"Aucune sortie piscine sur cette période"_s, u" accès"_s}, parent)
    , _service(auth)
{
    setObjectName(u"historiquePiscineTab"_s);
    // setLecture pairs two functions: one reads the chosen date range through this tab's own
    // service, the other turns the result into the tab's content.
    setLecture<HistoriquePiscine>(
        [this](QDate debut, QDate fin) { return _service.getHistoriquePiscine(debut, fin); },
        [](const HistoriquePiscine &h) {
            // The headline total is the on-site and room amounts added together, and the two
            // summary cards show each one apart. The list of cards starts empty and is filled
            // below.
            HistoriqueContenu contenu{h.totalSurPlace + h.totalChambre,
                                      {HistoriqueSyntheseCard::surPlace(h.totalSurPlace),
                                       HistoriqueSyntheseCard::chambre(h.totalChambre)},
                                      {}};
            // The clock is read once per load, so every entry still in the pool is measured to the
            // same moment.
            const QDateTime maintenant = Clock::now();
            for (const AccesPiscine &a : h.acces)
                contenu.cartes.append(carte(a, maintenant));
            return contenu;
        });
}

HistoriqueCarte HistoriquePiscineTab::carte(const AccesPiscine &acces, const QDateTime &maintenant)
{
    const TypeVisiteur type = TypeVisiteur::de(acces.typeClient);
    // An entry with no exit time is still in the pool: both its duration and the time shown on its
    // card run to maintenant.
    const QDateTime sortie = acces.heureSortie.value_or(maintenant);
    HistoriqueCarte c;
    c.couleur = type.couleur;
    c.icone = MaterialIcons::pool;
    c.titre = acces.clientNom.isEmpty() ? u"—"_s : acces.clientNom;
    c.puce = type.label;
    c.couleurPuce = type.couleur;
    // The duration is in whole minutes, cut down by integer division. For example, an entry at
    // 14:00 with an exit at 15:29:59 gives 5399 seconds, which is 89 minutes.
    c.detail =
        dureeLoisirs(acces.heureEntree.secsTo(sortie) / 60) + u" · "_s + heureHistoriqueLoisirs(sortie);
    c.montant = acces.tarif;
    // An entry counts as charged to a room when its payment mode says so, or when a resident has a
    // non-empty room number whatever the mode. Otherwise the card shows the payment mode.
    const bool chambre =
        acces.modeReglement == u"chambre"_s ||
        (acces.typeClient == u"resident" && !acces.chambreNumero.value_or(QString()).isEmpty());
    if (chambre)
        c.setChambre(acces.chambreNumero);
    else
        c.setModeReglement(acces.modeReglement);
    return c;
}

HistoriqueJeuxTab::HistoriqueJeuxTab(AuthService &auth, QWidget *parent)
    : HistoriqueTab(
          {MaterialIcons::sportsEsports, u"Aucune session terminée sur cette période"_s, u" session(s)"_s},
          parent)
    , _service(auth)
{
    setObjectName(u"historiqueJeuxTab"_s);
    setLecture<HistoriqueJeux>(
        [this](QDate debut, QDate fin) { return _service.getHistoriqueJeux(debut, fin); },
        [](const HistoriqueJeux &h) {
            HistoriqueContenu contenu{h.totalSurPlace + h.totalChambre,
                                      {HistoriqueSyntheseCard::surPlace(h.totalSurPlace),
                                       HistoriqueSyntheseCard::chambre(h.totalChambre)},
                                      {}};
            for (const ReservationLoisir &r : h.reservations)
                contenu.cartes.append(carte(r));
            return contenu;
        });
}

QString HistoriqueJeuxTab::typeFromNom(const QString &nom)
{
    // The lower-cased name is tested against these words in table order, and the first match wins.
    // "Table Ping-Pong" gives "ping_pong", and a name holding both "billard" and "console" gives
    // "billard". The truncated "karaok" also matches an accented "Karaoké".
    static const std::pair<QStringView, QStringView> motsTypes[]{{u"billard", u"billard"},
                                                                 {u"ping", u"ping_pong"},
                                                                 {u"baby", u"baby_foot"},
                                                                 {u"console", u"console"},
                                                                 {u"karaok", u"karaoke"}};
    const QString minuscule = nom.toLower();
    for (const auto &[mot, type] : motsTypes)
        if (minuscule.contains(mot))
            return type.toString();
    return u"autre"_s;
}

HistoriqueCarte HistoriqueJeuxTab::carte(const ReservationLoisir &r)
{
    // Only the type is set on a blank equipment, so the card's colour and icon follow the type
    // guessed from the booking's equipment name.
    EquipementLoisir jeu;
    jeu.type = typeFromNom(r.equipementNom);
    HistoriqueCarte c;
    c.couleur = jeu.couleur();
    c.icone = jeu.icone();
    c.titre = r.clientNom.isEmpty() ? u"—"_s : r.clientNom;
    c.puce = r.equipementNom;
    c.couleurPuce = c.couleur;
    c.detail = dureeLoisirs(r.debut.secsTo(r.fin) / 60) + u" · "_s + heureHistoriqueLoisirs(r.fin);
    c.montant = r.tarif;
    // Unlike pool entries, a room number makes a game booking count as a room charge only when its
    // price is above zero. A free booking with a room number shows its payment mode instead.
    const bool chambre =
        r.modeReglement == u"chambre"_s || (!r.chambreNumero.value_or(QString()).isEmpty() && r.tarif > 0);
    if (chambre)
        c.setChambre(r.chambreNumero);
    else
        c.setModeReglement(r.modeReglement);
    return c;
}
