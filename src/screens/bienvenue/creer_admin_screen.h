// The form that creates a hotel's first administrator account, before anyone can sign in.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>

class AuthService;
class BrandedFormPage;
class BusyButton;
class QLabel;
class QPushButton;
class TextField;

class CreerAdminScreen : public QWidget
{
    Q_OBJECT

public:
    // Under "/api": the server folder of the set-up scripts.
    static QString script();
    // A 12000 ms (12 s) limit, passed to Api::post when the account is created.
    static constexpr std::chrono::milliseconds timeout{12000};

    CreerAdminScreen(AuthService &auth, int hotelId, QString hotelNom, QWidget *parent = nullptr);

    bool isWide() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *_buildFormulaire(QWidget *parent);
    TextField *_champ(const QString &label, const QString &name, char16_t icon);
    void _appliquerTheme();
    bool _valider();
    QCoro::Task<> _creer();
    void _showErreur(const QString &message);
    void _retour();

    AuthService &_auth;
    const int _hotelId;
    const QString _hotelNom;
    // True while the create request is pending; it blocks a second submission and the Escape key.
    bool _occupe = false;

    // The frame that decides between the wide and narrow layouts; isWide forwards to it.
    BrandedFormPage *_cadre = nullptr;
    QLabel *_badge = nullptr;
    QLabel *_titre = nullptr;
    QLabel *_intro = nullptr;
    TextField *_nomCtrl = nullptr;
    TextField *_prenomCtrl = nullptr;
    TextField *_loginCtrl = nullptr;
    TextField *_mdpCtrl = nullptr;
    // Only compared with the password by its rule and never sent to the server.
    TextField *_confirmCtrl = nullptr;
    BusyButton *_bouton = nullptr;
    QPushButton *_retourBouton = nullptr;
};
