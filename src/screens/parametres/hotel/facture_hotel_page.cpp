// What the hotel's documents look like: logo, paper format, currency, header line and footer.
#include "screens/parametres/hotel/facture_hotel_page.h"

#include "models/config_hotel.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_ring.h"
#include "widgets/champs_catalogue.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Each entry pairs the value stored in the configuration with the label shown in the currency
// list; only the first half goes back into the record.
constexpr std::array<std::pair<QStringView, QStringView>, 4> devises{{
    {u"FCFA", u"FCFA"},
    {u"EUR", u"EUR (€)"},
    {u"USD", u"USD ($)"},
    {u"XOF", u"XOF"},
}};

// A multi-line text box that is `lignes` lines tall: its height is the font's line spacing times
// the line count plus a fixed 14 pixels. With a spacing of 17, two lines give 48 pixels. The label
// serves both as the accessible name and as the placeholder.
QPlainTextEdit *zoneTexte(const QString &label, const QString &nom, const QString &valeur, int lignes,
                          QWidget *parent)
{
    auto *zone = new QPlainTextEdit(valeur, parent);
    zone->setObjectName(nom);
    zone->setAccessibleName(label);
    zone->setPlaceholderText(label);
    const int ligne = zone->fontMetrics().lineSpacing();
    zone->setFixedHeight(ligne * lignes + 14);
    return zone;
}

// The default file picker, limited to the image types the caption announces. A cancelled dialog
// returns an empty path, which becomes nothing.
std::optional<QString> choisirFichier(QWidget *parent)
{
    const QString chemin = QFileDialog::getOpenFileName(parent, u"Choisir un logo"_s, QString(),
                                                        u"Images (*.jpg *.jpeg *.png *.webp)"_s);
    // An empty path can only come from a cancel here, so it is the one case mapped to nothing.
    return chemin.isEmpty() ? std::nullopt : std::optional(chemin);
}
} // namespace

