// The two tickets of an order sheet.
#include "screens/restauration/commande/impression_ticket.h"

#include "documents/ticket_printer_service.h"
#include "models/ticket_printer_config.h"
#include "pdf/pdf_output.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview_dialog.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Parented to the sheet so it is deleted with it; _feuille is a QPointer, so the later steps can
// tell when the sheet has gone and then do nothing.
ImpressionTicket::ImpressionTicket(const RestaurantStore &store, int commandeId, QWidget *feuille)
    : QObject(feuille)
    , _store(store)
    , _commandeId(commandeId)
    , _feuille(feuille)
    , _printerActif(TicketPrinterConfig::charger().actif)
{}

void ImpressionTicket::proposer(const QList<CommandeLigne> &lignes, const QString &titre, bool avecTva,
                                bool mentionTvaRni)
{
    // A new choice dialog is built on each call and deleted when it closes, so nothing of an
    // earlier choice is kept.
    auto *choix = new QDialog(_feuille);
    choix->setObjectName(u"choixImpression"_s);
    choix->setWindowTitle(titre);
    choix->setAttribute(Qt::WA_DeleteOnClose);
    choix->setMinimumWidth(300);
    auto *colonne = new QVBoxLayout(choix);
    colonne->setContentsMargins(20, 18, 20, 16);
    colonne->setSpacing(8);
    auto *libelle = new QLabel(titre, choix);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::HeaderTitle);
    colonne->addWidget(libelle);
    const QColor encre = AppTheme::current().text;
    auto *imprimer = new QPushButton(MaterialIcons::icon(MaterialIcons::print, encre), u"Imprimer"_s, choix);
    imprimer->setObjectName(u"imprimer"_s);
    auto *apercu = new QPushButton(MaterialIcons::icon(MaterialIcons::visibility, encre), u"Aperçu"_s, choix);
    apercu->setObjectName(u"apercu"_s);
    for (QPushButton *option : {imprimer, apercu}) {
        option->setMinimumHeight(40);
        AppTheme::setButtonKind(option, AppTheme::ButtonKind::Text);
        colonne->addWidget(option);
    }
    // The lines and flags are captured by value, so the caller's list may change after proposer
    // returns. The choice dialog is closed first. When the printer is inactive nothing is sent,
    // and a neutral message shows for 3 s instead.
    connect(imprimer, &QPushButton::clicked, this, [this, choix, lignes, avecTva, mentionTvaRni] {
        choix->close();
        if (_printerActif)
            _executer(lignes, avecTva, mentionTvaRni);
        else
            MessageBar::show(_feuille,
                             u"Imprimante non configurée — activez-la dans Paramètres › Impression"_s,
                             MessageBar::Neutral, 3s);
    });
    // The preview is offered whether or not the printer is active.
    connect(apercu, &QPushButton::clicked, this, [this, choix, lignes, avecTva, mentionTvaRni] {
        choix->close();
        _apercu(lignes, avecTva, mentionTvaRni);
    });
    // open() returns at once: proposer does not wait for the user's choice.
    choix->open();
}

void ImpressionTicket::_executer(QList<CommandeLigne> lignes, bool avecTva, bool mentionTvaRni)
{
    // The order is read again by its id, since it may have changed or been removed since proposer.
    // If the order is gone or the sheet destroyed, it returns silently.
    const Commande *commande = _store.commande(_commandeId);
    if (!commande || !_feuille)
        return;
    // The hotel's config is passed only when the ticket carries the tax detail or the tax mention.
    // With both flags false, configHotel is nullopt.
    TicketPrinterService::OptionsBon options{
        .chambreNumero = commande->chambreNumero,
        .clientNom = commande->clientNom,
        .configHotel = avecTva || mentionTvaRni ? _store.config() : std::nullopt,
        .hotelTelephone = _store.hotelTelephone(),
        .mentionTvaRni = mentionTvaRni,
    };
    // Raised before the print is sent and lowered in the callback whatever the outcome, so
    // listeners can block a second print meanwhile.
    _enCours = true;
    Q_EMIT enCoursChange(true);
    Async::when(_feuille,
                TicketPrinterService::imprimer(_store.hotelNom(), std::move(lignes), commande->serveurNom,
                                               commande->tableNumero, std::move(options)),
                [this](std::optional<QString> erreur) {
                    _enCours = false;
                    Q_EMIT enCoursChange(false);
                    // An error text means failure, shown for 5 s. No text means the print went
                    // through.
                    if (erreur)
                        MessageBar::show(_feuille, *erreur, MessageBar::Failure, 5s);
                    else
                        MessageBar::show(_feuille, u"Imprimé ✓"_s, MessageBar::Success, 2s);
                });
}

void ImpressionTicket::_apercu(QList<CommandeLigne> lignes, bool avecTva, bool mentionTvaRni)
{
    // The same guards as _executer: a missing order or sheet produces no preview.
    const Commande *commande = _store.commande(_commandeId);
    if (!commande || !_feuille)
        return;
    // The preview is given no telephone: the workstation's ticket settings give it.
    const QByteArray pdf = TicketPrinterService::apercuPdf(
        commande->chambreNumero, commande->clientNom,
        avecTva || mentionTvaRni ? _store.config() : std::nullopt, _store.hotelNom(), std::move(lignes),
        mentionTvaRni, commande->serveurNom, commande->tableNumero);
    // The preview is parented to the top-level window and sized to its geometry, not to the
    // sheet's.
    QWidget *fenetre = _feuille->window();
    // The PDF is built once, synchronously, above. The loader only hands back those captured
    // bytes, so each load shows the same document.
    auto *dialogue = new PdfPreviewDialog([pdf]() -> QCoro::Task<QByteArray> { co_return pdf; }, u"ticket"_s,
                                          u"Aperçu du ticket"_s, PdfOutput::systeme(), fenetre);
    dialogue->setObjectName(u"apercuTicket"_s);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->masquerSorties();
    dialogue->fitTo(fenetre->geometry());
    dialogue->open();
}
