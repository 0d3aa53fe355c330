// The hotel's identity: name and star rating, location, contacts and legal numbers.
#pragma once

#include "screens/parametres/hotel/hotel_sous_page.h"

#include <QList>

class QLabel;
class QToolButton;

class InfoHotelPage : public HotelSousPage
{
    Q_OBJECT

public:
    InfoHotelPage(const ConfigHotel &config, QWidget *parent = nullptr);

    void appliquer(ConfigHotel &record) const override;
    bool valider() override;

    int etoiles() const { return _etoiles; }
    // Tapping star n: n stars, or none when there were n already.
    void toucherEtoile(int n);

Q_SIGNALS:
    void etoilesChange(int etoiles);

private:
    struct Champ
    {
        TextField *field;
        QString ConfigHotel::*valeur;
        bool requis;
    };

    void _majEtoiles();

    QList<Champ> _champs;
    QList<QToolButton *> _etoilesBoutons;
    QLabel *_nonClasse;
    int _etoiles;
};
