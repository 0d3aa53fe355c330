// The thermal ticket printer of this workstation.
#include "screens/parametres/imprimante/impression_ticket_tab.h"

#include "documents/ticket_printer_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/busy_indicator.h"
#include "widgets/choice_button.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"
#include "widgets/switch_row.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The index of each kind is both its button id in _types and its position in _controles: 0 wifi, 1
// bluetooth, 2 usb.
const QStringList typesConnexion{u"wifi"_s, u"bluetooth"_s, u"usb"_s};
// Format button 0 is 58 mm and button 1 is 80 mm, matching the order passed to choixExclusifs
// below.
const QStringList formatsPapier{u"58"_s, u"80"_s};

// A row of choices of one question, the one whose value is courante chosen.
QButtonGroup *choixExclusifs(QWidget *parent, QBoxLayout *rangee,
                             const QList<std::tuple<char16_t, QString, QString, QString>> &choix)
{
    // Buttons get ids 0, 1, … in the order of choix, which is how callers map an id to a value.
    // None is checked here, so the callers check one.
    auto *groupe = new QButtonGroup(parent);
    int id = 0;
    for (const auto &[icone, texte, ligne, nom] : choix) {
        auto *bouton = new ChoiceButton(icone, texte, AppTheme::info(), ChoiceButton::Shape::Tile, parent);
        bouton->setObjectName(nom);
        // An empty second line leaves the tile with its title alone.
        if (!ligne.isEmpty())
            bouton->setSubtitle(ligne);
        bouton->setCheckable(true);
        groupe->addButton(bouton, id++);
        rangee->addWidget(bouton, 1);
    }
    return groupe;
}

QListWidget *listeChoix(const QString &nom, const QString &nomAccessible, QWidget *parent)
{
    auto *liste = new QListWidget(parent);
    liste->setObjectName(nom);
    liste->setAccessibleName(nomAccessible);
    liste->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return liste;
}

// As tall as its rows, up to five of them; more scroll.
void ajusterHauteur(QListWidget *liste)
{
    // The frame counts twice, once for the top and once for the bottom. For example, seven rows of
    // 20 px with a 1 px frame give 2 + 5 × 20 = 102 px, and the last two rows scroll. An empty
    // list is just its frame.
    int hauteur = 2 * liste->frameWidth();
    for (int i = 0; i < std::min(liste->count(), 5); ++i)
        hauteur += liste->sizeHintForRow(i);
    liste->setFixedHeight(hauteur);
}

// The item of a list whose key is choisie shows a check mark and bold text.
void marquerChoix(QListWidget *liste, const QString &choisie)
{
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem *item = liste->item(i);
        // With nothing chosen, no item is marked, even one whose stored key is also empty.
        const bool choisi = item->data(Qt::UserRole).toString() == choisie && !choisie.isEmpty();
        QFont police = item->font();
        police.setBold(choisi);
        item->setFont(police);
        // The chosen item gets a check mark in the positive colour. The others get a printer icon
        // in muted ink.
        item->setIcon(MaterialIcons::icon(choisi ? MaterialIcons::checkCircle : MaterialIcons::print,
                                          choisi ? AppTheme::positive() : AppTheme::current().mutedText));
    }
}
} // namespace

