// The "Facture" tab of the room check-out.
#include "screens/hebergements/checkout/checkout_facture_tab.h"

#include "base/formatters.h"
#include "documents/facture_pdf.h"
#include "documents/tva_helper.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/pdf_preview.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Maps a folio line's type code to its icon, and any unlisted type gets the receipt icon. The
// table is built once, on the first call. Both "blanchisserie" and "pressing" share the laundry
// icon.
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

// A payment's mode as the folio names it: a mode the invoice does not know reads as cash.
ModePaiement modeDuFolio(const QString &code)
{
    static const QStringList connus{u"especes"_s, u"carte"_s, u"mobile_money"_s, u"virement"_s, u"cheque"_s};
    // A known code passes through unchanged. Any other code is replaced by "especes", so
    // ModesPaiement::mode only ever receives one of the five listed codes.
    return ModesPaiement::mode(connus.contains(code) ? code : u"especes"_s);
}

// The empty state shown when there is no folio. The stretches above and below centre the icon and
// the text vertically.
QWidget *aucunFolio(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *colonne = new QVBoxLayout(page);
    colonne->addStretch(1);
    colonne->addWidget(new IconLabel(MaterialIcons::inventory2, &AppTheme::mutedText, 48, page), 0,
                       Qt::AlignHCenter);
    auto *label = new QLabel(u"Aucun folio — le check-in n'a pas créé de folio"_s, page);
    label->setObjectName(u"aucunFolio"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::EmptyState);
    colonne->addWidget(label);
    colonne->addStretch(1);
    return page;
}

// Builds one card per folio line: a badge tinted in the line type's colour, the description, a
// detail line and the amount on the right. With quantity 2 and unit price 15000, for example, the
// detail reads the type label, then " · qté 2 × ", then 15000 formatted as money.
QFrame *ligneFolio(const FolioLigne &ligne, QWidget *parent)
{
    auto *carte = new QFrame(parent);
    carte->setObjectName(u"ligneFolio"_s);
    AppTheme::makeCard(carte);
    auto *rangee = new QHBoxLayout(carte);
    const QColor couleur = AppTheme::folioLineColor(ligne.type);
    auto *badge = new QLabel(carte);
    badge->setPixmap(MaterialIcons::badge(iconeLigne(ligne.type), couleur, AppTheme::tint(couleur, 0.12), 36,
                                          20, 8, parent->devicePixelRatioF()));
    rangee->addWidget(badge);
    auto *textes = new QVBoxLayout;
    auto *description = new QLabel(ligne.description, carte);
    AppTheme::setTextStyle(description, AppTheme::TextStyle::CardTitle);
    textes->addWidget(description);
    auto *detail = new QLabel(ligne.typeLabel() + u" · qté "_s + QString::number(ligne.quantite) + u" × "_s +
                                  Formatters::montant(ligne.prixUnitaire),
                              carte);
    AppTheme::setTextStyle(detail, AppTheme::TextStyle::Caption);
    textes->addWidget(detail);
    rangee->addLayout(textes, 1);
    auto *montant = new QLabel(Formatters::montant(ligne.montant), carte);
    AppTheme::setTextStyle(montant, AppTheme::TextStyle::Strong);
    rangee->addWidget(montant);
    return carte;
}
} // namespace

