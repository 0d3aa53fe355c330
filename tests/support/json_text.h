// JSON written in tests with single quotes, so that fixtures read as the server sends them.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// "{'id': 1}" → {"id": 1}. The text must not hold a single quote of its own.
inline QByteArray jsonText(const char *singleQuoted)
{
    return QByteArray(singleQuoted).replace('\'', '"');
}

inline QJsonObject jsonObject(const char *singleQuoted)
{
    return QJsonDocument::fromJson(jsonText(singleQuoted)).object();
}

// The same for fixtures assembled from pieces ("{'qte':" + valeur + "}").
inline QByteArray jsonText(QByteArray singleQuoted)
{
    return singleQuoted.replace('\'', '"');
}

inline QJsonObject jsonObject(const QByteArray &singleQuoted)
{
    return QJsonDocument::fromJson(jsonText(singleQuoted)).object();
}

inline QJsonArray jsonArray(const char *singleQuoted)
{
    return QJsonDocument::fromJson(jsonText(singleQuoted)).array();
}

// The value of any JSON text, scalars included ("12", "'abc'", "null").
inline QJsonValue jsonValue(const char *singleQuoted)
{
    return QJsonDocument::fromJson("[" + jsonText(singleQuoted) + "]").array().at(0);
}