ImpressionTicketTab::ImpressionTicketTab(Hotel hotel, QWidget *parent)
    : SettingsPage(u"impressionTicketTab"_s, parent)
    , _hotel(std::move(hotel))
{
    setTexteEnregistrer(u"Sauvegarder"_s);

    QVBoxLayout *impression =
        section(false, u"Impression ticket"_s, MaterialIcons::print, u"sectionImpression"_s);
    // The row starts off. _charger then sets it from the stored settings.
    _ligneActif = new SwitchRow(u"Activer l'impression ticket"_s, u"Imprime un bon après chaque commande"_s,
                                false, AppTheme::positive(), this);
    _ligneActif->setObjectName(u"ligneActif"_s);
    // The switch inside the row is what the rest of the page reads and connects to.
    _actif = _ligneActif->interrupteur();
    _actif->setObjectName(u"actif"_s);
    impression->addWidget(_ligneActif);

    QVBoxLayout *connexion =
        section(false, u"Type de connexion"_s, MaterialIcons::settings, u"sectionConnexion"_s);
    auto *rangeeTypes = new QHBoxLayout;
    _types = choixExclusifs(this, rangeeTypes,
                            {{MaterialIcons::wifi, u"WiFi / Réseau"_s, {}, u"typeWifi"_s},
                             {MaterialIcons::bluetooth, u"Bluetooth"_s, {}, u"typeBluetooth"_s},
                             {MaterialIcons::usb, u"USB (Windows)"_s, {}, u"typeUsb"_s}});
    connexion->addLayout(rangeeTypes);

    // Only the controls of the kind chosen show, and the card keeps to their height.
    auto *wifi = new QWidget(this);
    auto *colonneWifi = new QVBoxLayout(wifi);
    colonneWifi->setContentsMargins(0, 0, 0, 0);
    _ip = champ(u"Adresse IP"_s, u"adresseIp"_s, {}, wifi);
    _ip->setHint(u"192.168.1.100"_s);
    _ip->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
    _port = champ(u"Port"_s, u"port"_s, {}, wifi);
    _port->setHint(u"9100"_s);
    // A port the printer cannot have is refused under the field rather than stored: every ticket would fail.
    _port->setWholeNumber(1, 65535, u"Port invalide : de 1 à 65535"_s);
    colonneWifi->addWidget(_ip);
    colonneWifi->addWidget(_port);
    colonneWifi->addWidget(legende(u"Port par défaut : 9100 (ESC/POS sur TCP)"_s, wifi));
    connexion->addWidget(wifi);

    auto *bluetooth = new QWidget(this);
    auto *colonneBt = new QVBoxLayout(bluetooth);
    colonneBt->setContentsMargins(0, 0, 0, 0);
    auto *rangeeBt = new QHBoxLayout;
    // The chosen device shows its name as title and its address as text. _aucunAppareil takes its
    // place when none is chosen.
    _appareilChoisi = new NoticeBox(MaterialIcons::bluetooth, AppTheme::positive(), bluetooth);
    _appareilChoisi->setObjectName(u"appareilChoisi"_s);
    QToolButton *oublier = AppTheme::roundIconButton(MaterialIcons::close, &AppTheme::mutedText,
                                                     u"Oublier l'appareil"_s, 32, bluetooth);
    oublier->setObjectName(u"oublierAppareil"_s);
    // Forgetting clears the device only in _config. The stored settings change on the next save.
    connect(oublier, &QToolButton::clicked, this, [this] {
        _config.btAdresse.clear();
        _config.btNom.clear();
        _majBluetooth();
    });
    _appareilChoisi->addTrailing(oublier);
    rangeeBt->addWidget(_appareilChoisi, 1);
    _aucunAppareil = new QLabel(u"Aucun appareil sélectionné"_s, bluetooth);
    _aucunAppareil->setObjectName(u"aucunAppareil"_s);
    AppTheme::setInk(_aucunAppareil, &AppTheme::mutedText);
    rangeeBt->addWidget(_aucunAppareil, 1);
    _scanner = new BusyButton(MaterialIcons::bluetoothSearching, u"Scanner"_s, u"Recherche…"_s, bluetooth);
    _scanner->setObjectName(u"scanner"_s);
    AppTheme::setButtonKind(_scanner, AppTheme::ButtonKind::Outlined);
    connect(_scanner, &QPushButton::clicked, this, &ImpressionTicketTab::scannerBluetooth);
    rangeeBt->addWidget(_scanner);
    colonneBt->addLayout(rangeeBt);
    _listeAppareils = listeChoix(u"appareils"_s, u"Appareils Bluetooth trouvés"_s, bluetooth);
    // The row of a clicked item is its index in _appareils, because _majBluetooth builds the items
    // in that order. The list is then rebuilt so the mark moves.
    connect(_listeAppareils, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const AppareilBluetooth &a = _appareils.at(_listeAppareils->row(item));
        _config.btAdresse = a.adresse;
        _config.btNom = a.nom;
        _majBluetooth();
    });
    colonneBt->addWidget(_listeAppareils);
    connexion->addWidget(bluetooth);

    auto *usb = new QWidget(this);
    auto *colonneUsb = new QVBoxLayout(usb);
    colonneUsb->setContentsMargins(0, 0, 0, 0);
    // The USB controls have three states: searching, none found, or the list to choose from.
    // _majImprimantes shows exactly one of them.
    _rechercheImprimantes = new QWidget(usb);
    _rechercheImprimantes->setObjectName(u"rechercheImprimantes"_s);
    BusyIndicator::captioned(u"Recherche des imprimantes installées…"_s, _rechercheImprimantes)
        ->setContentsMargins(0, 4, 0, 4);
    colonneUsb->addWidget(_rechercheImprimantes);
    _aucuneImprimante = new NoticeBox(MaterialIcons::infoOutline, AppTheme::waiting(), usb);
    _aucuneImprimante->setObjectName(u"aucuneImprimante"_s);
    _aucuneImprimante->setText(
        u"Aucune imprimante détectée. Vérifiez que l'imprimante est installée dans Windows."_s);
    colonneUsb->addWidget(_aucuneImprimante);
    _choixImprimante = new QWidget(usb);
    auto *colonneChoix = new QVBoxLayout(_choixImprimante);
    colonneChoix->setContentsMargins(0, 0, 0, 0);
    colonneChoix->addWidget(legende(u"Sélectionner l'imprimante :"_s, _choixImprimante));
    _listeImprimantes = listeChoix(u"imprimantes"_s, u"Imprimantes installées"_s, _choixImprimante);
    connect(_listeImprimantes, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // A printer's name is its key, both in the list and in the settings.
        _config.imprimanteUsb = item->data(Qt::UserRole).toString();
        marquerChoix(_listeImprimantes, _config.imprimanteUsb);
    });
    colonneChoix->addWidget(_listeImprimantes);
    colonneUsb->addWidget(_choixImprimante);
    colonneUsb->addWidget(legende(
        u"Conseil : les imprimantes thermiques USB génèrent souvent un ticket PDF via le pilote Windows."_s,
        usb));
    connexion->addWidget(usb);
    // This order matches typesConnexion, so the index of the chosen kind is the index of the
    // controls shown.
    _controles = {wifi, bluetooth, usb};
    // A click records the kind, shows its controls and, for USB, asks for the installed printers
    // if they were not asked for yet.
    connect(_types, &QButtonGroup::idClicked, this, [this](int id) {
        _config.typeConnexion = typesConnexion.at(id);
        _majConnexion();
    });

    QVBoxLayout *papier = section(true, u"Format du papier"_s, MaterialIcons::receipt, u"sectionPapier"_s);
    auto *rangeeFormats = new QHBoxLayout;
    _formats =
        choixExclusifs(this, rangeeFormats,
                       {{MaterialIcons::receipt, u"58 mm"_s, u"32 caractères/ligne"_s, u"papier58"_s},
                        {MaterialIcons::receiptLong, u"80 mm"_s, u"48 caractères/ligne"_s, u"papier80"_s}});
    connect(_formats, &QButtonGroup::idClicked, this,
            [this](int id) { _config.formatPapier = formatsPapier.at(id); });
    papier->addLayout(rangeeFormats);
    // Auto-cut starts on until _charger sets it from the stored settings.
    auto *ligneCoupure =
        new SwitchRow(u"Coupure automatique (auto-cut)"_s, u"Coupe le ticket après impression"_s, true,
                      AppTheme::positive(), this);
    ligneCoupure->setIcon(MaterialIcons::contentCut,
                          AppTheme::readable(AppTheme::departmentColor(u"hebergement")));
    _coupure = ligneCoupure->interrupteur();
    _coupure->setObjectName(u"coupure"_s);
    // Cut and active state go straight into _config, unlike the typed fields, which configSaisie
    // reads at save time.
    connect(_coupure, &Interrupteur::toggled, this, [this](bool on) { _config.coupure = on; });
    papier->addWidget(ligneCoupure);

    QVBoxLayout *contenu =
        section(true, u"Contenu du ticket"_s, MaterialIcons::editNote, u"sectionContenu"_s);
    contenu->addWidget(legende(u"Pied de ticket"_s, this));
    _pied = champ(u"Texte affiché en bas du ticket"_s, u"piedTicket"_s, {}, this);
    _pied->setHint(u"Merci de votre visite"_s);
    // The footer is capped at 60 characters as it is typed.
    _pied->lineEdit()->setMaxLength(60);
    contenu->addWidget(_pied);
    contenu->addWidget(
        legende(u"L'en-tête (nom de l'hôtel) est repris automatiquement depuis la fiche hôtel."_s, this));

    _boutonTest = new BusyButton(MaterialIcons::print, u"Ticket de test"_s, u"Impression…"_s, this);
    _boutonTest->setObjectName(u"ticketTest"_s);
    AppTheme::setButtonKind(_boutonTest, AppTheme::ButtonKind::Outlined);
    connect(_boutonTest, &QPushButton::clicked, this, &ImpressionTicketTab::testerImpression);
    ajouterAction(_boutonTest);
    connect(this, &SettingsPage::enregistrer, this, &ImpressionTicketTab::sauvegarder);
    // Turning the switch on or off records the choice and updates the row's icon.
    connect(_actif, &Interrupteur::toggled, this, [this](bool on) {
        _config.actif = on;
        _majActif();
    });
    // The grey of what is not chosen and the ink of the outlined buttons are the theme's.
    AppTheme::follow(this, [this] {
        const QColor encre = AppTheme::readable(AppTheme::departmentColor(u"hebergement"));
        _boutonTest->setForeground(encre);
        _scanner->setForeground(encre);
        // Re-marking both lists repaints their icons, so the positive and muted colours follow a
        // theme change.
        _majActif();
        marquerChoix(_listeAppareils, _config.btAdresse);
        marquerChoix(_listeImprimantes, _config.imprimanteUsb);
    });

    // _charger comes last because it fills widgets that must all exist by now.
    _charger();
}

