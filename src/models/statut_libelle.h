// A status code with its French label, for the small tables of statuses that records carry.
#pragma once

#include <QStringView>

#include <span>

struct StatutLibelle
{
    QStringView code;
    QStringView label;

    // The entry of code in table, else its first: what any status outside the table is shown as.
    static const StatutLibelle &de(std::span<const StatutLibelle> table, QStringView code)
    {
        for (const StatutLibelle &s : table)
            if (s.code == code)
                return s;
        return table.front();
    }
};
