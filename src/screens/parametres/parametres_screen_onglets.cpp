// The settings screen, continued: each tab handed the operations that change what it shows, and the
// re-reads that follow a change (the screen's loading is in parametres_screen.cpp).
#include "screens/parametres/parametres_screen.h"

#include "screens/parametres/hebergement/hebergement_tab.h"
#include "screens/parametres/housekeeping/housekeeping_tab.h"
#include "screens/parametres/imprimante/impression_ticket_tab.h"
#include "screens/parametres/jeux/jeux_hotel_tab.h"
#include "screens/parametres/restaurant/config_resto_tab.h"
#include "screens/parametres/utilisateurs/utilisateurs_tab.h"
#include "widgets/tab_page.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Builds the lodging tab. Every operation hands its service call to _changer along with the member
// it changes and the read that refreshes it. A change made in the tab therefore reaches the held
// lists only through the screen.
void ParametresScreen::_construireHebergement()
{
    HebergementTab::Operations hebergement{
        .onSaveType =
            [this](TypeChambre t) {
                return _changer(_service.sauvegarderTypeChambre(std::move(t)), &ParametresScreen::_types,
                                &ParametresService::getTypeChambres);
            },
        .onDeleteType =
            [this](int id) {
                // The id passed as the fourth argument makes _changer drop that type from _types
                // as soon as the server takes the deletion, before the re-read answers.
                return _changer(_service.supprimerTypeChambre(id), &ParametresScreen::_types,
                                &ParametresService::getTypeChambres, id);
            },
        .onInitTypes =
            [this] {
                // Filling in the default types is handled like a save: when it succeeds, the whole
                // _types list is read again.
                return _changer(_service.initTypesDefaut(), &ParametresScreen::_types,
                                &ParametresService::getTypeChambres);
            },
        .onSaveChambre = [this](ChambreParam c) { return _sauvegarderChambre(std::move(c)); },
        .onDeleteChambre =
            [this](int id) {
                return _changer(_service.supprimerChambre(id), &ParametresScreen::_chambres,
                                &ParametresService::getChambres, id);
            },
        .onSaveSalle =
            [this](SalleConference s) {
                return _changer(_service.sauvegarderSalle(std::move(s)), &ParametresScreen::_salles,
                                &ParametresService::getSallesConference);
            },
        .onDeleteSalle =
            [this](int id) {
                return _changer(_service.supprimerSalle(id), &ParametresScreen::_salles,
                                &ParametresService::getSallesConference, id);
            },
    };
    // The tab is held through a QPointer, so code such as _majIdentite can test whether it still
    // exists before using it.
    _hebergementTab = new HebergementTab(std::move(hebergement));
    _pageHebergement->setContent(_hebergementTab);
    _pageHebergement->setState(TabPage::State::Content);
}