// With no folio, the tab holds only the empty state and returns early. None of the later widgets
// (button, figures, lines, totals) exists in that case.
CheckoutFactureTab::CheckoutFactureTab(AuthService &auth, const Reservation &reservation,
                                       const std::optional<Folio> &folio, const CheckoutMontants &montants,
                                       const ConfigHotel &config, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"factureTab"_s);
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    if (!folio) {
        externe->addWidget(aucunFolio(this));
        return;
    }
    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(8);

    auto *voir = new QPushButton(MaterialIcons::icon(MaterialIcons::pictureAsPdf, AppTheme::negative()),
                                 u"Voir la facture"_s, contenu);
    voir->setObjectName(u"voirFacture"_s);
    voir->setAccessibleName(u"Voir la facture"_s);
    AppTheme::setButtonKind(voir, AppTheme::ButtonKind::Outlined);
    // The reservation, the folio and the config are copied into the lambda, but auth is captured
    // by reference, so the AuthService must outlive this tab. The file name and the title are
    // built from the client's name and the room number.
    connect(voir, &QPushButton::clicked, this, [this, &auth, reservation, folio = *folio, config] {
        // The PDF is produced by this builder, which is handed to the preview, not when the tab is
        // built.
        PdfBuilder constructeur = [&auth, folio, config] { return _genererFacturePdf(auth, folio, config); };
        Async::run(this, ouvrirApercuPdf(this, std::move(constructeur),
                                         u"facture_"_s + reservation.clientNom + u"_ch"_s +
                                             reservation.chambreNumero + u".pdf"_s,
                                         u"Facture — Ch. "_s + reservation.chambreNumero));
    });
    colonne->addWidget(voir, 0, Qt::AlignRight);

    auto *resume = new QFrame(contenu);
    AppTheme::makeCard(resume);
    auto *chiffres = new QHBoxLayout(resume);
    auto *charges = new KpiFigure(u"Total charges"_s, resume);
    charges->setObjectName(u"totalCharges"_s);
    // The total is captured by value when the tab is built. The lambda reads AppTheme::current()
    // each time it runs, so its text colour comes from the theme current at that moment.
    AppTheme::follow(charges, [charges, total = folio->totalCharges()] {
        charges->setValue(Formatters::montant(total), AppTheme::current().text, true);
    });
    auto *reste = new KpiFigure(u"Solde restant"_s, resume);
    reste->setObjectName(u"soldeRestant"_s);
    // The difference of the whole figures, as the invoice prints its balance.
    const double solde = TvaHelper::entier(folio->totalCharges()) - TvaHelper::entier(folio->totalPaye());
    // A balance above zero shows in the pending colour. Zero, or an overpayment, shows in the
    // positive colour.
    reste->setValue(Formatters::montant(solde), solde > 0 ? AppTheme::pending() : AppTheme::positive(), true);
    chiffres->addWidget(charges);
    chiffres->addWidget(reste);
    colonne->addWidget(resume);

    colonne->addWidget(
        FormRows::sectionTitle(u"Détail des charges"_s, AppTheme::departmentColor(u"piscine"), contenu));
    // The note replaces the line cards; the totals box below is still added when boiteTotaux
    // returns one.
    if (folio->lignes.isEmpty()) {
        auto *aucune = new QLabel(u"Aucune charge enregistrée"_s, contenu);
        aucune->setObjectName(u"aucuneCharge"_s);
        AppTheme::setTextStyle(aucune, AppTheme::TextStyle::Caption);
        colonne->addWidget(aucune);
    }
    for (const FolioLigne &ligne : folio->lignes)
        colonne->addWidget(ligneFolio(ligne, contenu));
    // boiteTotaux returns nullptr when there are no totals or no taxes, and then nothing is added
    // here.
    if (QFrame *totaux = boiteTotaux(montants, true, contenu))
        colonne->addWidget(totaux);
    // The section title appears only when there is at least one payment to list under it.
    if (!folio->paiements.isEmpty())
        colonne->addWidget(FormRows::sectionTitle(u"Paiements enregistrés"_s,
                                                  AppTheme::departmentColor(u"piscine"), contenu));
    for (const Paiement &paiement : folio->paiements) {
        // Each payment row shows the mode's icon, its long label and the amount, with the icon and
        // the amount in the mode's colour.
        const ModePaiement mode = modeDuFolio(paiement.mode);
        auto *rangee = new QHBoxLayout;
        rangee->addWidget(new IconLabel(mode.icone, mode.couleur(), 20, contenu));
        rangee->addWidget(new QLabel(mode.labelLong, contenu), 1);
        auto *montant = new QLabel(Formatters::montant(paiement.montant), contenu);
        montant->setObjectName(u"paiementEnregistre"_s);
        AppTheme::setTextStyle(montant, AppTheme::TextStyle::Strong);
        AppTheme::setInk(montant, mode.couleur());
        rangee->addWidget(montant);
        colonne->addLayout(rangee);
    }
    // The final stretch keeps the rows at the top when the content is shorter than the visible
    // area.
    colonne->addStretch(1);

    // widgetResizable makes the content follow the viewport's size, and with the horizontal bar
    // off, wide content is squeezed to the width rather than scrolled sideways.
    auto *zone = new QScrollArea(this);
    zone->setAccessibleName(u"Facture"_s);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setWidget(contenu);
    externe->addWidget(zone);
}

