// The parts of a multipart body as a fake server received it.
#pragma once

#include "support/fake_server.h"

#include <QByteArray>
#include <QList>

// Splits a multipart body a fake server received into its parts: parties takes the boundary from
// the Content-Type header, then cuts the body between successive boundary lines, giving each part
// its header lines and the bytes after the first blank line.
struct Partie
{
    QList<QByteArray> entetes; // each header line, trimmed
    QByteArray octets;
};

inline QList<Partie> parties(const RecordedRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace('"', "");
    QList<Partie> out;
    QByteArray reste = request.body;
    for (qsizetype debut = reste.indexOf(boundary); debut >= 0;) {
        const qsizetype fin = reste.indexOf("\r\n" + boundary, debut + boundary.size());
        if (fin < 0)
            break;
        // The part starts after the boundary and its CRLF; the closing "--b--" has no "\r\n--b"
        // after it, so the loop stops there.
        const QByteArray bloc = reste.mid(debut + boundary.size() + 2, fin - debut - boundary.size() - 2);
        const qsizetype separation = bloc.indexOf("\r\n\r\n");
        out.append({bloc.left(separation).split('\n'), bloc.mid(separation + 4)});
        for (QByteArray &e : out.last().entetes)
            e = e.trimmed();
        debut = fin + 2;
    }
    return out;
}
