// The command-line options that point a workstation at its server and its hotel.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

struct WorkstationOptions
{
    std::optional<QString> serverUrl;
    std::optional<int> hotelId;
    std::optional<QString> hotelNom;
    bool help = false;
    // A French message when the arguments cannot be used; nothing is saved then.
    QString error;

    // Declares the options on parser (French help texts) and reads arguments (program name first).
    static WorkstationOptions parse(const QStringList &arguments, QCommandLineParser &parser);

    // Writes the options given into "server_url", "hotel_id" and "hotel_nom" of the preferences store.
    void save() const;
};
