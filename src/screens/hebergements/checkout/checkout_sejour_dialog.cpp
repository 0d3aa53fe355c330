// The room check-out dialog.
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"

#include "base/formatters.h"
#include "documents/facture_pdf.h"
#include "screens/hebergements/checkout/checkout_paiement_tab.h"
#include "screens/hebergements/checkout/checkout_style.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"
#include "services/parametres_service.h"
#include "services/sejours_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/choix_date.h"
#include "widgets/error_box.h"
#include "widgets/filter_chips.h"
#include "widgets/form_rows.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview.h"
#include "widgets/text_field.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;
using namespace CheckoutStyle;

namespace {
QScrollArea *defilant(QWidget *contenu, const QString &nom, QWidget *parent)
{
    auto *zone = new QScrollArea(parent);
    zone->setAccessibleName(nom);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setWidget(contenu);
    return zone;
}

QWidget *videAvecIcone(const QString &texte, const QString &nom, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *colonne = new QVBoxLayout(page);
    colonne->addStretch(1);
    auto *image = icone(MaterialIcons::inventory2, AppTheme::current().mutedText, 48, page);
    image->setAlignment(Qt::AlignCenter);
    colonne->addWidget(image);
    auto *label = new QLabel(texte, page);
    label->setObjectName(nom);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::EmptyState);
    colonne->addWidget(label);
    colonne->addStretch(1);
    return page;
}

struct ModeFolio
{
    QStringView code;
    QStringView label;
    char16_t icone;
};
constexpr std::array modesFolio{
    ModeFolio{u"especes", u"Espèces", MaterialIcons::payments},
    ModeFolio{u"carte", u"Carte bancaire", MaterialIcons::creditCard},
    ModeFolio{u"mobile_money", u"Mobile Money", MaterialIcons::smartphone},
    ModeFolio{u"virement", u"Virement", MaterialIcons::business},
    ModeFolio{u"cheque", u"Chèque", MaterialIcons::payments},
};
ModeFolio modeFolio(const QString &code)
{
    for (const ModeFolio &m : modesFolio)
        if (m.code == code)
            return m;
    return modesFolio.front();
}

char16_t iconeLigne(const QString &type)
{
    static const QHash<QString, char16_t> icones{
        {u"nuitee"_s, MaterialIcons::hotel},
        {u"restaurant"_s, MaterialIcons::restaurant},
        {u"bar"_s, MaterialIcons::dinnerDining},
        {u"room_service"_s, MaterialIcons::roomService},
        {u"blanchisserie"_s, MaterialIcons::localLaundryService},
        {u"piscine"_s, MaterialIcons::pool},
        {u"loisirs"_s, MaterialIcons::sportsEsports},
        {u"pressing"_s, MaterialIcons::localLaundryService},
        {u"salle_conference"_s, MaterialIcons::meetingRoom},
    };
    return icones.value(type, MaterialIcons::receipt);
}
} // namespace

CheckoutSejourDialog::CheckoutSejourDialog(AuthService &auth, Reservation reservation,
                                           std::function<void()> onTermine, QWidget *parent)
    : QDialog(parent)
    , _auth(auth)
    , _reservation(std::move(reservation))
    , _onTermine(std::move(onTermine))
    , _cloture(auth)
    , _pile(new QStackedWidget(this))
{
    setObjectName(u"checkoutSejourDialog"_s);
    setWindowTitle(u"Check-out"_s);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pile);

    auto *attente = new QWidget(_pile);
    attente->setFixedHeight(180);
    auto *colonne = new QVBoxLayout(attente);
    auto *anneau = new QProgressBar(attente);
    anneau->setObjectName(u"chargement"_s);
    anneau->setAccessibleName(u"Chargement du check-out"_s);
    anneau->setRange(0, 0);
    anneau->setTextVisible(false);
    anneau->setMaximumWidth(220);
    colonne->addWidget(anneau, 0, Qt::AlignCenter);
    _pile->addWidget(attente);
    resize(420, 180);
    _initialiser();
}

