// The printers installed in the operating system, as the system-printer ticket transport uses them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An installed printer: the name the user sees (the system's identifier when it has no display name)
// and the identifier a print job is sent to.
struct ImprimanteSysteme
{
    QString nom;
    QString identifiant;

    bool operator==(const ImprimanteSysteme &) const = default;
};

class SystemPrinters
{
public:
    virtual ~SystemPrinters() = default;

    // In the print service's order; an empty list when it cannot be asked.
    virtual QList<ImprimanteSysteme> imprimantes() const = 0;
    // Prints every page of a PDF document on the printer, without a dialog: nothing once the job is
    // handed over, else the reason it was not.
    virtual std::optional<QString> imprimer(const ImprimanteSysteme &imprimante,
                                            const QByteArray &pdf) const = 0;
};
