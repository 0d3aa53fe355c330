// One client's file, shown in a sheet from the register: a summary of the stays and spending, the
// personal data and the identity document; or the stay history, read from the server on demand, which
// can be saved as a PDF document.
#pragma once

#include "models/client.h"
#include "models/sejour.h"
#include "services/clients_service.h"
#include "services/parametres_service.h"

#include <QWidget>

#include <functional>

class BusyButton;
class PdfOutput;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class TabPage;

class ClientSheet : public QWidget
{
    Q_OBJECT

public:
    // onModifier runs when "Modifier" is pressed; output takes the exported document.
    ClientSheet(AuthService &auth, Client client, std::function<void()> onModifier, PdfOutput &output,
                QWidget *parent = nullptr);

    bool historiqueAffiche() const { return _historiqueAffiche; }
    const QList<Sejour> &sejours() const { return _sejours; }
    const Client &client() const { return _client; }

    void toggleHistorique();
    void exporterPdf();
    // The departure of a stay as the sheet writes it: "En cours" while it has none.
    static QString texteDepart(const std::optional<QString> &dateSortie);

Q_SIGNALS:
    // The export ended: with the path written, or an empty text when it stopped.
    void exportTermine(const QString &chemin);

private:
    QWidget *_creerFiche();
    void _afficherSejours(const QList<Sejour> &sejours);

    AuthService &_auth;
    ClientsService _service;
    ParametresService _parametres;
    Client _client;
    std::function<void()> _onModifier;
    PdfOutput &_output;
    bool _historiqueAffiche = false;
    bool _exportEnCours = false;
    QList<Sejour> _sejours;
    QStackedWidget *_vues;
    TabPage *_historique;
    QVBoxLayout *_lignes;
    QToolButton *_boutonHistorique;
    QPushButton *_modifier;
    BusyButton *_exporter;
};