// Builds the restaurant, housekeeping and games tabs the same way. Each delete passes its id, so
// the record leaves the held list before the re-read.
void ParametresScreen::_construireCatalogues()
{
    ConfigRestoTab::Operations restauration{
        .onSaveTable =
            [this](TableParam t) {
                return _changer(_service.sauvegarderTableRestaurant(std::move(t)), &ParametresScreen::_tables,
                                &ParametresService::getTablesRestaurant);
            },
        .onDeleteTable =
            [this](int id) {
                return _changer(_service.supprimerTableRestaurant(id), &ParametresScreen::_tables,
                                &ParametresService::getTablesRestaurant, id);
            },
        .onSaveServeur =
            [this](ServeurRestaurant s) {
                return _changer(_service.sauvegarderServeur(std::move(s)), &ParametresScreen::_serveurs,
                                &ParametresService::getServeursRestaurant);
            },
        .onDeleteServeur =
            [this](int id) {
                return _changer(_service.supprimerServeur(id), &ParametresScreen::_serveurs,
                                &ParametresService::getServeursRestaurant, id);
            },
        // Saved over the configuration read from the server, never over a default one.
        .onSaveOptions = [this](bool numerotees) { return changerTablesNumerotees(numerotees); },
    };
    // The tab starts from the numbered-tables flag of the held configuration. Later switches go
    // through changerTablesNumerotees, which saves that configuration whole.
    _configRestoTab = new ConfigRestoTab(std::move(restauration), _config->tablesNumerotees);
    _pageRestauration->setContent(_configRestoTab);

    HousekeepingTab::Operations housekeeping{
        .onSavePersonnel =
            [this](PersonnelHK p) {
                return _changer(_service.sauvegarderPersonnelHK(std::move(p)), &ParametresScreen::_personnel,
                                &ParametresService::getPersonnelHK);
            },
        .onDeletePersonnel =
            [this](int id) {
                return _changer(_service.supprimerPersonnelHK(id), &ParametresScreen::_personnel,
                                &ParametresService::getPersonnelHK, id);
            },
        .onSaveArticle =
            [this](ArticlePressing a) {
                return _changer(_service.sauvegarderArticlePressing(std::move(a)),
                                &ParametresScreen::_articles, &ParametresService::getArticlesPressing);
            },
        .onDeleteArticle =
            [this](int id) {
                return _changer(_service.supprimerArticlePressing(id), &ParametresScreen::_articles,
                                &ParametresService::getArticlesPressing, id);
            },
        .onInitArticles =
            [this] {
                // As with onInitTypes, adding the default pressing articles is followed by a full
                // re-read of _articles.
                return _changer(_service.initArticlesPressingDefaut(), &ParametresScreen::_articles,
                                &ParametresService::getArticlesPressing);
            },
    };
    _housekeepingTab = new HousekeepingTab(std::move(housekeeping));
    _pageHousekeeping->setContent(_housekeepingTab);

    JeuxHotelTab::Operations jeux{
        .onSave =
            [this](JeuHotel j) {
                return _changer(_service.sauvegarderJeu(std::move(j)), &ParametresScreen::_jeux,
                                &ParametresService::getJeuxHotel);
            },
        .onDelete =
            [this](int id) {
                return _changer(_service.supprimerJeu(id), &ParametresScreen::_jeux,
                                &ParametresService::getJeuxHotel, id);
            },
    };
    _jeuxTab = new JeuxHotelTab(std::move(jeux));
    _pageJeux->setContent(_jeuxTab);
}

// Users go through their own methods rather than _changer. A save shows in the held list at once,
// a deletion only removes the entry locally, and the active switch stores the whole held account.
void ParametresScreen::_construireUtilisateurs()
{
    UtilisateursTab::Operations utilisateurs{
        .onSave =
            [this](UtilisateurHotel u, std::optional<QString> motDePasse) {
                return _sauvegarderUtilisateur(std::move(u), std::move(motDePasse));
            },
        .onDelete = [this](int id) { return _supprimerUtilisateur(id); },
        .onToggleActif = [this](int id, bool actif) { return _changerActif(id, actif); },
    };
    _utilisateursTab = new UtilisateursTab(std::move(utilisateurs));
    _pageUtilisateurs->setContent(_utilisateursTab);
}

namespace {
// The hotel's identity as tickets carry it: the address and the city, those given, joined by " - ".
ImpressionTicketTab::Hotel hotelDesTickets(const std::optional<ConfigHotel> &config)
{
    // Without a configuration, the ticket identity stays default-constructed.
    ImpressionTicketTab::Hotel hotel;
    if (config) {
        hotel.nom = config->nom;
        hotel.telephone = config->telephone;
        QStringList adresse;
        // Empty parts are skipped, so the separator never dangles. Address "A" with city "B" gives
        // "A - B", address "A" with no city gives "A", and neither gives an empty string.
        for (const QString &partie : {config->adresse, config->ville})
            if (!partie.isEmpty())
                adresse.append(partie);
        hotel.adresse = adresse.join(u" - "_s);
        hotel.devise = config->devise;
    }
    return hotel;
}
} // namespace

void ParametresScreen::_construireImpression()
{
    // The identity is copied when the tab is built. _majIdentite hands it again after a successful
    // save or an accepted re-read of the configuration.
    _impressionTab = new ImpressionTicketTab(hotelDesTickets(_config.value()));
    _pageImpression->setContent(_impressionTab);
    _pageImpression->setState(TabPage::State::Content);
}