QString CheckoutSejourDialog::_fmt(const std::optional<QDate> &date)
{
    return date ? date->toString(u"dd/MM/yyyy"_s) : QString();
}

QString CheckoutSejourDialog::_toIso(const std::optional<QDate> &date)
{
    return date ? date->toString(u"yyyy-MM-dd"_s) : QString();
}

QCoro::Task<CheckoutSejourDialog::Charge> CheckoutSejourDialog::_charger(AuthService &auth, int reservationId)
{
    FacturationService facturation(auth);
    SejoursService sejours(auth);
    ParametresService parametres(auth);
    // The three reads run together.
    auto folio = facturation.getFolioParReservation(reservationId);
    auto sejour = sejours.getSejourByReservationId(reservationId);
    auto config = parametres.getConfig();
    Charge charge;
    charge.folio = co_await std::move(folio);
    charge.sejour = co_await std::move(sejour);
    charge.config = co_await std::move(config);
    co_return charge;
}

void CheckoutSejourDialog::_initialiser()
{
    Async::when(this, _charger(_auth, _reservation.id),
                [this](Charge charge) { _appliquer(std::move(charge)); });
}

void CheckoutSejourDialog::_appliquer(Charge charge)
{
    _folio = std::move(charge.folio);
    _sejour = std::move(charge.sejour);
    _config = std::move(charge.config);
    _chargement = false;
    _montants = CheckoutMontants::calculer(_folio, _config, _reservation.cautionMontant);

    _dateEntree = _reservation.dateArrivee.date();
    _dateSortie = _reservation.dateDepart.date();
    const auto lireDate = [](const QString &texte) {
        const QDate date = QDate::fromString(texte.left(10), u"yyyy-MM-dd"_s);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    };
    if (_sejour) {
        _motif = _sejour->motifVoyage;
        _transport = _sejour->moyenTransport;
        if (!_sejour->dateEntree.isEmpty())
            _dateEntree = lireDate(_sejour->dateEntree);
        if (_sejour->dateSortie && !_sejour->dateSortie->isEmpty())
            _dateSortie = lireDate(*_sejour->dateSortie);
    }

    auto *page = new QWidget(_pile);
    _contenu = new QVBoxLayout(page);
    _contenu->setContentsMargins(0, 0, 0, 0);
    _contenu->setSpacing(0);
    _contenu->addWidget(_buildHeader());
    _tabs = new QTabWidget(page);
    _tabs->setObjectName(u"onglets"_s);
    _tabs->setAccessibleName(u"Onglets du check-out"_s);
    _tabs->addTab(_buildSejourTab(), u"Séjour"_s);
    _tabs->addTab(_buildFactureTab(), u"Facture"_s);
    _tabs->addTab(_buildPaiementTab(), u"Paiement"_s);
    _contenu->addWidget(_tabs, 1);
    _erreur = new ErrorBox(page);
    _erreur->setObjectName(u"erreurCheckout"_s);
    _contenu->addWidget(_erreur);
    _contenu->addWidget(_buildActions());
    _pile->addWidget(page);
    _pile->setCurrentWidget(page);
    setMaximumSize(600, 720);
    resize(600, 720);
    _majPaiement();
}

