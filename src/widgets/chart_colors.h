// The colours of the occupancy chart and of the planning's booking states, light and dark.
#pragma once

#include <QColor>
#include <QStringView>

struct ChartColors
{
    QColor background;    // labels, header, legend and plain day cells
    QColor line;          // grid lines and borders
    QColor text;          // main text
    QColor mutedText;     // secondary text
    QColor floorBand;     // floor header rows
    QColor salleBand;     // the conference rooms' header row
    QColor weekendCell;   // a Saturday or Sunday cell of a row
    QColor weekendHeader; // a Saturday or Sunday date cell
    QColor todayText;     // today's date cell: navy, lightened on the dark ground where navy vanishes

    static const ChartColors &of(bool dark);
    static const ChartColors &current();

    // Today's column: navy over the date cell and the room rows, teal over the conference rows.
    // Text and marks over a coloured bar or band.
    static QColor onColor();
    static QColor navy();
    static QColor todayHeader();
    static QColor todayRoom();
    static QColor todaySalle();
    // The dot of a room or conference room by its state ("occupee", "en_nettoyage", "hors_service",
    // anything else is free).
    static QColor etatColor(QStringView statut);
    // A conference booking's bar ("terminee" grey, "annulee" red, anything else teal).
    static QColor salleBookingColor(QStringView statut);
};