template <typename R>
QCoro::Task<bool> ParametresScreen::_changer(QCoro::Task<bool> changement, QList<R> ParametresScreen::*liste,
                                             QCoro::Task<QList<R>> (ParametresService::*lecture)(),
                                             std::optional<int> supprime)
{
    // The screen can be destroyed while the request is out. Every use after an await goes through
    // self, which is null by then.
    QPointer<ParametresScreen> self(this);
    const bool fait = co_await std::move(changement);
    // Only a deletion the server took prunes the held list locally. For example, deleting id 7
    // removes every record whose id is 7, and the tabs see the shorter list before the re-read
    // answers.
    if (fait && self && supprime) {
        (self->*liste).removeIf([id = *supprime](const R &r) { return r.id == id; });
        self->_majCatalogues();
    }
    // The re-read runs for saves and deletions alike. The value returned is the change's own
    // result, whatever the re-read gives.
    if (fait && self)
        co_await self->_relire(liste, lecture);
    co_return fait;
}

template <typename R>
QCoro::Task<> ParametresScreen::_relire(QList<R> ParametresScreen::*liste,
                                        QCoro::Task<QList<R>> (ParametresService::*lecture)())
{
    QPointer<ParametresScreen> self(this);
    // The read yields either the records or what went wrong, in the form _garder expects.
    Api::Checked<QList<R>> lue = co_await _lireListe(lecture);
    // A re-read that failed keeps the list on screen rather than showing an empty catalogue.
    if (self && lue.value) {
        // _garder with a value replaces the list and clears its recorded failure, so a page whose
        // earlier read failed recovers here.
        self->_garder(self->*liste, std::move(lue));
        self->_majCatalogues();
    }
}

QCoro::Task<bool> ParametresScreen::_sauvegarderChambre(ChambreParam chambre)
{
    // The room save tells why it failed by an error with the server's text: it reaches the dialog.
    QPointer<ParametresScreen> self(this);
    const bool fait = co_await _service.sauvegarderChambre(std::move(chambre));
    // Only a stored room triggers a re-read of _chambres. Nothing is added or removed locally
    // first.
    if (fait && self)
        co_await self->_relire(&ParametresScreen::_chambres, &ParametresService::getChambres);
    co_return fait;
}

void ParametresScreen::_majIdentite()
{
    // The QPointer is null both before the printing tab is built and after it is gone.
    if (_impressionTab)
        _impressionTab->setHotel(hotelDesTickets(_config.value()));
}

// Every write of the configuration goes out between beginWrite() and endWrite(), so that a read
// answered after it never puts the values it replaced back in the held record: the restaurant's
// numbered tables save that record whole, and the hotel tab takes from it what it does not edit.
QCoro::Task<bool> ParametresScreen::_sauvegarderConfig(ConfigHotel config)
{
    QPointer<ParametresScreen> self(this);
    // beginWrite is called before the request and endWrite after it. Meanwhile, a read that took
    // its ticket before or during the save is refused by take in _relireConfig.
    _config.beginWrite();
    const bool fait = co_await _service.sauvegarderConfig(config);
    // If the screen is gone, endWrite is not reached and nothing else is touched.
    if (!self)
        co_return fait;
    // On failure endWrite gets nothing, so the held record keeps its previous values. On success,
    // the record just saved becomes the held one.
    self->_config.endWrite(fait ? std::optional(std::move(config)) : std::nullopt);
    if (fait)
        self->_majIdentite();
    co_return fait;
}

QCoro::Task<bool> ParametresScreen::changerTablesNumerotees(bool numerotees)
{
    // Before the configuration was ever read, this returns false without contacting the server.
    if (!_config.has_value())
        co_return false;
    // The whole held record is copied and only the flag is changed, because the save sends the
    // record whole.
    ConfigHotel record = *_config;
    record.tablesNumerotees = numerotees;
    co_return co_await _sauvegarderConfig(std::move(record));
}

QCoro::Task<std::optional<QString>> ParametresScreen::_televerserLogo(QByteArray octets, QString nom)
{
    QPointer<ParametresScreen> self(this);
    _config.beginWrite();
    // The upload opens the same write window, since it changes logoUrl in the configuration.
    const std::optional<QString> url = co_await _service.uploadLogo(std::move(octets), std::move(nom));
    if (!self)
        co_return url;
    std::optional<ConfigHotel> stocke;
    // The new URL is written into a copy of the held record. With no URL or no held record,
    // endWrite gets nothing and the held record stays as it was.
    if (url && self->_config.has_value()) {
        stocke = *self->_config;
        stocke->logoUrl = *url;
    }
    self->_config.endWrite(std::move(stocke));
    // The URL is returned even when no configuration was held to store it in.
    co_return url;
}

