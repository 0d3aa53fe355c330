// Module 9: the hotel's settings, catalogues, users and the workstation's ticket printer: the pages, their
// loading and their refreshes (what each tab may change is in parametres_screen_onglets.cpp).
#include "screens/parametres/parametres_screen.h"

#include "screens/parametres/hebergement/chambres_tab.h"
#include "screens/parametres/hebergement/hebergement_tab.h"
#include "screens/parametres/hebergement/salles_conference_tab.h"
#include "screens/parametres/hebergement/types_chambres_tab.h"
#include "screens/parametres/hotel/hotel_tab.h"
#include "screens/parametres/housekeeping/housekeeping_tab.h"
#include "screens/parametres/housekeeping/personnel_hk_tab.h"
#include "screens/parametres/imprimante/impression_ticket_tab.h"
#include "screens/parametres/jeux/jeux_hotel_tab.h"
#include "screens/parametres/piscine/piscine_param_tab.h"
#include "screens/parametres/pressing/pressing_tab.h"
#include "screens/parametres/restaurant/config_resto_tab.h"
#include "screens/parametres/restaurant/serveurs_sub_tab.h"
#include "screens/parametres/restaurant/tables_sub_tab.h"
#include "screens/parametres/utilisateurs/utilisateurs_tab.h"
#include "screens/shell/module_tab_bar.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/material_icons.h"
#include "widgets/tab_page.h"

#include <QLabel>
#include <QPainter>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {
enum Onglet
{
    Hotel = 0,
    Hebergement = 1,
    Restauration = 2,
    Housekeeping = 3,
    Jeux = 4,
    Piscine = 5,
    Utilisateurs = 6,
    Impression = 7,
};

// A count in a small rounded badge after a tab's title.
class Badge : public QLabel
{
public:
    explicit Badge(QWidget *parent)
        : QLabel(parent)
    {
        setAlignment(Qt::AlignCenter);
        setFont(AppTheme::font(AppTheme::TextStyle::Label));
    }

    QSize sizeHint() const override
    {
        const QSize texte = fontMetrics().size(0, text());
        return {std::max(texte.width() + 12, 20), texte.height() + 4};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::current().gold);
        p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        p.setPen(AppTheme::current().navy);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Awaits reads started together, each in its turn, each into a named value: GCC 12 destroys a temporary
// awaited inside a braced initialiser twice.
template <typename T> QCoro::Task<std::tuple<T>> lireEnsemble(QCoro::Task<T> lecture)
{
    T lue = co_await std::move(lecture);
    co_return std::tuple<T>(std::move(lue));
}
template <typename T, typename U, typename... R>
QCoro::Task<std::tuple<T, U, R...>> lireEnsemble(QCoro::Task<T> premiere, QCoro::Task<U> seconde,
                                                 QCoro::Task<R>... autres)
{
    T lue = co_await std::move(premiere);
    std::tuple<U, R...> suite = co_await lireEnsemble(std::move(seconde), std::move(autres)...);
    co_return std::tuple_cat(std::tuple<T>(std::move(lue)), std::move(suite));
}
} // namespace

