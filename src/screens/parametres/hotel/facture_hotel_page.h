// What the hotel's documents look like: the logo, the paper format, the currency, the line under the
// hotel's name and the footer of invoices. The logo is stored the moment it is uploaded or removed.
#pragma once

#include "screens/parametres/hotel/hotel_sous_page.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class BusyRing;
class QButtonGroup;
class QComboBox;
class QLabel;
class QNetworkAccessManager;
class QPlainTextEdit;
class QPushButton;

class FactureHotelPage : public HotelSousPage
{
    Q_OBJECT

public:
    using OnUploadLogo = std::function<QCoro::Task<std::optional<QString>>(QByteArray, QString)>;
    using OnDeleteLogo = std::function<QCoro::Task<bool>()>;
    // The logo's address the server holds now (empty for none), or nothing when it could not be read.
    using OnRelireLogo = std::function<QCoro::Task<std::optional<QString>>()>;
    // The file the user picked, or nothing when cancelled.
    using Selecteur = std::function<std::optional<QString>(QWidget *)>;

    static constexpr qint64 tailleMaxLogo = 2097152;

    FactureHotelPage(const ConfigHotel &config, QNetworkAccessManager &reseau, OnUploadLogo onUpload,
                     OnDeleteLogo onDelete, QWidget *parent = nullptr);

    void appliquer(ConfigHotel &record) const override;

    QString logoUrl() const { return _logoUrl; }
    bool chargementLogo() const { return _chargementLogo; }
    void setSelecteur(Selecteur selecteur) { _selecteur = std::move(selecteur); }
    // How the page asks what logo the server holds after an upload or a removal failed.
    void setRelecture(OnRelireLogo relire) { _relire = std::move(relire); }

    void choisirLogo();
    void supprimerLogo();

Q_SIGNALS:
    // The logo's address changed on the server (empty when it was removed).
    void logoChange(const QString &url);

private:
    void _majLogo();
    void _afficherImage();
    QCoro::Task<> _televerser(QByteArray octets, QString nom);
    void _montrerLogoStocke();

    QNetworkAccessManager &_reseau;
    OnUploadLogo _onUpload;
    OnDeleteLogo _onDelete;
    OnRelireLogo _relire;
    Selecteur _selecteur;
    QString _logoUrl;
    QString _devise;
    bool _chargementLogo = false;
    QLabel *_cadre;
    BusyRing *_anneau;
    QPushButton *_changer;
    QPushButton *_supprimer;
    QButtonGroup *_format;
    QComboBox *_devises;
    QPlainTextEdit *_entete;
    QPlainTextEdit *_mentions;
};