QWidget *CheckoutSejourDialog::_buildHeader()
{
    auto *entete = new QWidget(this);
    entete->setObjectName(u"enteteCheckout"_s);
    auto *rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(20, 16, 12, 12);
    rangee->addWidget(icone(MaterialIcons::logout, AppTheme::departmentColor(u"hebergement"), 28, entete));
    auto *textes = new QVBoxLayout;
    auto *titre = new QLabel(u"Check-out"_s, entete);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::HeaderTitle);
    textes->addWidget(titre);
    auto *client =
        new QLabel(_reservation.clientNomComplet() + u" — Chambre "_s + _reservation.chambreNumero, entete);
    client->setObjectName(u"clientChambre"_s);
    AppTheme::setTextStyle(client, AppTheme::TextStyle::Caption);
    textes->addWidget(client);
    rangee->addLayout(textes, 1);
    if (!_folio) {
        auto *badge = new QLabel(u"Pas de folio"_s, entete);
        badge->setObjectName(u"pasDeFolio"_s);
        badge->setContentsMargins(10, 4, 10, 4);
        teinter(badge, AppTheme::pending(), 0.15);
        AppTheme::setTextStyle(badge, AppTheme::TextStyle::Label);
        encrer(badge, AppTheme::pending());
        rangee->addWidget(badge);
    } else {
        auto *solde = new KpiFigure(u"Solde"_s, entete);
        solde->setObjectName(u"soldeEntete"_s);
        solde->setValue(Formatters::montant(_montants.du),
                        _montants.du > 0 ? AppTheme::negative() : AppTheme::positive(), true);
        rangee->addWidget(solde);
    }
    auto *fermer = new QToolButton(entete);
    fermer->setObjectName(u"fermer"_s);
    fermer->setAccessibleName(u"Fermer"_s);
    fermer->setToolTip(u"Fermer"_s);
    AppTheme::follow(fermer, [fermer] {
        fermer->setIcon(MaterialIcons::icon(MaterialIcons::close, AppTheme::current().text));
    });
    AppTheme::makeRoundButton(fermer, AppTheme::ButtonKind::Round, 36);
    connect(fermer, &QToolButton::clicked, this, &CheckoutSejourDialog::reject);
    rangee->addWidget(fermer, 0, Qt::AlignTop);
    return entete;
}

QWidget *CheckoutSejourDialog::_buildSejourTab()
{
    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(10);

    colonne->addWidget(legende(u"Dates du séjour"_s, contenu));
    _dateEntreeCtrl = new TextField(u"Date d'entrée"_s, u"dateEntree"_s, {}, contenu);
    _dateSortieCtrl = new TextField(u"Date de sortie"_s, u"dateSortie"_s, {}, contenu);
    for (auto [field, entree] : {std::pair{_dateEntreeCtrl, true}, std::pair{_dateSortieCtrl, false}}) {
        field->lineEdit()->setReadOnly(true);
        field->setText(_fmt(entree ? _dateEntree : _dateSortie));
        const QString action = entree ? u"Choisir la date d'entrée"_s : u"Choisir la date de sortie"_s;
        QToolButton *calendrier = field->addTrailingButton(MaterialIcons::calendarToday, action);
        calendrier->setAccessibleName(action);
        const bool laquelle = entree;
        connect(calendrier, &QToolButton::clicked, this, [this, laquelle] { _pickDate(laquelle); });
    }
    colonne->addLayout(FormRows::cote(_dateEntreeCtrl, _dateSortieCtrl));

    colonne->addWidget(legende(u"Informations du voyage"_s, contenu));
    _motifCtrl = listeCodes(u"motif"_s, u"Motif"_s, Sejour::motifs(), &Sejour::labelMotif, _motif, contenu);
    _transportCtrl = listeCodes(u"transport"_s, u"Transport"_s, Sejour::transports(), &Sejour::labelTransport,
                                _transport, contenu);
    connect(_motifCtrl, &QComboBox::activated, this,
            [this] { _motif = _motifCtrl->currentData().toString(); });
    connect(_transportCtrl, &QComboBox::activated, this,
            [this] { _transport = _transportCtrl->currentData().toString(); });
    colonne->addLayout(FormRows::cote(_motifCtrl, _transportCtrl));

    _origineCtrl = new TextField(u"Provenance"_s, u"origine"_s, {}, contenu);
    _destinationCtrl = new TextField(u"Destination"_s, u"destination"_s, {}, contenu);
    colonne->addLayout(FormRows::cote(_origineCtrl, _destinationCtrl));
    _plaqueCtrl = new TextField(u"Plaque d'immatriculation"_s, u"plaque"_s, {}, contenu);
    colonne->addWidget(_plaqueCtrl);
    _notesCtrl = CheckoutStyle::notes(QString(), contenu);
    colonne->addWidget(_notesCtrl);
    if (_sejour) {
        _origineCtrl->setText(_sejour->origine);
        _destinationCtrl->setText(_sejour->destination);
        _plaqueCtrl->setText(_sejour->plaqueImmatriculation);
        _notesCtrl->setPlainText(_sejour->notes);
    }
    colonne->addStretch(1);
    return defilant(contenu, u"Séjour"_s, this);
}