void ImpressionTicketTab::_charger()
{
    // The settings come from this workstation's store, not from the server.
    _config = TicketPrinterConfig::charger();
    _ip->setText(_config.adresseIp);
    _port->setText(QString::number(_config.port));
    _pied->setText(_config.piedTicket);
    _actif->setChecked(_config.actif);
    _coupure->setChecked(_config.coupure);
    // Button 0 is checked for 58 mm paper and button 1 for anything else.
    if (QAbstractButton *b = _formats->button(_config.papier58() ? 0 : 1))
        b->setChecked(true);
    // The save is always offered: the settings live on this workstation only.
    setModifiee(true);
    // _stockee is taken after the fields are filled, so right after loading configSaisie equals it
    // and editee reports nothing typed.
    _stockee = configSaisie();
    _majActif();
    _majConnexion();
    _majBluetooth();
    _majImprimantes();
}

void ImpressionTicketTab::_listerImprimantes()
{
    // Printers are asked for at most once per page, and only while it is visible. A hidden page
    // asks nothing, and showEvent tries again when it appears.
    if (_imprimantesDemandees || !isVisible())
        return;
    _imprimantesDemandees = true;
    // While _listage is set, only the searching indicator shows.
    _listage = true;
    _majImprimantes();
    Async::when(this, TicketPrinterService::listerImprimantesUsb(), [this](QList<ImprimanteSysteme> liste) {
        _listage = false;
        _imprimantes = std::move(liste);
        _majImprimantes();
    });
}