ParametresScreen::ParametresScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Parametres, ongletInitial, std::move(pageKey), parent)
    , _service(auth)
    , _pageHotel(new TabPage)
    , _pageHebergement(new TabPage)
    , _pageRestauration(new TabPage)
    , _pageHousekeeping(new TabPage)
    , _pageJeux(new TabPage)
    , _pagePiscine(new TabPage)
    , _pageUtilisateurs(new TabPage)
    , _pageImpression(new TabPage)
{
    setObjectName(u"parametresScreen"_s);
    // Until the first load succeeded, a refresh on any page runs it again; afterwards each page reads
    // again only what it shows.
    const std::array<std::tuple<TabPage *, Onglet, QString, std::function<void()>>, 8> pages{{
        {_pageHotel, Hotel, u"pageHotel"_s, [this] { _rechargerHotel(); }},
        {_pageHebergement, Hebergement, u"pageHebergement"_s,
         [this] {
             _rechargerListes(_pageHebergement,
                              std::pair{&ParametresScreen::_types, &ParametresService::getTypeChambres},
                              std::pair{&ParametresScreen::_chambres, &ParametresService::getChambres},
                              std::pair{&ParametresScreen::_salles, &ParametresService::getSallesConference});
         }},
        {_pageRestauration, Restauration, u"pageRestauration"_s,
         [this] {
             _rechargerListes(
                 _pageRestauration,
                 std::pair{&ParametresScreen::_tables, &ParametresService::getTablesRestaurant},
                 std::pair{&ParametresScreen::_serveurs, &ParametresService::getServeursRestaurant});
         }},
        {_pageHousekeeping, Housekeeping, u"pageHousekeeping"_s,
         [this] {
             _rechargerListes(
                 _pageHousekeeping,
                 std::pair{&ParametresScreen::_personnel, &ParametresService::getPersonnelHK},
                 std::pair{&ParametresScreen::_articles, &ParametresService::getArticlesPressing});
         }},
        {_pageJeux, Jeux, u"pageJeux"_s,
         [this] {
             _rechargerListes(_pageJeux,
                              std::pair{&ParametresScreen::_jeux, &ParametresService::getJeuxHotel});
         }},
        {_pagePiscine, Piscine, u"pagePiscine"_s, [this] { _rechargerPiscine(); }},
        {_pageUtilisateurs, Utilisateurs, u"pageUtilisateurs"_s,
         [this] {
             _rechargerListes(_pageUtilisateurs, std::pair{&ParametresScreen::_utilisateurs,
                                                           &ParametresService::getUtilisateurs});
         }},
        // The printer's settings are this workstation's: a refresh reads them again from its store.
        {_pageImpression, Impression, u"pageImpression"_s, [this] { _construireImpression(); }},
    }};
    for (const auto &[page, onglet, nom, recharger] : pages) {
        page->setObjectName(nom);
        page->setFailureTitle(u"Impossible de charger les paramètres"_s);
        page->setLoader([this, recharger](bool) { _charge ? recharger() : _charger(); });
        setPageOnglet(onglet, page);
        // Every page shows the first load's state: loading, failed with "Réessayer", or its content.
        if (page != _pageHotel)
            connect(_pageHotel, &TabPage::stateChanged, page, [this, page](TabPage::State state) {
                if (!_charge && state != TabPage::State::Content)
                    page->setState(state);
            });
    }
    _pageHotel->setUnsavedCheck([this] { return _hotelTab && _hotelTab->modifie(); });
    _pagePiscine->setUnsavedCheck([this] { return _piscineTab && _piscineTab->modifiee(); });
    _pageImpression->setUnsavedCheck([this] { return _impressionTab && _impressionTab->editee(); });

    for (int onglet : {Hebergement, Restauration, Housekeeping, Jeux, Utilisateurs}) {
        auto *badge = new Badge(barreOnglets());
        badge->setObjectName(u"badge%1"_s.arg(onglet));
        barreOnglets()->setTabButton(onglet, QTabBar::RightSide, badge);
        _badges.append(badge);
    }
    _majBadges();
    _charger();
}

QLabel *ParametresScreen::badge(int onglet) const
{
    return qobject_cast<QLabel *>(barreOnglets()->tabButton(onglet, QTabBar::RightSide));
}

void ParametresScreen::_charger()
{
    _pageHotel->load<Donnees>([this] { return _lire(Api::endpoint(auth()).watch); },
                              [this](Donnees donnees) { return _afficher(std::move(donnees)); });
}

QCoro::Task<ParametresScreen::Donnees> ParametresScreen::_lire(std::shared_ptr<Api::ReadWatch> watch)
{
    // The eleven reads start together; the first four share the server's one settings reply. Only the
    // configuration decides whether the screen can be used: without it a save would write defaults over
    // the hotel's real settings. Each other list is read on its own: one that fails shows its failure on
    // its own page, never an empty catalogue.
    auto config = _service.lireConfig();
    auto chambres = _lireListe(&ParametresService::getChambres);
    auto types = _lireListe(&ParametresService::getTypeChambres);
    auto utilisateurs = _lireListe(&ParametresService::getUtilisateurs);
    auto salles = _lireListe(&ParametresService::getSallesConference);
    auto tables = _lireListe(&ParametresService::getTablesRestaurant);
    auto serveurs = _lireListe(&ParametresService::getServeursRestaurant);
    auto personnel = _lireListe(&ParametresService::getPersonnelHK);
    auto jeux = _lireListe(&ParametresService::getJeuxHotel);
    auto articles = _lireListe(&ParametresService::getArticlesPressing);
    auto tarifs =
        Api::checkedReadOrError<std::optional<TarifPiscine>>([this] { return _service.lireTarifsPiscine(); });
    Donnees d;
    d.ticketConfig = _config.ticket();
    d.ticketTarifs = _tarifs.ticket();
    try {
        d.config = co_await std::move(config);
    } catch (const std::exception &error) {
        // A settings reply that cannot be read fails the load instead of leaving it running for ever.
        d.config.reset();
        if (watch) {
            watch->failed = true;
            watch->error = Async::failureText(&error);
        }
    }
    d.chambres = co_await std::move(chambres);
    d.types = co_await std::move(types);
    d.utilisateurs = co_await std::move(utilisateurs);
    d.salles = co_await std::move(salles);
    d.tables = co_await std::move(tables);
    d.serveurs = co_await std::move(serveurs);
    d.personnel = co_await std::move(personnel);
    d.jeux = co_await std::move(jeux);
    d.articles = co_await std::move(articles);
    const Api::Checked<std::optional<TarifPiscine>> tarifsLus = co_await std::move(tarifs);
    if (tarifsLus.value && *tarifsLus.value)
        d.tarifs.value = **tarifsLus.value;
    else
        d.tarifs.error = tarifsLus.failed() ? tarifsLus.error : u"Réponse illisible"_s;
    if (!d.config && watch && !watch->failed) {
        watch->failed = true;
        watch->error = u"La configuration de l'hôtel n'a pas pu être lue."_s;
    }
    co_return d;
}