QWidget *CheckoutSejourDialog::_buildFactureTab()
{
    if (!_folio)
        return videAvecIcone(u"Aucun folio — le check-in n'a pas créé de folio"_s, u"aucunFolio"_s, this);
    const Folio &folio = *_folio;
    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(8);

    auto *voir = new QPushButton(MaterialIcons::icon(MaterialIcons::pictureAsPdf, AppTheme::negative()),
                                 u"Voir la facture"_s, contenu);
    voir->setObjectName(u"voirFacture"_s);
    voir->setAccessibleName(u"Voir la facture"_s);
    AppTheme::setButtonKind(voir, AppTheme::ButtonKind::Outlined);
    connect(voir, &QPushButton::clicked, this, [this] {
        PdfBuilder constructeur = [&auth = _auth, folio = *_folio] {
            return _genererFacturePdf(auth, folio);
        };
        Async::run(this, ouvrirApercuPdf(this, std::move(constructeur),
                                         u"facture_"_s + _reservation.clientNom + u"_ch"_s +
                                             _reservation.chambreNumero + u".pdf"_s,
                                         u"Facture — Ch. "_s + _reservation.chambreNumero));
    });
    colonne->addWidget(voir, 0, Qt::AlignRight);

    auto *resume = new QFrame(contenu);
    AppTheme::makeCard(resume);
    auto *chiffres = new QHBoxLayout(resume);
    auto *charges = new KpiFigure(u"Total charges"_s, resume);
    charges->setObjectName(u"totalCharges"_s);
    AppTheme::follow(charges, [charges, total = folio.totalCharges()] {
        charges->setValue(Formatters::montant(total), AppTheme::current().text, true);
    });
    auto *reste = new KpiFigure(u"Solde restant"_s, resume);
    reste->setObjectName(u"soldeRestant"_s);
    reste->setValue(Formatters::montant(folio.solde()),
                    folio.solde() > 0 ? AppTheme::pending() : AppTheme::positive(), true);
    chiffres->addWidget(charges);
    chiffres->addWidget(reste);
    colonne->addWidget(resume);

    colonne->addWidget(legende(u"Détail des charges"_s, contenu));
    if (folio.lignes.isEmpty()) {
        auto *aucune = new QLabel(u"Aucune charge enregistrée"_s, contenu);
        aucune->setObjectName(u"aucuneCharge"_s);
        AppTheme::setTextStyle(aucune, AppTheme::TextStyle::Caption);
        colonne->addWidget(aucune);
    }
    for (const FolioLigne &ligne : folio.lignes) {
        auto *carte = new QFrame(contenu);
        carte->setObjectName(u"ligneFolio"_s);
        AppTheme::makeCard(carte);
        auto *rangee = new QHBoxLayout(carte);
        const QColor couleur = AppTheme::folioLineColor(ligne.type);
        auto *badge = new QLabel(carte);
        badge->setPixmap(MaterialIcons::badge(iconeLigne(ligne.type), couleur, AppTheme::tint(couleur, 0.12),
                                              36, 20, 8, devicePixelRatioF()));
        rangee->addWidget(badge);
        auto *textes = new QVBoxLayout;
        auto *description = new QLabel(ligne.description, carte);
        AppTheme::setTextStyle(description, AppTheme::TextStyle::CardTitle);
        textes->addWidget(description);
        auto *detail = new QLabel(ligne.typeLabel() + u" · qté "_s + QString::number(ligne.quantite) +
                                      u" × "_s + Formatters::montant(ligne.prixUnitaire),
                                  carte);
        AppTheme::setTextStyle(detail, AppTheme::TextStyle::Caption);
        textes->addWidget(detail);
        rangee->addLayout(textes, 1);
        auto *montant = new QLabel(Formatters::montant(ligne.montant), carte);
        AppTheme::setTextStyle(montant, AppTheme::TextStyle::Strong);
        rangee->addWidget(montant);
        colonne->addWidget(carte);
    }
    if (QFrame *totaux = _boiteTotaux(true))
        colonne->addWidget(totaux);
    if (!folio.paiements.isEmpty())
        colonne->addWidget(legende(u"Paiements enregistrés"_s, contenu));
    for (const Paiement &paiement : folio.paiements) {
        const ModeFolio mode = modeFolio(paiement.mode);
        const QColor couleur = AppTheme::paymentModeColor(mode.code == u"cheque" ? u"especes" : mode.code);
        auto *rangee = new QHBoxLayout;
        rangee->addWidget(icone(mode.icone, couleur, 20, contenu));
        rangee->addWidget(new QLabel(mode.label.toString(), contenu), 1);
        auto *montant = new QLabel(Formatters::montant(paiement.montant), contenu);
        montant->setObjectName(u"paiementEnregistre"_s);
        AppTheme::setTextStyle(montant, AppTheme::TextStyle::Strong);
        encrer(montant, couleur);
        rangee->addWidget(montant);
        colonne->addLayout(rangee);
    }
    colonne->addStretch(1);
    return defilant(contenu, u"Facture"_s, this);
}