void ImpressionTicketTab::showEvent(QShowEvent *event)
{
    SettingsPage::showEvent(event);
    // Showing the page with USB chosen starts the printer listing that _majConnexion skipped while
    // the page was hidden.
    if (_config.typeConnexion == u"usb")
        _listerImprimantes();
}

bool ImpressionTicketTab::editee() const
{
    // The hotel's identity follows the hotel tab's saves (setHotel): it is nothing typed here.
    TicketPrinterConfig stockee = _stockee;
    stockee.nomHotel = _hotel.nom;
    stockee.telephoneHotel = _hotel.telephone;
    stockee.adresseHotel = _hotel.adresse;
    stockee.deviseTicket = _hotel.devise;
    return configSaisie() != stockee;
}

void ImpressionTicketTab::_majActif()
{
    _ligneActif->setIcon(_config.actif ? MaterialIcons::checkCircle : MaterialIcons::highlightOff,
                         _config.actif ? AppTheme::positive() : AppTheme::current().mutedText);
}

void ImpressionTicketTab::_majConnexion()
{
    // A kind stored by another version shows no controls until one of the three is chosen.
    const qsizetype index = typesConnexion.indexOf(_config.typeConnexion);
    for (QAbstractButton *b : _types->buttons())
        b->setChecked(_types->id(b) == index);
    for (qsizetype i = 0; i < _controles.size(); ++i)
        _controles[i]->setVisible(i == index);
    // Choosing USB asks for the installed printers. _listerImprimantes ignores the call when they
    // were already asked for or the page is hidden.
    if (_config.typeConnexion == u"usb")
        _listerImprimantes();
}

void ImpressionTicketTab::_majBluetooth()
{
    // A device counts as chosen when it has a name, and only then is its notice shown.
    const bool choisi = !_config.btNom.isEmpty();
    _appareilChoisi->setTitle(_config.btNom);
    _appareilChoisi->setText(_config.btAdresse);
    _appareilChoisi->setVisible(choisi);
    _aucunAppareil->setVisible(!choisi);
    // The list is rebuilt from the last scan. Each item's key is its address, so the item matching
    // btAdresse is marked.
    _listeAppareils->clear();
    for (const AppareilBluetooth &a : _appareils) {
        auto *item = new QListWidgetItem(a.nom + u'\n' + a.adresse, _listeAppareils);
        item->setData(Qt::UserRole, a.adresse);
    }
    marquerChoix(_listeAppareils, _config.btAdresse);
    ajusterHauteur(_listeAppareils);
    // The list hides when a scan found nothing or a new scan has just cleared it.
    _listeAppareils->setVisible(!_appareils.isEmpty());
}