std::optional<QString> ParametresScreen::_echec(const void *liste) const
{
    const auto it = _echecs.constFind(liste);
    return it == _echecs.cend() ? std::nullopt : std::optional<QString>(*it);
}

bool ParametresScreen::_afficher(Donnees d)
{
    // Nothing saves before the first load has shown the tabs, so its configuration is always taken.
    if (!d.config || !_config.take(d.ticketConfig, std::move(*d.config)))
        return false;
    _garder(_chambres, std::move(d.chambres));
    _garder(_types, std::move(d.types));
    _garder(_utilisateurs, std::move(d.utilisateurs));
    _garder(_salles, std::move(d.salles));
    _garder(_tables, std::move(d.tables));
    _garder(_serveurs, std::move(d.serveurs));
    _garder(_personnel, std::move(d.personnel));
    _garder(_jeux, std::move(d.jeux));
    _garder(_articles, std::move(d.articles));
    _charge = true;
    _construireHotel();
    _construireHebergement();
    _construireCatalogues();
    _construireUtilisateurs();
    _construireImpression();
    _majCatalogues();
    for (TabPage *page : {_pageRestauration, _pageHousekeeping, _pageJeux, _pageUtilisateurs})
        page->setState(TabPage::State::Content);
    // Tariffs that could not be read are never shown as stored ones, nor saved over them.
    if (d.tarifs.value && _tarifs.take(d.ticketTarifs, *d.tarifs.value)) {
        _construirePiscine();
    } else {
        _pagePiscine->showFailure(d.tarifs.error, false);
    }
    return true;
}

void ParametresScreen::_rechargerHotel()
{
    _pageHotel->load<HeldRecord<ConfigHotel>::Read>(
        [this] { return _lireHotel(Api::endpoint(auth()).watch); },
        [this](HeldRecord<ConfigHotel>::Read lue) {
            if (!lue.value)
                return false;
            // A reply that a save overtook while it was out is dropped: the tab stays as it was, with
            // what that save stored.
            if (_config.take(std::move(lue))) {
                _construireHotel();
                _majIdentite();
            }
            return true;
        });
}

template <typename... R>
void ParametresScreen::_rechargerListes(
    TabPage *page,
    std::pair<QList<R> ParametresScreen::*, QCoro::Task<QList<R>> (ParametresService::*)()>... listes)
{
    // Each list is read on its own (the reads start together, before the first wait): one that fails
    // shows its failure on its own sub-page, and the others show what they read.
    page->load<std::tuple<Api::Checked<QList<R>>...>>(
        [this, listes...] { return lireEnsemble(_lireListe(listes.second)...); },
        [this, listes...](std::tuple<Api::Checked<QList<R>>...> lues) {
            std::apply([&](auto &...lue) { (_garder(this->*(listes.first), std::move(lue)), ...); }, lues);
            _majCatalogues();
            return true;
        });
}

QCoro::Task<HeldRecord<ConfigHotel>::Read> ParametresScreen::_lireHotel(std::shared_ptr<Api::ReadWatch> watch)
{
    HeldRecord<ConfigHotel>::Read lue{.asked = _config.ticket(), .value = std::nullopt};
    try {
        std::optional<ConfigHotel> config = co_await _service.lireConfig();
        lue.value = std::move(config);
    } catch (const std::exception &error) {
        if (watch) {
            watch->failed = true;
            watch->error = Async::failureText(&error);
        }
    }
    co_return lue;
}

void ParametresScreen::_construireHotel()
{
    const int sousOnglet = _hotelTab ? _hotelTab->barre()->currentIndex() : 0;
    HotelTab::Operations hotel{
        .onSave = [this](ConfigHotel c) { return _sauvegarderConfig(std::move(c)); },
        .onUploadLogo = [this](QByteArray octets,
                               QString nom) { return _televerserLogo(std::move(octets), std::move(nom)); },
        .onDeleteLogo = [this] { return _supprimerLogo(); },
        .onReload = [this] { return _relireConfig(); },
        .configHote = [this] { return _config.value().value_or(ConfigHotel{}); },
    };
    _hotelTab = new HotelTab(*_config, auth().network(), std::move(hotel));
    _hotelTab->barre()->setCurrentIndex(sousOnglet);
    _pageHotel->setContent(_hotelTab);
}

