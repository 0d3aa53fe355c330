// The hotel's tax settings as the tests of the tax rows need them: only what decides those rows is set.
#pragma once

#include "models/config_hotel.h"

#include <QString>

inline ConfigHotel hotel(const QString &regime, double tvaHebergement, double tvaAutres, bool prixTtc)
{
    ConfigHotel config;
    config.regimeFiscal = regime;
    config.tvaHebergement = tvaHebergement;
    config.tvaAutres = tvaAutres;
    config.servicesPrixTtc = prixTtc;
    return config;
}
