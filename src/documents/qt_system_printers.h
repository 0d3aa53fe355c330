// The installed printers through Qt Print Support.
#pragma once

#include "services/system_printers.h"

class QtSystemPrinters : public SystemPrinters
{
public:
    QList<ImprimanteSysteme> imprimantes() const override;
    std::optional<QString> imprimer(const ImprimanteSysteme &imprimante,
                                    const QByteArray &pdf) const override;
};
