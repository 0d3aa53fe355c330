// The signed-in session: who works on this workstation, for which hotel, against which server.
#pragma once

#include "base/literals.h"
#include "services/droits.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

class SessionRuns;

class AuthService : public QObject
{
    Q_OBJECT

public:
    // Where a workstation looks for its server until "server_url" is set (see the README).
    static inline const QString defaultServerUrl = u"http://localhost/bivora"_s;

    explicit AuthService(QObject *parent = nullptr);
    ~AuthService() override;

    // Session record; written only by the operations below.
    const std::optional<QString> &token() const { return _token; }
    const std::optional<QString> &role() const { return _role; }
    // The role exactly as the server sent it at sign-in ("comptable", where role() holds "caissier"):
    // rights that tell roles apart which the session's role merges read it. "promoteur" for an owner.
    const std::optional<QString> &roleServeur() const { return _roleServeur; }
    const QString &nom() const { return _nom; }
    const QString &prenom() const { return _prenom; }
    std::optional<int> hotelId() const { return _hotelId; }
    const std::optional<QString> &hotelNom() const { return _hotelNom; }
    const QString &serverUrl() const { return _serverUrl; }
    const QList<int> &permissions() const { return _permissions; }
    std::optional<int> promoteurId() const { return _promoteurId; }

    // Restores the workstation settings and the saved session, then notifies.
    void chargerSession();
    // Owner attempt first, then staff sign-in.
    QCoro::Task<QVariantMap> connecter(QString login, QString motDePasse);
    QCoro::Task<QVariantMap> selectionnerHotelPromoteur(int promoteurId, int hotelId, QString login,
                                                        QString motDePasse);
    QCoro::Task<QVariantMap> changerMotDePasse(QString ancien, QString nouveau);
    void deconnecter();

    // "Content-Type" then "Authorization", in this order.
    QList<std::pair<QByteArray, QByteArray>> headers() const;
    bool isConnecte() const { return _token.has_value() && !_token->isEmpty(); }
    bool isPromoteur() const { return _role == u"promoteur"_s; }
    QString userNomComplet() const;
    QString roleLabel() const;
    bool hasAccess(int module) const;
    // Whether the session may do action (the table of services/droits.h).
    bool peut(Droit action) const { return Droits::accorde(action, _role, _roleServeur); }

    // The application's one network access manager, shared by every request.
    QNetworkAccessManager &network() { return _network; }
    // The runs of money steps of the session's server, which outlive every screen (session_runs.h).
    SessionRuns &runs() { return *_runs; }

    static QString normaliserRole(const QString &serverRole);
    static QString labelDuRole(const std::optional<QString> &role);
    static QList<int> modulesParDefaut(const std::optional<QString> &role);

Q_SIGNALS:
    void changed();

private:
    QNetworkAccessManager _network;
    SessionRuns *_runs;
    std::optional<QString> _token;
    std::optional<QString> _role;
    std::optional<QString> _roleServeur;
    QString _nom;
    QString _prenom;
    std::optional<int> _hotelId;
    std::optional<QString> _hotelNom;
    QString _serverUrl = defaultServerUrl;
    QList<int> _permissions;
    std::optional<int> _promoteurId;
};
