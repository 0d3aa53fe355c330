// The owner's choice of hotel, between the owner's sign-in and the main window.
#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <optional>

class AuthService;
class PromoteurHotelCard;
class BusyButton;
class ErrorBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class PromoteurHotelSelectionScreen : public QWidget
{
    Q_OBJECT

public:
    PromoteurHotelSelectionScreen(AuthService &auth, int promoteurId, QString nom, QList<QJsonObject> hotels,
                                  QString login, QString motDePasse, QWidget *parent = nullptr);

    // "1 hôtel disponible", "2 hôtels disponibles" (0 and 1 take the singular).
    static QString libelleNombre(qsizetype nombre);
    // "nom_hotel", else "nom", else "—".
    static QString nomHotel(const QJsonObject &hotel);
    // The hotel's "id" when it is a whole number.
    static std::optional<int> idHotel(const QJsonObject &hotel);

    std::optional<int> hotelChoisi() const { return _hotelChoisi; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> _confirmer();
    void _choisir(int hotelId);
    void _retour();
    void _majBouton();
    void _appliquerTheme();
    void _appliquerMarges();

    AuthService &_auth;
    const int _promoteurId;
    const QString _nom;
    const QList<QJsonObject> _hotels;
    const QString _login;
    const QString _motDePasse;

    std::optional<int> _hotelChoisi;
    bool _occupe = false;

    QWidget *_barre;
    QToolButton *_retourBouton;
    QLabel *_titre;
    QWidget *_entete;
    QLabel *_badge;
    QLabel *_nomLabel;
    QLabel *_nombreLabel;
    QScrollArea *_liste;
    QVBoxLayout *_cartes;
    QList<PromoteurHotelCard *> _cartesHotels; // one per hotel, in list order
    QWidget *_pied;
    ErrorBox *_erreur;
    BusyButton *_bouton;
};
