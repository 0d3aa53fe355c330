// The sign-in screen, shown while nobody is signed in.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AuthService;
class BrandedFormPage;
class BusyButton;
class ErrorBox;
class QLabel;
class QPushButton;
class TextField;

class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LoginScreen(AuthService &auth, QWidget *parent = nullptr);

    // Two columns from 800 pixels wide, stacked below.
    bool isWide() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *_buildFormulaire(QWidget *parent);
    bool _valider();
    // Started by the button and by Enter in either field, without being awaited.
    QCoro::Task<> _connecter();
    void _ouvrirChoixHotel(const QVariantMap &result);
    void _ouvrirCreerAdmin();
    void _ouvrirPage(QWidget *page);
    void _setMessage(const std::optional<QString> &message);
    void _majLienAdmin();

    AuthService &_auth;
    // True while a sign-in request is awaited; _connecter returns at once while it is set.
    bool _chargement = false;
    // The last message given to _setMessage, or nullopt when none is shown.
    std::optional<QString> _message;

    // Null until the constructor runs. _buildFormulaire sets every widget below, and the
    // constructor sets _cadre.
    BrandedFormPage *_cadre = nullptr;
    QLabel *_titre = nullptr;
    QLabel *_sousTitre = nullptr;
    TextField *_loginCtrl = nullptr;
    TextField *_mdpCtrl = nullptr;
    QWidget *_erreurZone = nullptr;
    ErrorBox *_erreurBox = nullptr;
    BusyButton *_bouton = nullptr;
    QPushButton *_lienAdmin = nullptr;
};