QFrame *CheckoutSejourDialog::_boiteTotaux(bool facture)
{
    if (!_montants.totaux || !_montants.avecTaxes())
        return nullptr;
    const TotauxSejour &t = *_montants.totaux;
    auto *boite = new QFrame(this);
    boite->setObjectName(facture ? u"totauxFacture"_s : u"totauxPaiement"_s);
    AppTheme::makeCard(boite);
    auto *grille = new QGridLayout(boite);
    grille->setContentsMargins(14, 10, 14, 10);
    // Navy turns lighter on the dark theme: asked again at each change.
    const std::function<QColor()> navy = [] { return AppTheme::departmentColor(u"hebergement"); };
    const std::function<QColor()> rouge = [] { return AppTheme::negative(); };
    const auto rangee = [&](const QString &label, double montant,
                            std::optional<std::function<QColor()>> gras) {
        int ligne = grille->count() == 0 ? 0 : grille->rowCount();
        if (ligne > 0 && (facture || gras))
            grille->addWidget(AppTheme::divider(Qt::Horizontal, boite), ligne++, 0, 1, 2);
        auto *libelle = new QLabel(label, boite);
        auto *valeur = new QLabel(Formatters::montant(montant), boite);
        valeur->setObjectName(u"total_"_s + (label.startsWith(u"TDT"_s) ? u"TDT"_s : label));
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel *l : {libelle, valeur}) {
            AppTheme::setTextStyle(l, gras ? AppTheme::TextStyle::Strong : AppTheme::TextStyle::BodyMedium);
            if (gras)
                encrer(l, *gras);
        }
        grille->addWidget(libelle, ligne, 0);
        grille->addWidget(valeur, ligne, 1);
    };
    const QString tdtLabel =
        u"TDT ("_s + Formatters::montant(t.tdt) + u" × "_s + QString::number(t.nbNuits) + u" nuit(s))"_s;
    rangee(u"Total HT"_s, t.totalHt, std::nullopt);
    if (t.totalTva > 0)
        rangee(u"TVA"_s, t.totalTva, std::nullopt);
    if (facture)
        rangee(u"Total TTC"_s, t.totalTtc(), navy);
    if (t.tdtTotal > 0)
        rangee(tdtLabel, t.tdtTotal, std::nullopt);
    if (!facture || t.tdtTotal > 0)
        rangee(u"Total à payer"_s, t.montantDu(), facture ? rouge : navy);
    return boite;
}

