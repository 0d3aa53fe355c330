// The hotel's configuration in three pages, saved whole from any of them.
#include "screens/parametres/hotel/hotel_tab.h"

#include "screens/parametres/hotel/info_hotel_page.h"
#include "screens/parametres/hotel/taxes_hotel_page.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// The logo's address in the configuration read again, or nothing when it could not be read.
QCoro::Task<std::optional<QString>>
logoStocke(std::function<QCoro::Task<std::optional<ConfigHotel>>()> relire)
{
    const std::optional<ConfigHotel> config = co_await relire();
    co_return config ? std::optional(config->logoUrl) : std::nullopt;
}
} // namespace

HotelTab::HotelTab(const ConfigHotel &config, QNetworkAccessManager &reseau, Operations operations,
                   QWidget *parent)
    : QWidget(parent)
    , _operations(std::move(operations))
    , _barre(new QTabBar(this))
    , _pages(new QStackedWidget(this))
{
    setObjectName(u"hotelTab"_s);
    _info = new InfoHotelPage(config, _pages);
    _facture =
        new FactureHotelPage(config, reseau, _operations.onUploadLogo, _operations.onDeleteLogo, _pages);
    _facture->setRelecture([relire = _operations.onReload] { return logoStocke(relire); });
    _taxes = new TaxesHotelPage(config, config.etoiles, _pages);
    _sousPages = {_info, _facture, _taxes};

    _barre->setObjectName(u"sousOngletsHotel"_s);
    _barre->setAccessibleName(u"Sous-onglets — Hôtel"_s);
    _barre->setExpanding(false);
    _barre->setUsesScrollButtons(true);
    const std::array<std::pair<QString, char16_t>, 3> onglets{{
        {u"Informations"_s, MaterialIcons::infoOutline},
        {u"Config. Facture"_s, MaterialIcons::receiptLong},
        {u"Impôts && Taxes"_s, MaterialIcons::accountBalanceWallet},
    }};
    for (const auto &[titre, icone] : onglets) {
        const int i = _barre->addTab(MaterialIcons::icon(icone, &AppTheme::text), titre);
        auto *marque = new QLabel(u"●"_s, _barre);
        marque->setObjectName(u"marque%1"_s.arg(i));
        marque->setAccessibleName(u"Modifications non enregistrées"_s);
        AppTheme::setInk(marque, AppTheme::pending());
        _barre->setTabButton(i, QTabBar::RightSide, marque);
        marque->hide();
    }
    for (HotelSousPage *page : std::as_const(_sousPages)) {
        _pages->addWidget(page);
        connect(page, &HotelSousPage::etatChange, this, &HotelTab::_majMarques);
    }
    connect(_info, &HotelSousPage::enregistrer, this,
            [this] { _sauvegarder(_info, u"Informations enregistrées"_s); });
    connect(_facture, &HotelSousPage::enregistrer, this,
            [this] { _sauvegarder(_facture, u"Configuration enregistrée"_s); });
    connect(_taxes, &HotelSousPage::enregistrer, this,
            [this] { _sauvegarder(_taxes, u"Taxes enregistrées"_s); });
    connect(_info, &InfoHotelPage::etoilesChange, _taxes, &TaxesHotelPage::setEtoiles);
    connect(_barre, &QTabBar::currentChanged, this, [this](int index) {
        _pages->setCurrentIndex(index);
        // The stored taxes are shown again each time the page comes back, unless it holds typed values
        // not yet saved: those stay as they were left.
        if (index == 2 && !_taxes->modifiee())
            _rechargerTaxes();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_barre, 0, Qt::AlignHCenter);
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_pages, 1);
    _majMarques();
}

ConfigHotel HotelTab::construireConfig() const
{
    // The signatory and the table numbering are kept as the host holds them; the pages write the rest.
    ConfigHotel record = _operations.configHote();
    for (const HotelSousPage *page : _sousPages)
        page->appliquer(record);
    return record;
}

bool HotelTab::modifie() const
{
    return std::any_of(_sousPages.cbegin(), _sousPages.cend(),
                       [](const HotelSousPage *page) { return page->modifiee(); });
}

void HotelTab::_sauvegarder(HotelSousPage *page, const QString &succes)
{
    if (!page->valider())
        return;
    // A save sends the three pages: each is checked, and the first one that holds a field to correct
    // comes on screen with its messages, rather than a blank name or an unreadable rate being stored.
    for (int i = 0; i < _sousPages.size(); ++i) {
        HotelSousPage *autre = _sousPages[i];
        if (autre == page || autre->valider())
            continue;
        _barre->setCurrentIndex(i);
        MessageBar::show(this, u"Corrigez les champs signalés avant d'enregistrer"_s, MessageBar::Failure);
        return;
    }
    page->setEnregistrement(true);
    const int edition = page->edition();
    const ConfigHotel record = construireConfig();
    Async::when(this, _operations.onSave(record), [this, page, edition, record, succes](bool enregistre) {
        page->setEnregistrement(false);
        if (enregistre) {
            // What was typed while the request ran was not sent: the page keeps its mark for it.
            if (page->edition() == edition)
                page->setModifiee(false);
            Q_EMIT this->enregistre(record);
        }
        MessageBar::showOutcome(this, enregistre, succes, u"Erreur lors de l'enregistrement"_s);
    });
}

void HotelTab::_rechargerTaxes()
{
    // The page is a held record of its own: a reply asked before the user's last edit there does not
    // replace what was typed (the host already drops one that a save overtook).
    const int demande = _taxes->edition();
    Async::when(this, _operations.onReload(), [this, demande](std::optional<ConfigHotel> config) {
        if (config && _taxes->edition() == demande && !_taxes->modifiee())
            _taxes->recharger(*config);
    });
}

void HotelTab::_majMarques()
{
    for (int i = 0; i < _sousPages.size(); ++i)
        if (QWidget *marque = _barre->tabButton(i, QTabBar::RightSide))
            marque->setVisible(_sousPages[i]->modifiee());
}
