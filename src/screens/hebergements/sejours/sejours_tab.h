// The stays tab of the lodging screen: the room stays and the finished conference-room rentals.
#pragma once

#include <QWidget>

class AuthService;
class QTabWidget;

class SejoursTab : public QWidget
{
    Q_OBJECT

public:
    explicit SejoursTab(AuthService &auth, QWidget *parent = nullptr);

private:
    QTabWidget *_onglets;
};