// The same box serves the invoice (facture true, named totauxFacture) and the payment view
// (totauxPaiement). Total HT always shows; TVA and TDT only when above zero; Total TTC only on the
// invoice. Total à payer always shows on the payment view, but on the invoice only when there is
// TDT.
QFrame *CheckoutFactureTab::boiteTotaux(const CheckoutMontants &montants, bool facture, QWidget *parent)
{
    if (!montants.totaux || !montants.avecTaxes())
        return nullptr;
    const TotauxSejour &t = *montants.totaux;
    auto *boite = new QFrame(parent);
    boite->setObjectName(facture ? u"totauxFacture"_s : u"totauxPaiement"_s);
    AppTheme::makeCard(boite);
    auto *grille = new QGridLayout(boite);
    grille->setContentsMargins(14, 10, 14, 10);
    // Navy turns lighter on the dark theme: asked again at each change.
    const std::function<QColor()> navy = [] { return AppTheme::departmentColor(u"hebergement"); };
    const std::function<QColor()> rouge = [] { return AppTheme::negative(); };
    // Appends one label/amount row. The optional colour function marks a bold row and gives its
    // ink.
    const auto rangee = [&](const QString &label, double montant,
                            std::optional<std::function<QColor()>> gras) {
        // The first row goes at 0. Each later row goes at rowCount(), just below the last row
        // used.
        int ligne = grille->count() == 0 ? 0 : grille->rowCount();
        // On the invoice, every row after the first is preceded by a divider; on the payment view
        // only bold rows are. ligne++ moves the row itself below its divider.
        if (ligne > 0 && (facture || gras))
            grille->addWidget(AppTheme::divider(Qt::Horizontal, boite), ligne++, 0, 1, 2);
        auto *libelle = new QLabel(label, boite);
        auto *valeur = new QLabel(Formatters::montant(montant), boite);
        // TDT labels carry a rate and a night count, so they are named total_TDT to keep one fixed
        // object name. Every other row is named total_ followed by its label.
        valeur->setObjectName(u"total_"_s + (label.startsWith(u"TDT"_s) ? u"TDT"_s : label));
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel *l : {libelle, valeur}) {
            // The colour is handed to setInk as a function rather than a value, so it can be asked
            // for again (see navy above).
            AppTheme::setTextStyle(l, gras ? AppTheme::TextStyle::Strong : AppTheme::TextStyle::BodyMedium);
            if (gras)
                AppTheme::setInk(l, *gras);
        }
        grille->addWidget(libelle, ligne, 0);
        grille->addWidget(valeur, ligne, 1);
    };
    // The label shows the rate times the nights. With nbNuits 3 it reads "TDT (", the formatted
    // rate, " × 3 nuit(s))". The row's amount is tdtImprime, not tdtTotal; tdtTotal only decides
    // whether the row appears.
    const QString tdtLabel =
        u"TDT ("_s + Formatters::montant(t.tdt) + u" × "_s + QString::number(t.nbNuits) + u" nuit(s))"_s;
    rangee(u"Total HT"_s, t.totalHt, std::nullopt);
    if (t.totalTva > 0)
        rangee(u"TVA"_s, t.totalTva, std::nullopt);
    if (facture)
        rangee(u"Total TTC"_s, t.totalTtc(), navy);
    if (t.tdtTotal > 0)
        rangee(tdtLabel, t.tdtImprime, std::nullopt);
    if (!facture || t.tdtTotal > 0)
        rangee(u"Total à payer"_s, t.montantDu(), facture ? rouge : navy);
    return boite;
}

// The folio and the config are taken by value, so the coroutine owns its copies across suspension.
// The network manager is passed through a QPointer, which becomes null if the manager is destroyed
// while the PDF is being built.
QCoro::Task<QByteArray> CheckoutFactureTab::_genererFacturePdf(AuthService &auth, Folio folio,
                                                               ConfigHotel config)
{
    co_return co_await FacturePdf::generer(folio, config, auth.userNomComplet(), auth.roleLabel(),
                                           QPointer<QNetworkAccessManager>(&auth.network()));
}
