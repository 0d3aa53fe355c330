// The restaurant's one option: whether it works with numbered tables on a floor plan, or takes orders
// without a table. Nothing is sent until "Sauvegarder les options" is pressed.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class BusyButton;
class IconLabel;
class Interrupteur;
class QFrame;
class QLabel;
class SwitchRow;

class OptionsSubTab : public QWidget
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(bool)>;

    // tablesNumerotees: the hotel's value when the page is made; the page then follows the user only.
    OptionsSubTab(bool tablesNumerotees, OnSave onSave, QWidget *parent = nullptr);

    bool tablesNumerotees() const;

private:
    void _maj();
    void _sauvegarderOptions();

    OnSave _onSave;
    Interrupteur *_interrupteur;
    SwitchRow *_ligne;
    QFrame *_explication;
    IconLabel *_iconeExplication;
    QLabel *_texteExplication;
    BusyButton *_sauvegarder;
};
