// Tickets, as a PDF page, to a printer installed in the operating system, chosen by its exact name.
#include "documents/system_printer_transport.h"

#include "documents/qt_system_printers.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

// With no printers given, the transport falls back to the Qt Print Support implementation, so
// _printers is never null afterwards.
SystemPrinterTransport::SystemPrinterTransport(std::shared_ptr<const SystemPrinters> printers)
    : _printers(printers ? std::move(printers) : std::make_shared<QtSystemPrinters>())
{}

QCoro::Task<std::optional<QString>> SystemPrinterTransport::envoyer(QByteArray pdf,
                                                                    TicketPrinterConfig config)
{
    // An empty printer name fails at once, before the printer list is read; success is
    // std::nullopt, any other result is the message to show.
    if (config.imprimanteUsb.isEmpty())
        co_return u"Aucune imprimante USB sélectionnée"_s;
    const auto erreur = [](const QString &texte) { return u"Erreur USB : "_s + texte; };
    // Exceptions thrown while listing or printing become an "Erreur USB : " message instead of
    // leaving the coroutine.
    try {
        const QList<ImprimanteSysteme> imprimantes = _printers->imprimantes();
        const auto choisie =
            std::find_if(imprimantes.begin(), imprimantes.end(),
                         [&](const auto &imprimante) { return imprimante.nom == config.imprimanteUsb; });
        if (choisie == imprimantes.end())
            co_return u"Imprimante \"%1\" introuvable"_s.arg(config.imprimanteUsb);
        if (const std::optional<QString> echec = _printers->imprimer(*choisie, pdf))
            co_return erreur(*echec);
        co_return std::nullopt;
    } catch (const std::exception &e) {
        co_return erreur(QString::fromUtf8(e.what()));
    }
}
