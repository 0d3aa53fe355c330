// The taxes collected over the period: the hotel's tax regime with its rates, the synthesis of the
// totals, the detail per service type and the cards of the VAT and the tourist tax collected, with the
// taxes report to print or to preview. Every figure is a field of the tax report the screen read; the
// tab computes none.
#pragma once

#include "models/statistiques.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AuthService;
class BusyButton;
class PdfOutput;
class QVBoxLayout;

class TaxesTab : public QWidget
{
    Q_OBJECT

public:
    TaxesTab(AuthService &auth, std::optional<StatTaxes> stats, bool chargement, QWidget *parent = nullptr);

    // The screen's tax read has ended (or started again): the tab shows what it holds now.
    void setStats(std::optional<StatTaxes> stats, bool chargement);
    // Test seam: where the print dialog sends the document (the system's by default).
    void setPdfOutput(PdfOutput &sortie) { _sortie = &sortie; }

    // An amount as the tab and the report write it: whole, grouped the French way, then the currency.
    static QString montant(double valeur, const QString &devise);

    BusyButton *exporterBouton() const { return _exporter; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _construire();
    // The services' table, made anew when the tab passes the width below which it keeps fixed columns and
    // scrolls sideways.
    void _majLargeur();
    QWidget *_vueComplete(const StatTaxes &stats);
    QCoro::Task<> _imprimerPdf();
    QCoro::Task<> _exporterPdf();
    QCoro::Task<QString> _getNomHotel();
    void _occupe(BusyButton *enCours);

    AuthService &_auth;
    std::optional<StatTaxes> _stats;
    bool _chargement;
    PdfOutput *_sortie;
    QWidget *_contenu = nullptr;
    BusyButton *_imprimer = nullptr;
    BusyButton *_exporter = nullptr;
    QPointer<QWidget> _detail;   // holds the services' table
    std::optional<bool> _etroit; // the width the table was made for
};