QCoro::Task<QByteArray> CheckoutSejourDialog::_genererFacturePdf(AuthService &auth, Folio folio)
{
    const ConfigHotel config = co_await ParametresService(auth).getConfig();
    co_return co_await FacturePdf::generer(folio, config, auth.userNomComplet(), auth.roleLabel(),
                                           QPointer<QNetworkAccessManager>(&auth.network()));
}

void CheckoutSejourDialog::_pickDate(bool entree)
{
    const std::optional<QDate> date = ChoixDate::demander(
        this, entree ? u"Date d'entrée"_s : u"Date de sortie"_s, QDate(2000, 1, 1), QDate(2099, 1, 1),
        (entree ? _dateEntree : _dateSortie).value_or(QDate::currentDate()));
    if (date)
        choisirDate(entree, *date);
}

void CheckoutSejourDialog::choisirDate(bool entree, const QDate &date)
{
    (entree ? _dateEntree : _dateSortie) = date;
    (entree ? _dateEntreeCtrl : _dateSortieCtrl)->setText(_fmt(date));
}

QWidget *CheckoutSejourDialog::_buildPaiementTab()
{
    QString identite = _reservation.clientNomComplet();
    if (_sejour && !_sejour->clientTelephone.value_or(QString()).isEmpty())
        identite = *_sejour->clientTelephone;
    else if (_sejour && !_sejour->clientNumeroPiece.isEmpty())
        identite = _sejour->clientNumeroPiece;
    _paiement = new CheckoutPaiementTab(_montants, _reservation, identite, _boiteTotaux(false), this);
    connect(_paiement, &CheckoutPaiementTab::change, this, &CheckoutSejourDialog::_majPaiement);
    return _paiement;
}

QWidget *CheckoutSejourDialog::_buildActions()
{
    auto *barre = new QWidget(this);
    auto *colonne = new QVBoxLayout(barre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, barre));
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(20, 10, 20, 14);
    rangee->addStretch(1);
    _annuler = new QPushButton(u"Annuler"_s, barre);
    _annuler->setObjectName(u"annuler"_s);
    _annuler->setAccessibleName(u"Annuler"_s);
    AppTheme::setButtonKind(_annuler, AppTheme::ButtonKind::Text);
    connect(_annuler, &QPushButton::clicked, this, &CheckoutSejourDialog::reject);
    rangee->addWidget(_annuler);

    _reglerSolde =
        new QPushButton(MaterialIcons::icon(MaterialIcons::payments, Qt::white), u"Régler le solde"_s, barre);
    _reglerSolde->setObjectName(u"reglerSolde"_s);
    _reglerSolde->setAccessibleName(u"Régler le solde"_s);
    AppTheme::setButtonKind(_reglerSolde, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_reglerSolde, AppTheme::negative());
    connect(_reglerSolde, &QPushButton::clicked, this, [this] { _tabs->setCurrentWidget(_paiement); });
    rangee->addWidget(_reglerSolde);

    const auto principal = [&](char16_t glyph, const QString &texte, const QString &nom,
                               const QColor &couleur) {
        auto *bouton = new BusyButton(glyph, texte, u"Enregistrement…"_s, barre);
        bouton->setObjectName(nom);
        bouton->setAccessibleName(texte);
        AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Filled);
        AppTheme::setAccent(bouton, couleur);
        connect(bouton, &QPushButton::clicked, this, &CheckoutSejourDialog::_valider);
        rangee->addWidget(bouton);
        return bouton;
    };
    _enregistrerCredit = principal(MaterialIcons::errorOutline, u"Enregistrer le crédit"_s,
                                   u"enregistrerCredit"_s, AppTheme::negative());
    _validerCheckout = principal(MaterialIcons::logout, u"Valider le check-out"_s, u"validerCheckout"_s,
                                 AppTheme::departmentColor(u"hebergement"));
    colonne->addLayout(rangee);
    return barre;
}

bool CheckoutSejourDialog::peutValider() const
{
    return _paiement && _paiement->valide();
}

