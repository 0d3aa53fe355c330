// The hotel's configuration in three pages: identity, invoices and taxes. Every save sends the whole
// record rebuilt from the three pages; the logo is stored by its own operations.
#pragma once

#include "models/config_hotel.h"
#include "screens/parametres/hotel/facture_hotel_page.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class HotelSousPage;
class InfoHotelPage;
class QNetworkAccessManager;
class QStackedWidget;
class QTabBar;
class TaxesHotelPage;

class HotelTab : public QWidget
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(ConfigHotel)> onSave;
        FactureHotelPage::OnUploadLogo onUploadLogo;
        FactureHotelPage::OnDeleteLogo onDeleteLogo;
        // The configuration read again, or nothing when it could not be read or a save made while it
        // was out overtook it (its reply then tells less than what the save stored).
        std::function<QCoro::Task<std::optional<ConfigHotel>>()> onReload;
        // The host's record as it stands now: what this tab does not edit is taken from it.
        std::function<ConfigHotel()> configHote;
    };

    HotelTab(const ConfigHotel &config, QNetworkAccessManager &reseau, Operations operations,
             QWidget *parent = nullptr);

    // The record that a save would send now.
    ConfigHotel construireConfig() const;
    // Whether one of the three pages holds edits not yet saved.
    bool modifie() const;

    InfoHotelPage *pageInformations() const { return _info; }
    FactureHotelPage *pageFacture() const { return _facture; }
    TaxesHotelPage *pageTaxes() const { return _taxes; }
    QTabBar *barre() const { return _barre; }

Q_SIGNALS:
    // The server stored this record.
    void enregistre(const ConfigHotel &config);

private:
    void _sauvegarder(HotelSousPage *page, const QString &succes);
    void _rechargerTaxes();
    void _majMarques();

    Operations _operations;
    QTabBar *_barre;
    QStackedWidget *_pages;
    InfoHotelPage *_info;
    FactureHotelPage *_facture;
    TaxesHotelPage *_taxes;
    QList<HotelSousPage *> _sousPages;
};
