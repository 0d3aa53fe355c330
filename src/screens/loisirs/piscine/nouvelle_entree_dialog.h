// A visitor's entry to the pool: a resident (the guest of an occupied room) or an outside visitor, alone
// or a group under one name, priced at the day tariff of that kind of visitor. The entry is recorded once
// while the dialog waits (FormDialog::submitOnce): once the server holds it the dialog closes; a refusal
// keeps it open with its choices; a reply that never came keeps them locked, with "Vérifier" in place of
// sending again.
#pragma once

#include "models/chambre.h"
#include "models/config_hotel.h"
#include "models/loisirs.h"
#include "services/loisirst_service.h"
#include "widgets/form_dialog.h"

#include <functional>
#include <optional>

class ChoiceButton;
class ChoixChambre;
class FilterChips;
class QLabel;
class TextField;

class NouvelleEntreeDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the entry, planned on the entries the desk was shown as it was sent, and says how it went,
    // with the server's id when it is known.
    using Enregistrer =
        std::function<QCoro::Task<LoisirstService::Enregistrement>(AccesPiscine, QList<AccesPiscine>)>;

    // montrees: the pool's entries as the desk is shown them now. verifier looks for the entry left
    // unknown, sending nothing.
    NouvelleEntreeDialog(TarifPiscine tarifs, std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres,
                         std::function<QList<AccesPiscine>()> montrees, Enregistrer enregistrer,
                         Enregistrer verifier, QWidget *parent = nullptr);

    QString origine() const { return _origine; }
    void setOrigine(const QString &origine);
    void setTypeVisiteur(const QString &type);
    // The tariff of a kind of visitor: "resident", "groupe", else the outside one.
    static double tarif(const TarifPiscine &tarifs, const QString &type);

Q_SIGNALS:
    // The server holds the entry. Its id is the server's when idServeur, else the entry's own, which names
    // nothing on the server: the entry cannot be settled until its id is known.
    void enregistree(const AccesPiscine &acces, bool idServeur);

private:
    bool _peutValider() const;
    // The entry the choices make now (its id and time are now's).
    AccesPiscine _entree() const;
    QWidget *_creerExterne();
    void _maj();
    void _valider();

    TarifPiscine _tarifs;
    std::function<QList<AccesPiscine>()> _montrees;
    Enregistrer _enregistrer;
    Enregistrer _verifier;
    // The entry last sent, and the entries the desk was shown then: what "Vérifier" looks for.
    struct Envoi
    {
        AccesPiscine acces;
        QList<AccesPiscine> montrees;
    };
    std::optional<Envoi> _envoyee;
    QString _origine = QStringLiteral("interne");
    QString _typeVisiteur = QStringLiteral("externe");
    ChoiceButton *_resident;
    ChoiceButton *_externe;
    ChoixChambre *_chambre;
    QWidget *_coteExterne;
    FilterChips *_types;
    TextField *_nom;
    QLabel *_tarif;
};