// The picker starts as choisirFichier and can be replaced through setSelecteur. The logo address
// and the currency are copied from the configuration because the page edits them outside any
// widget that would hold them.
FactureHotelPage::FactureHotelPage(const ConfigHotel &config, QNetworkAccessManager &reseau,
                                   OnUploadLogo onUpload, OnDeleteLogo onDelete, QWidget *parent)
    : HotelSousPage(u"pageFacture"_s, parent)
    , _reseau(reseau)
    , _onUpload(std::move(onUpload))
    , _onDelete(std::move(onDelete))
    , _selecteur(choisirFichier)
    , _logoUrl(config.logoUrl)
    , _devise(config.devise)
{
    // The logo section has a frame for the preview, with the busy ring laid over it, and a column
    // holding the change and remove buttons. Their texts and visibility are set later by _majLogo,
    // not here.
    QVBoxLayout *logo = section(false, u"Logo de l'hôtel"_s, MaterialIcons::zoomIn, u"sectionLogo"_s);
    QWidget *carte = logo->parentWidget();
    logo->addWidget(legende(u"Apparaît en haut de chaque facture. (PNG, JPG, WebP — max 2 Mo)"_s, carte));
    auto *rangee = new QHBoxLayout;
    _cadre = new QLabel(carte);
    _cadre->setObjectName(u"cadreLogo"_s);
    _cadre->setAccessibleName(u"Logo de l'hôtel"_s);
    _cadre->setFixedSize(100, 80);
    _cadre->setAlignment(Qt::AlignCenter);
    _cadre->setFrameShape(QFrame::StyledPanel);
    _anneau = new BusyRing(u"Envoi du logo en cours"_s, 24, &AppTheme::primary, _cadre);
    _anneau->setObjectName(u"chargementLogo"_s);
    _anneau->hide();
    (new QVBoxLayout(_cadre))->addWidget(_anneau, 0, Qt::AlignCenter);
    rangee->addWidget(_cadre);
    auto *boutons = new QVBoxLayout;
    _changer = new QPushButton(carte);
    _changer->setObjectName(u"changerLogo"_s);
    AppTheme::setButtonKind(_changer, AppTheme::ButtonKind::Outlined);
    connect(_changer, &QPushButton::clicked, this, &FactureHotelPage::choisirLogo);
    _supprimer = new QPushButton(u"Supprimer"_s, carte);
    _supprimer->setObjectName(u"supprimerLogo"_s);
    _supprimer->setAccessibleName(u"Supprimer le logo"_s);
    AppTheme::setButtonKind(_supprimer, AppTheme::ButtonKind::Text);
    AppTheme::setAccent(_supprimer, AppTheme::negative());
    _supprimer->setIcon(MaterialIcons::icon(MaterialIcons::clear, AppTheme::negative()));
    connect(_supprimer, &QPushButton::clicked, this, &FactureHotelPage::supprimerLogo);
    boutons->addWidget(_changer);
    boutons->addWidget(_supprimer);
    boutons->addStretch(1);
    rangee->addLayout(boutons, 1);
    logo->addLayout(rangee);

    QVBoxLayout *monnaie =
        section(false, u"Paramètres monétaires & format"_s, MaterialIcons::payments, u"sectionFormat"_s);
    carte = monnaie->parentWidget();
    monnaie->addWidget(legende(u"Format de sortie"_s, carte));
    // Two exclusive buttons, A4 and A5. A5 is checked only when the stored format is exactly "A5";
    // any other stored value shows A4 checked.
    _format = new QButtonGroup(this);
    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (const QString &f : {u"A4"_s, u"A5"_s}) {
        auto *b =
            new QPushButton(MaterialIcons::icon(MaterialIcons::cropPortrait, &AppTheme::text), f, carte);
        b->setObjectName(u"format"_s + f);
        b->setAccessibleName(u"Format "_s + f);
        ChampsCatalogue::cochable(b, f == (config.formatFacture == u"A5"_s ? u"A5"_s : u"A4"_s));
        _format->addButton(b);
        segments->addWidget(b, 1);
    }
    _format->setExclusive(true);
    // Any click on a format marks the page as modified. The chosen format is read back from the
    // checked button by appliquer.
    connect(_format, &QButtonGroup::buttonClicked, this, [this] { marquer(); });
    monnaie->addLayout(segments);
    monnaie->addWidget(legende(u"Devise"_s, carte));
    _devises = new QComboBox(carte);
    _devises->setObjectName(u"devise"_s);
    _devises->setAccessibleName(u"Devise"_s);
    for (const auto &[valeur, label] : devises)
        _devises->addItem(label.toString(), valeur.toString());
    // A stored currency outside the list shows no entry and goes back unchanged.
    _devises->setCurrentIndex(_devises->findData(_devise));
    // `activated` fires only on a choice by the user, so _devise changes only when a currency is
    // picked by hand and otherwise keeps the stored value.
    connect(_devises, &QComboBox::activated, this, [this](int index) {
        _devise = _devises->itemData(index).toString();
        marquer();
    });
    monnaie->addWidget(_devises);

    QVBoxLayout *activites =
        section(true, u"Activités / Services"_s, MaterialIcons::description, u"sectionEntete"_s);
    carte = activites->parentWidget();
    activites->addWidget(
        legende(u"Apparaît en 2ᵉ ligne de l'en-tête des factures, sous le nom de l'hôtel."_s, carte));
    auto *exemple =
        static_cast<QLabel *>(legende(u"Ex : Hôtel - Restaurant - Salle de Conférences"_s, carte));
    QFont italique = exemple->font();
    italique.setItalic(true);
    exemple->setFont(italique);
    activites->addWidget(exemple);
    _entete = zoneTexte(u"Hôtel - Restaurant - Salle de Conférences…"_s, u"enteteFacture"_s,
                        config.enteteFacture, 2, carte);
    activites->addWidget(_entete);

    QVBoxLayout *pied = section(true, u"Pied de facture"_s, MaterialIcons::receipt, u"sectionPied"_s);
    carte = pied->parentWidget();
    pied->addWidget(legende(u"Ce texte apparaît en bas de chaque facture générée."_s, carte));
    _mentions = zoneTexte(u"Mentions légales, conditions de paiement…"_s, u"mentionsLegales"_s,
                          config.mentionsLegales, 4, carte);
    pied->addWidget(_mentions);
    // Each keystroke in either text box marks the page. The texts are read back and trimmed only
    // in appliquer.
    for (QPlainTextEdit *zone : {_entete, _mentions})
        connect(zone, &QPlainTextEdit::textChanged, this, [this] { marquer(); });

    // The frame's placeholder icon uses the theme's border colour, so it is redrawn through
    // _majLogo whenever the theme is followed.
    AppTheme::follow(this, [this] { _majLogo(); });
    // Shows the stored logo, or the placeholder when there is none, as soon as the page is built.
    _afficherImage();
}

void FactureHotelPage::appliquer(ConfigHotel &record) const
{
    record.enteteFacture = _entete->toPlainText().trimmed();
    record.mentionsLegales = _mentions->toPlainText().trimmed();
    record.devise = _devise;
    // With no button checked, the record falls back to A4.
    record.formatFacture = _format->checkedButton() ? _format->checkedButton()->text() : u"A4"_s;
    // This is the last address the server gave for the logo, because uploads and removals store
    // the logo at once rather than at save time.
    record.logoUrl = _logoUrl;
}