void ParametresScreen::_construirePiscine()
{
    _piscineTab = new PiscineParamTab(*_tarifs, [this](TarifPiscine t) { return _sauvegarderTarifs(t); });
    _pagePiscine->setContent(_piscineTab);
    _pagePiscine->setState(TabPage::State::Content);
}

void ParametresScreen::_rechargerPiscine()
{
    _pagePiscine->load<HeldRecord<TarifPiscine>::Read>(
        [this] { return _lireTarifs(); },
        [this](HeldRecord<TarifPiscine>::Read lus) -> TabPage::Verdict {
            // Tariffs that could not be read are never shown as stored ones, nor saved over them.
            if (!lus.value)
                return TabPage::Verdict::failed(u"Réponse illisible"_s);
            // A reply that a save overtook while it was out is dropped: the page stays as it was.
            if (!_tarifs.take(std::move(lus)) && _piscineTab)
                return true;
            if (!_tarifs.has_value())
                return TabPage::Verdict::failed(u"Réponse illisible"_s);
            _construirePiscine();
            return true;
        });
}

QCoro::Task<HeldRecord<TarifPiscine>::Read> ParametresScreen::_lireTarifs()
{
    const HeldRecord<TarifPiscine>::Ticket demande = _tarifs.ticket();
    std::optional<TarifPiscine> lus = co_await _service.lireTarifsPiscine();
    co_return HeldRecord<TarifPiscine>::Read{.asked = demande, .value = std::move(lus)};
}

QCoro::Task<bool> ParametresScreen::_sauvegarderTarifs(TarifPiscine tarifs)
{
    QPointer<ParametresScreen> self(this);
    _tarifs.beginWrite();
    const bool fait = co_await _service.sauvegarderTarifsPiscine(tarifs);
    if (!self)
        co_return fait;
    self->_tarifs.endWrite(fait ? std::optional(tarifs) : std::nullopt);
    if (!fait)
        co_return fait;
    // A re-read that fails keeps what was just stored rather than the defaults.
    HeldRecord<TarifPiscine>::Read relus = co_await self->_lireTarifs();
    if (self)
        self->_tarifs.take(std::move(relus));
    co_return fait;
}

void ParametresScreen::_majBadges()
{
    // A list that could not be read has no count: a 0 would invite the manager to create it again.
    const std::array<std::pair<const void *, qsizetype>, 5> comptes{{{&_chambres, _chambres.size()},
                                                                     {&_tables, _tables.size()},
                                                                     {&_personnel, _personnel.size()},
                                                                     {&_jeux, _jeux.size()},
                                                                     {&_utilisateurs, _utilisateurs.size()}}};
    for (std::size_t i = 0; i < comptes.size(); ++i) {
        QLabel *b = _badges[qsizetype(i)];
        b->setText(QString::number(comptes[i].second));
        b->setAccessibleName(QString::number(comptes[i].second));
        b->setVisible(_charge && !_echecs.contains(comptes[i].first));
        b->adjustSize();
    }
}

void ParametresScreen::_majCatalogues()
{
    // Each page first learns whether its list was read, so that its count never shows a failed read as 0.
    if (_hebergementTab) {
        _hebergementTab->types()->setEchec(_echec(&_types));
        // A room is added under one of the types and shown with its type's name: without the types read,
        // the rooms page fails with them, rather than inviting to create types the hotel may well have.
        const std::optional<QString> echecTypes = _echec(&_types);
        _hebergementTab->chambres()->setEchec(
            _echec(&_chambres) ? _echec(&_chambres)
            : echecTypes       ? std::optional<QString>(u"Types de chambre : "_s + *echecTypes)
                               : std::nullopt);
        _hebergementTab->salles()->setEchec(_echec(&_salles));
        _hebergementTab->setDonnees(_types, _chambres, _salles);
    }
    if (_configRestoTab) {
        _configRestoTab->tables()->setEchec(_echec(&_tables));
        _configRestoTab->serveurs()->setEchec(_echec(&_serveurs));
        _configRestoTab->setDonnees(_tables, _serveurs);
    }
    if (_housekeepingTab) {
        _housekeepingTab->personnel()->setEchec(_echec(&_personnel));
        _housekeepingTab->pressing()->setEchec(_echec(&_articles));
        _housekeepingTab->setDonnees(_personnel, _articles);
    }
    if (_jeuxTab) {
        _jeuxTab->setEchec(_echec(&_jeux));
        _jeuxTab->setJeux(_jeux);
    }
    if (_utilisateursTab) {
        _utilisateursTab->setEchec(_echec(&_utilisateurs));
        _utilisateursTab->setUtilisateurs(_utilisateurs);
    }
    _majBadges();
}
