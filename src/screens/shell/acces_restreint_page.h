// What the main window shows in place of a module that the user's rights exclude.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class AccesRestreintPage : public QWidget
{
    Q_OBJECT

public:
    // onRetour: "Retour au planning".
    AccesRestreintPage(const QString &roleLabel, std::function<void()> onRetour, QWidget *parent = nullptr);

    void setRoleLabel(const QString &roleLabel);
    QString message() const;

private:
    QLabel *_icone;
    QLabel *_titre;
    QLabel *_message;
    QPushButton *_retour;
};
