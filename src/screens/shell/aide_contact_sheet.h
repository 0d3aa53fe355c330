// The help sheet of the side drawer: the application's identity and version, and the way to the user manual.
#pragma once

#include <QStringView>
#include <QWidget>

class AideContactSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr QStringView version = u"1.2.1";

    explicit AideContactSheet(QWidget *parent = nullptr);

Q_SIGNALS:
    // "Màj" was pressed.
    void majDemandee();
    // The manual card was chosen.
    void manuelDemande();
};
