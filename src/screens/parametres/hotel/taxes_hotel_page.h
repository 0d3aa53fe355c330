// The hotel's tax regime, its two VAT rates and whether prices include VAT, and the tourist tax per room
// and night with whether room prices include it.
#pragma once

#include "screens/parametres/hotel/hotel_sous_page.h"

#include <optional>

class CheckRow;
class MoneyField;
class QComboBox;
class QFrame;
class QLabel;

class TaxesHotelPage : public HotelSousPage
{
    Q_OBJECT

public:
    TaxesHotelPage(const ConfigHotel &config, int etoiles, QWidget *parent = nullptr);

    void appliquer(ConfigHotel &record) const override;
    bool valider() override;

    // The tax values of a record read again from the server; edits not yet saved are replaced.
    void recharger(const ConfigHotel &config);
    // The star rating being edited, which chooses the legal tourist tax.
    void setEtoiles(int etoiles);
    void appliquerTarifLegal();

    // A VAT rate as typed: a percentage from 0 to 100, with a comma or a point before at most two
    // decimals (every document prints a rate to the hundredth), blanks around it ignored, an empty text
    // 0. Anything else has no value, and the message to show under its field.
    struct TauxLu
    {
        std::optional<double> valeur;
        QString message;
    };
    static TauxLu lireTaux(const QString &texte);
    // The regime's code when it is one of the four, whatever its case; else empty.
    static QString regimeCode(const QString &stocke);
    // A rate or an amount as a field shows it: its decimals kept, none when whole, empty for 0 or less.
    static QString nombreAffiche(double valeur);
    // The legal tourist tax per room and night for a star rating.
    static int tdtLegale(int etoiles);

private:
    void _choisirRegime(const QString &code);
    void _majRegime();
    void _majTdt();

    QString _regime;
    int _etoiles;
    QComboBox *_regimes;
    QLabel *_infoRegime;
    QFrame *_sectionTva;
    QFrame *_sectionTtc;
    TextField *_tva;
    TextField *_tvaAutres;
    MoneyField *_tdt;
    CheckRow *_tdtIncluse;
    CheckRow *_chambresTtc;
    CheckRow *_sallesTtc;
    CheckRow *_servicesTtc;
};
