// The "Piscine" tab: one button that opens the entry of a visitor to the pool.
#pragma once

#include <QWidget>

class QPushButton;

class PiscineTab : public QWidget
{
    Q_OBJECT

public:
    explicit PiscineTab(QWidget *parent = nullptr);

    QPushButton *bouton() const { return _bouton; }

Q_SIGNALS:
    void nouvelleEntree();

private:
    QPushButton *_bouton;
};
