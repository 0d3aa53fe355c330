// Module 9: the hotel's settings, catalogues, users and the workstation's ticket printer. Everything is
// read in one step when the screen is created; each tab is handed its data and the operations that
// change it, and after a successful change the screen reads the affected list again. Once loaded, a
// refresh of a tab reads again only what that tab shows, after asking when it holds unsaved edits.
#pragma once

#include "base/held_record.h"
#include "screens/shell/module_screen.h"
#include "services/parametres_service.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

#include <optional>
#include <tuple>
#include <utility>

class ConfigRestoTab;
class HebergementTab;
class HotelTab;
class HousekeepingTab;
class JeuxHotelTab;
class QLabel;
class ImpressionTicketTab;
class PiscineParamTab;
class TabPage;
class UtilisateursTab;

class ParametresScreen : public ModuleScreen
{
    Q_OBJECT

public:
    ParametresScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);

    bool charge() const { return _charge; }
    // The hotel's configuration as last read or saved; nothing until it was read from the server. A
    // read's reply never replaces what a save made since it was asked stored (HeldRecord).
    const std::optional<ConfigHotel> &config() const { return _config.value(); }
    const QList<TypeChambre> &types() const { return _types; }
    const QList<ChambreParam> &chambres() const { return _chambres; }
    const QList<SalleConference> &salles() const { return _salles; }
    const QList<UtilisateurHotel> &utilisateurs() const { return _utilisateurs; }
    const QList<TableParam> &tables() const { return _tables; }
    const QList<ServeurRestaurant> &serveurs() const { return _serveurs; }
    const QList<PersonnelHK> &personnel() const { return _personnel; }
    const QList<JeuHotel> &jeux() const { return _jeux; }
    const QList<ArticlePressing> &articles() const { return _articles; }
    // The pool's tariffs as last read or saved, under the same rule; nothing until read.
    const std::optional<TarifPiscine> &tarifs() const { return _tarifs.value(); }

    // Saves the held configuration with numbered tables on or off; the held record changes only when
    // the server stored it.
    QCoro::Task<bool> changerTablesNumerotees(bool numerotees);

    // The badge shown after a tab's title, when it has one.
    QLabel *badge(int onglet) const;