QCoro::Task<bool> ParametresScreen::_supprimerLogo()
{
    QPointer<ParametresScreen> self(this);
    _config.beginWrite();
    const bool fait = co_await _service.supprimerLogo();
    if (!self)
        co_return fait;
    // Without the logo until the configuration read again says otherwise.
    std::optional<ConfigHotel> sansLogo;
    // Only a deletion the server took, with a record held, yields a copy whose logoUrl is cleared.
    // Otherwise the held record is left unchanged.
    if (fait && self->_config.has_value()) {
        sansLogo = *self->_config;
        sansLogo->logoUrl.clear();
    }
    self->_config.endWrite(std::move(sansLogo));
    if (fait)
        co_await self->_relireConfig();
    co_return fait;
}

QCoro::Task<std::optional<ConfigHotel>> ParametresScreen::_relireConfig()
{
    QPointer<ParametresScreen> self(this);
    // The ticket is taken before the request, so any save started while the request is out makes
    // take refuse this reply.
    const HeldRecord<ConfigHotel>::Ticket demande = _config.ticket();
    std::optional<ConfigHotel> lue;
    try {
        lue = co_await _service.lireConfig();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // What a save stored since the read was asked stays: its reply is dropped, for the pages too.
    if (!lue || !self || !self->_config.take(demande, *lue))
        co_return std::nullopt;
    // Only an accepted reply is handed on to the printing tab.
    self->_majIdentite();
    co_return lue;
}

QCoro::Task<bool> ParametresScreen::_sauvegarderUtilisateur(UtilisateurHotel utilisateur,
                                                            std::optional<QString> motDePasse)
{
    QPointer<ParametresScreen> self(this);
    // utilisateur is not moved into the call, because it is used below to update the held list.
    const bool fait = co_await _service.sauvegarderUtilisateur(utilisateur, std::move(motDePasse));
    if (!fait || !self)
        co_return fait;
    // Shown at once, then replaced by the server's list when it can be read again.
    auto &liste = self->_utilisateurs;
    const auto it = std::find_if(liste.begin(), liste.end(),
                                 [&](const UtilisateurHotel &u) { return u.id == utilisateur.id; });
    // Id 0 marks a new account, which is appended. A known id replaces its entry. A nonzero id
    // that is not held leaves the list as it is until the re-read.
    if (utilisateur.id != 0 && it != liste.end())
        *it = utilisateur;
    else if (utilisateur.id == 0)
        liste.append(utilisateur);
    self->_majCatalogues();
    co_await self->_relire(&ParametresScreen::_utilisateurs, &ParametresService::getUtilisateurs);
    co_return fait;
}

QCoro::Task<bool> ParametresScreen::_supprimerUtilisateur(int id)
{
    QPointer<ParametresScreen> self(this);
    // No re-read follows a deletion; the local removal alone updates the tabs.
    const bool fait = co_await _service.supprimerUtilisateur(id);
    if (fait && self) {
        self->_utilisateurs.removeIf([id](const UtilisateurHotel &u) { return u.id == id; });
        self->_majCatalogues();
    }
    co_return fait;
}

QCoro::Task<bool> ParametresScreen::_changerActif(int id, bool actif)
{
    // The switch is stored with the whole account as held, password untouched: an account switched off
    // can no longer sign in.
    const auto it = std::find_if(_utilisateurs.cbegin(), _utilisateurs.cend(),
                                 [id](const UtilisateurHotel &u) { return u.id == id; });
    // An id that is not held returns false without contacting the server.
    if (it == _utilisateurs.cend())
        co_return false;
    UtilisateurHotel compte = *it;
    compte.actif = actif;
    QPointer<ParametresScreen> self(this);
    const bool fait = co_await _service.sauvegarderUtilisateur(std::move(compte), std::nullopt);
    if (fait && self) {
        // Every held entry with that id gets the new flag. The rest of the account is not read
        // again.
        for (UtilisateurHotel &u : self->_utilisateurs)
            if (u.id == id)
                u.actif = actif;
        self->_majCatalogues();
    }
    co_return fait;
}
