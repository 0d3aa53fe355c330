// A hotel guest with identity and document details.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct Client
{
    int id = 0; // 0 for a client not saved yet
    QString nom;
    QString prenom;
    QString telephone;
    QString nationalite;
    int nbSejours = 0;
    std::optional<QDateTime> dernierSejour;
    double totalDepense = 0.0;
    QString dateNaissance; // YYYY-MM-DD, YYYY-MM or YYYY, as typed
    QString lieuNaissance;
    QString profession;
    QString typePiece; // identity document type code
    QString numeroPiece;
    QString dateDelivrance; // normally YYYY-MM-DD
    QString lieuDelivrance;

    static Client fromJson(const QJsonObject &row);

    QString nomComplet() const;
    QString initiales() const;
    // "4 Jul 1990", "Jul 1990" or "1990", after what the date holds.
    QString dateNaissanceFormatee() const;
    // "1 Oct 2021"; a date that is not complete stays as typed.
    QString dateDelivranceFormatee() const;

    static QString labelTypePiece(const QString &code);
    // The identity documents, in the order a form offers them.
    static const QStringList &typesPiece();
};