void ImpressionTicketTab::_majImprimantes()
{
    // Each item is keyed by the printer's name, which is what a click stores in imprimanteUsb.
    _listeImprimantes->clear();
    for (const ImprimanteSysteme &i : _imprimantes) {
        auto *item = new QListWidgetItem(i.nom, _listeImprimantes);
        item->setData(Qt::UserRole, i.nom);
    }
    marquerChoix(_listeImprimantes, _config.imprimanteUsb);
    ajusterHauteur(_listeImprimantes);
    // Until the print system answered, nothing says that no printer is installed.
    _rechercheImprimantes->setVisible(_listage);
    // For example, once the answer arrives with no printer, the notice shows. With two printers,
    // the list shows instead.
    _aucuneImprimante->setVisible(!_listage && _imprimantes.isEmpty());
    _choixImprimante->setVisible(!_listage && !_imprimantes.isEmpty());
}

TicketPrinterConfig ImpressionTicketTab::configSaisie() const
{
    // Starting from _config carries over what clicks and switches already set: the kind, the
    // Bluetooth device, the USB printer, the format, the cut and the active state.
    TicketPrinterConfig c = _config;
    c.adresseIp = _ip->text().trimmed();
    // Blanks dropped ("9 101" is 9101); an empty field is the usual port.
    c.port = int(TextField::wholeNumber(_port->text(), 1, 65535).value_or(9100));
    c.piedTicket = _pied->text().trimmed();
    // The hotel's identity is always taken from _hotel, never from a field.
    c.nomHotel = _hotel.nom;
    c.telephoneHotel = _hotel.telephone;
    c.adresseHotel = _hotel.adresse;
    c.deviseTicket = _hotel.devise;
    return c;
}

bool ImpressionTicketTab::_stocker()
{
    // _config takes what is on screen even when storing fails, so that choice stays shown.
    _config = configSaisie();
    const bool stocke = _config.sauvegarder();
    // _stockee moves only on success, so after a failure editee still reports the change.
    if (stocke)
        _stockee = _config;
    // The next ticket reads what the store holds.
    TicketPrinterService::configCache.reset();
    // What was chosen stays on screen for another try; a test ticket would print through the old settings.
    if (!stocke)
        MessageBar::show(this, u"Impossible d'enregistrer la configuration sur ce poste"_s,
                         MessageBar::Failure, 5s);
    return stocke;
}

bool ImpressionTicketTab::valider()
{
    // Only the port is validated, and check shows its message under the field when it is out of
    // range.
    return _port->check();
}

void ImpressionTicketTab::sauvegarder()
{
    // Nothing is done while a test ticket prints. An invalid port or a failed store stops here,
    // and _stocker has already shown that failure.
    if (_test || !valider() || !_stocker())
        return;
    MessageBar::show(this, u"Configuration sauvegardée"_s, MessageBar::Success, 4s);
}

void ImpressionTicketTab::testerImpression()
{
    // The test first stores what is on screen, because the test ticket prints through the stored
    // settings.
    if (_test || !valider() || !_stocker())
        return;
    // _test and the disabled save button keep a second test or a save from running until this one
    // answers.
    _test = true;
    _boutonTest->setBusy(true);
    boutonEnregistrer()->setEnabled(false);
    // The callback gets an error message when printing failed and nothing when the ticket was
    // sent.
    Async::when(this, TicketPrinterService::testerImpression(_hotel.nom, _hotel.devise),
                [this](std::optional<QString> erreur) {
                    _test = false;
                    _boutonTest->setBusy(false);
                    boutonEnregistrer()->setEnabled(true);
                    if (erreur)
                        MessageBar::show(this, *erreur, MessageBar::Failure, 5s);
                    else
                        MessageBar::show(this, u"Ticket test envoyé ✓"_s, MessageBar::Success, 3s);
                });
}

void ImpressionTicketTab::scannerBluetooth()
{
    // The previous results are cleared first, so the list hides while the scan runs.
    _scanner->setBusy(true);
    _appareils.clear();
    _majBluetooth();
    // The devices found replace the list, and the chosen device stays chosen even when it was not
    // found again.
    Async::when(this, TicketPrinterService::scannerBluetooth(), [this](QList<AppareilBluetooth> trouves) {
        _appareils = std::move(trouves);
        _scanner->setBusy(false);
        _majBluetooth();
    });
}
