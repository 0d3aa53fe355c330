// A page of the hotel tab: a settings page whose values go into the hotel's configuration.
#pragma once

#include "widgets/settings_page.h"

struct ConfigHotel;

class HotelSousPage : public SettingsPage
{
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

    // Writes the page's values into record.
    virtual void appliquer(ConfigHotel &record) const = 0;
};