private:
    // What the first load read: each list, or what went wrong with its read.
    struct Donnees
    {
        HeldRecord<ConfigHotel>::Ticket ticketConfig = 0;
        HeldRecord<TarifPiscine>::Ticket ticketTarifs = 0;
        std::optional<ConfigHotel> config;
        Api::Checked<QList<ChambreParam>> chambres;
        Api::Checked<QList<TypeChambre>> types;
        Api::Checked<QList<UtilisateurHotel>> utilisateurs;
        Api::Checked<QList<SalleConference>> salles;
        Api::Checked<QList<TableParam>> tables;
        Api::Checked<QList<ServeurRestaurant>> serveurs;
        Api::Checked<QList<PersonnelHK>> personnel;
        Api::Checked<QList<JeuHotel>> jeux;
        Api::Checked<QList<ArticlePressing>> articles;
        Api::Checked<TarifPiscine> tarifs;
    };

    void _charger();
    QCoro::Task<Donnees> _lire(std::shared_ptr<Api::ReadWatch> watch);
    bool _afficher(Donnees donnees);
    // One list read on its own, watched alone.
    template <typename R>
    QCoro::Task<Api::Checked<QList<R>>> _lireListe(QCoro::Task<QList<R>> (ParametresService::*lecture)());
    // Holds what a list's read gave: the records, or its failure (the list then held empty).
    template <typename R> void _garder(QList<R> &liste, Api::Checked<QList<R>> lue);
    // What went wrong with the last read of the list held at liste; nothing when it was read.
    std::optional<QString> _echec(const void *liste) const;
    void _construireHotel();
    void _construireHebergement();
    void _construireCatalogues();
    void _rechargerHotel();
    // A read of the configuration, with the ticket it took when it was asked.
    QCoro::Task<HeldRecord<ConfigHotel>::Read> _lireHotel(std::shared_ptr<Api::ReadWatch> watch);
    // Reads again the lists a catalogue page shows, on their own, into the members named.
    template <typename... R>
    void _rechargerListes(
        TabPage *page,
        std::pair<QList<R> ParametresScreen::*, QCoro::Task<QList<R>> (ParametresService::*)()>... listes);
    void _majBadges();
    // Hands the catalogue tabs the lists as held now.
    void _majCatalogues();

    // Runs a change; when the server took it, reads the list again (keeping the held one when the
    // re-read fails) and redraws. A deletion (supprime, the record's id) takes the record out of the held
    // list as soon as the server took it, so that a failed re-read does not show it again.
    template <typename R>
    QCoro::Task<bool> _changer(QCoro::Task<bool> changement, QList<R> ParametresScreen::*liste,
                               QCoro::Task<QList<R>> (ParametresService::*lecture)(),
                               std::optional<int> supprime = std::nullopt);
    template <typename R>
    QCoro::Task<> _relire(QList<R> ParametresScreen::*liste,
                          QCoro::Task<QList<R>> (ParametresService::*lecture)());
    QCoro::Task<bool> _sauvegarderChambre(ChambreParam chambre);
    QCoro::Task<bool> _sauvegarderConfig(ConfigHotel config);
    QCoro::Task<std::optional<QString>> _televerserLogo(QByteArray octets, QString nom);
    QCoro::Task<bool> _supprimerLogo();
    // The configuration read again into the held record; nothing when it could not be read, or when a
    // save made while it was out makes its reply older than what is held.
    QCoro::Task<std::optional<ConfigHotel>> _relireConfig();
    // The hotel's identity handed again to the tabs that copy it.
    void _majIdentite();
    void _construireUtilisateurs();
    void _construirePiscine();
    void _construireImpression();
    void _rechargerPiscine();
    QCoro::Task<HeldRecord<TarifPiscine>::Read> _lireTarifs();
    QCoro::Task<bool> _sauvegarderTarifs(TarifPiscine tarifs);
    QCoro::Task<bool> _sauvegarderUtilisateur(UtilisateurHotel utilisateur,
                                              std::optional<QString> motDePasse);
    QCoro::Task<bool> _supprimerUtilisateur(int id);
    QCoro::Task<bool> _changerActif(int id, bool actif);

    ParametresService _service;
    TabPage *_pageHotel;
    TabPage *_pageHebergement;
    TabPage *_pageRestauration;
    TabPage *_pageHousekeeping;
    TabPage *_pageJeux;
    TabPage *_pagePiscine;
    TabPage *_pageUtilisateurs;
    TabPage *_pageImpression;
    QPointer<HotelTab> _hotelTab;
    QPointer<HebergementTab> _hebergementTab;
    QPointer<ConfigRestoTab> _configRestoTab;
    QPointer<HousekeepingTab> _housekeepingTab;
    QPointer<JeuxHotelTab> _jeuxTab;
    QPointer<PiscineParamTab> _piscineTab;
    QPointer<UtilisateursTab> _utilisateursTab;
    QPointer<ImpressionTicketTab> _impressionTab;
    QList<QLabel *> _badges;
    bool _charge = false;

    HeldRecord<ConfigHotel> _config;
    QList<ChambreParam> _chambres;
    QList<TypeChambre> _types;
    QList<UtilisateurHotel> _utilisateurs;
    QList<SalleConference> _salles;
    QList<TableParam> _tables;
    QList<ServeurRestaurant> _serveurs;
    QList<PersonnelHK> _personnel;
    QList<JeuHotel> _jeux;
    QList<ArticlePressing> _articles;
    HeldRecord<TarifPiscine> _tarifs;
    // The lists whose last read failed (by the member that holds them), with what went wrong.
    QHash<const void *, QString> _echecs;
};

template <typename R>
inline QCoro::Task<Api::Checked<QList<R>>>
ParametresScreen::_lireListe(QCoro::Task<QList<R>> (ParametresService::*lecture)())
{
    return Api::checkedReadOrError<QList<R>>([this, lecture] { return (_service.*lecture)(); });
}

template <typename R> inline void ParametresScreen::_garder(QList<R> &liste, Api::Checked<QList<R>> lue)
{
    if (lue.value) {
        liste = std::move(*lue.value);
        _echecs.remove(&liste);
    } else {
        // A list that could not be read is not shown as empty: its page says it failed.
        liste.clear();
        _echecs.insert(&liste, lue.error);
    }
}