void FactureHotelPage::choisirLogo()
{
    // Cancelling the picker, or picking a file that cannot be opened, ends the call without any
    // message.
    const std::optional<QString> chemin = _selecteur(this);
    if (!chemin)
        return;
    QFile fichier(*chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return;
    // The size is checked on the open file before it is read, against tailleMaxLogo (2 × 1024 ×
    // 1024 bytes), so a file that is too large is never loaded into memory.
    if (fichier.size() > tailleMaxLogo) {
        MessageBar::show(this, u"Fichier trop volumineux (max 2 Mo)"_s, MessageBar::Failure, 4s);
        return;
    }
    // Only the file name is sent with the bytes, not the full path.
    Async::run(this, _televerser(fichier.readAll(), QFileInfo(*chemin).fileName()));
}

QCoro::Task<> FactureHotelPage::_televerser(QByteArray octets, QString nom)
{
    // The page can be destroyed while the upload is awaited. The guard lets the code after
    // co_await end without touching members that no longer exist.
    QPointer<FactureHotelPage> self(this);
    // The busy flag disables both buttons and empties the frame for the ring until the reply comes
    // back.
    _chargementLogo = true;
    _majLogo();
    // A reply with an address means the server stored the new logo. An empty optional means the
    // upload failed.
    const std::optional<QString> url = co_await _onUpload(std::move(octets), std::move(nom));
    if (!self)
        co_return;
    _chargementLogo = false;
    if (url) {
        _logoUrl = *url;
        _afficherImage();
        Q_EMIT logoChange(_logoUrl);
        MessageBar::show(this, u"Logo mis à jour"_s, MessageBar::Success);
    } else {
        MessageBar::show(this, u"Échec de l'upload"_s, MessageBar::Failure);
        // After a failure the preview asks the server which logo it now holds, rather than
        // assuming the old one is still there.
        _montrerLogoStocke();
    }
    _majLogo();
}

// After a failed upload or removal the preview shows the logo the server holds, which may be the one it
// had or, for a request whose reply was lost, the new one; the last one known when it cannot be asked.
void FactureHotelPage::_montrerLogoStocke()
{
    // When no re-read operation was set, the last known address is displayed again.
    if (!_relire) {
        _afficherImage();
        return;
    }
    Async::when(this, _relire(), [this](std::optional<QString> url) {
        // logoChange is emitted only when the re-read address differs from the one the page held.
        // An unreadable reply leaves the known address as it is.
        if (url && *url != _logoUrl) {
            _logoUrl = *url;
            Q_EMIT logoChange(_logoUrl);
        }
        _afficherImage();
    });
}

void FactureHotelPage::supprimerLogo()
{
    // Nothing happens unless the user confirms, since the removal takes effect on the server at
    // once.
    if (!Confirmation::demander(this, u"Supprimer le logo ?"_s, u"Cette action est irréversible."_s))
        return;
    _chargementLogo = true;
    _majLogo();
    Async::when(this, _onDelete(), [this](bool supprime) {
        _chargementLogo = false;
        if (supprime) {
            // After a removal the address becomes empty, so _afficherImage shows the placeholder
            // and the signal carries an empty string.
            _logoUrl.clear();
            _afficherImage();
            Q_EMIT logoChange(_logoUrl);
            MessageBar::show(this, u"Logo supprimé"_s, MessageBar::Success);
        } else {
            MessageBar::show(this, u"Erreur lors de la suppression"_s, MessageBar::Failure);
            _montrerLogoStocke();
        }
        _majLogo();
    });
}

void FactureHotelPage::_majLogo()
{
    // Button states are derived from the address and the busy flag alone, so the method can be
    // called again at any point to bring them in line.
    const bool present = !_logoUrl.isEmpty();
    _changer->setText(present ? u"Changer le logo"_s : u"Choisir un logo"_s);
    _changer->setAccessibleName(_changer->text());
    _changer->setIcon(MaterialIcons::icon(MaterialIcons::update, &AppTheme::accentText));
    _supprimer->setVisible(present);
    _changer->setEnabled(!_chargementLogo);
    _supprimer->setEnabled(!_chargementLogo);
    // While an upload or a removal runs, the frame shows only the turning ring.
    _anneau->setVisible(_chargementLogo);
    // Outside a transfer, the placeholder icon is drawn only into an empty frame, so a loaded logo
    // is kept.
    if (_chargementLogo)
        _cadre->clear();
    else if (_cadre->pixmap().isNull())
        _cadre->setPixmap(MaterialIcons::pixmap(MaterialIcons::zoomIn, AppTheme::current().border, 36,
                                                devicePixelRatioF()));
}

void FactureHotelPage::_afficherImage()
{
    // Clearing the frame first lets _majLogo put the placeholder in place; it stays there until
    // the picture arrives, and for good if the download fails.
    _cadre->clear();
    _majLogo();
    if (_logoUrl.isEmpty())
        return;
    // A plain request: the picture is served as a file, without the session's headers.
    QNetworkRequest requete{QUrl(_logoUrl)};
    // The download is abandoned after 15000 ms without data; the placeholder then stays.
    requete.setTransferTimeout(15000);
    QNetworkReply *reponse = _reseau.get(requete);
    // The address asked for is captured with the request. A reply for an address that has since
    // been replaced, or one that arrives during a transfer, is dropped so it cannot overwrite the
    // newer state.
    const QString demande = _logoUrl;
    connect(reponse, &QNetworkReply::finished, this, [this, reponse, demande] {
        reponse->deleteLater();
        if (demande != _logoUrl || _chargementLogo)
            return;
        QPixmap image;
        // A failed request, or data that does not decode as an image, leaves the placeholder. A
        // picture is scaled to fit the frame less 4 pixels while keeping its proportions: a
        // 400×200 image in the 100×80 frame becomes 96×48.
        if (reponse->error() == QNetworkReply::NoError && image.loadFromData(reponse->readAll())) {
            _cadre->setPixmap(
                image.scaled(_cadre->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    });
}
