// "Compléter le séjour": the receptionist fills in the guest's identity and the trip details of a stay;
// saving writes the stay and the client back to the server, and the dialog closes only when both were
// accepted.
#pragma once

#include "models/client.h"
#include "models/sejour.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AuthService;
class QComboBox;
class SectionVoyage;
class TextField;

class CompleterSejourDialog : public FormDialog
{
    Q_OBJECT

public:
    CompleterSejourDialog(AuthService &auth, Sejour sejour, std::optional<Client> client,
                          std::function<void()> onSaved, QWidget *parent = nullptr);

    // The stay and the client as the fields build them.
    Sejour sejourSaisi() const;
    Client clientSaisi() const;
    QString dateNaissanceStr() const;
    void choisirDateDelivrance(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Reponses
    {
        bool sejour = false;
        bool client = false;
    };
    static QCoro::Task<Reponses> _enregistrer(AuthService &auth, Sejour sejour, Client client);
    void _sauvegarder();
    void _pickDateDelivrance();

    AuthService &_auth;
    Sejour _sejour;
    std::optional<Client> _client;
    std::function<void()> _onSaved;

    QComboBox *_jour;
    QComboBox *_mois;
    QComboBox *_annee;
    QComboBox *_typePiece;
    TextField *_lieuNaissCtrl;
    TextField *_nationaliteCtrl;
    TextField *_professionCtrl;
    TextField *_numeroPieceCtrl;
    TextField *_dateDelivranceCtrl;
    TextField *_lieuDelivranceCtrl;
    TextField *_telCtrl;
    SectionVoyage *_voyage;
};