void CheckoutSejourDialog::_majPaiement()
{
    if (!_paiement)
        return;
    const bool enCredit = _paiement->mode() == u"credit"_s;
    const bool valide = _paiement->valide();
    _reglerSolde->setVisible(!valide && !enCredit && !_enCours);
    _enregistrerCredit->setVisible(enCredit);
    _validerCheckout->setVisible(!enCredit);
    BusyButton *principal = enCredit ? _enregistrerCredit : _validerCheckout;
    if (!principal->isBusy())
        principal->setEnabled(valide && !_enCours);
    _annuler->setEnabled(!_enCours);
    _paiement->verrouiller(_enCours || _cloture.engage());
}

Sejour CheckoutSejourDialog::_sejourSaisi() const
{
    Sejour s;
    s.id = _sejour ? _sejour->id : 0;
    s.clientId = _reservation.clientId.value_or(0);
    s.reservationId = _reservation.id;
    s.chambreNumero = _reservation.chambreNumero;
    s.origine = _origineCtrl->text().trimmed();
    s.destination = _destinationCtrl->text().trimmed();
    s.plaqueImmatriculation = _plaqueCtrl->text().trimmed();
    s.notes = _notesCtrl->toPlainText().trimmed();
    s.motifVoyage = _motif;
    s.moyenTransport = _transport;
    s.dateEntree = _toIso(_dateEntree);
    if (_dateSortie)
        s.dateSortie = _toIso(_dateSortie);
    s.contactPermanent = _sejour ? _sejour->contactPermanent.value_or(QString()) : QString();
    return s;
}

CheckoutCloture::Plan CheckoutSejourDialog::_plan() const
{
    CheckoutCloture::Plan plan;
    plan.reservationId = _reservation.id;
    if (_reservation.clientId)
        plan.sejour = _sejourSaisi();
    if (!_folio)
        return plan;
    plan.folioId = _folio->id;
    if (_montants.du <= 0)
        return plan;
    plan.caution = _montants.cautionImputee;
    plan.modeCaution = _reservation.cautionMode.isEmpty() ? u"especes"_s : _reservation.cautionMode;
    plan.paiement = _montants.partPayee(_paiement->recu().value_or(0.0));
    const bool enCredit = _paiement->mode() == u"credit"_s && !_montants.soldeRegle();
    plan.mode = enCredit ? u"especes"_s : _paiement->mode();
    plan.reference = _paiement->reference();
    if (enCredit) {
        plan.creance = _paiement->creance();
        plan.clientNom = _reservation.clientNomComplet();
        plan.clientIdentite = _paiement->identite();
        plan.adminLogin = _paiement->login();
        plan.adminMotPasse = _paiement->motPasse();
        plan.notes = u"Checkout chambre "_s + _reservation.chambreNumero;
    }
    return plan;
}

void CheckoutSejourDialog::_valider()
{
    if (_enCours || !peutValider())
        return;
    _enCours = true;
    _erreur->setMessage(std::nullopt);
    _cloture.preparer(_plan());
    (_paiement->mode() == u"credit"_s ? _enregistrerCredit : _validerCheckout)->setBusy(true);
    _majPaiement();
    Async::when(this, _cloture.executer(),
                [this](std::optional<QString> refus) { _terminer(std::move(refus)); });
}

void CheckoutSejourDialog::_terminer(std::optional<QString> refus)
{
    _enCours = false;
    _enregistrerCredit->setBusy(false);
    _validerCheckout->setBusy(false);
    _majPaiement();
    if (refus) {
        _erreur->setMessage(*refus);
        MessageBar::show(this, *refus, MessageBar::Failure);
        return;
    }
    const std::function<void()> onTermine = _onTermine;
    QDialog::reject();
    if (onTermine)
        onTermine();
}

void CheckoutSejourDialog::reject()
{
    // A step awaited on the server may not be left half-known: closing waits for its answer.
    if (!_enCours)
        QDialog::reject();
}

void CheckoutSejourDialog::closeEvent(QCloseEvent *event)
{
    if (_enCours)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
