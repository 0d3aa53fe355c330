// The settlement of a pool exit or of the end of a game session: who, how long, the amount owed as the
// entry or the booking carries it (said before anything is sent), and the payment mode, "chambre" for a
// hotel guest, whose room folio then gets the amount. With nothing to pay, no mode is asked or sent. The
// dialog stays locked while the settlement runs; a refusal keeps it open with the server's reason.
#pragma once

#include "services/loisirst_service.h"
#include "widgets/form_dialog.h"

#include <functional>
#include <optional>
#include <utility>

class FilterChips;
class QLabel;

class ReglementLoisirDialog : public FormDialog
{
    Q_OBJECT

public:
    // Runs the settlement in the mode chosen (nothing when there is nothing to pay).
    using Regler = std::function<QCoro::Task<LoisirstService::Reglement>(std::optional<QString>)>;

    struct Contenu
    {
        QString titre;  // "Sortie de la piscine", "Terminer la session"
        char16_t icone; // of the pool, of the game
        QColor accent;
        QString action;                            // the submit action's text
        QList<std::pair<QString, QString>> lignes; // "Client", "Durée"...
        double montant = 0.0;
        std::optional<QString> chambreNumero; // a guest's room: "chambre" is offered
    };

    ReglementLoisirDialog(Contenu contenu, Regler regler, QWidget *parent = nullptr);

    // The modes offered, in order; empty when there is nothing to pay.
    QStringList modes() const;
    void choisirMode(const QString &mode);

Q_SIGNALS:
    // The settlement ended without a refusal: done, or done by another desk before (issue.dejaRegle).
    void regle(const LoisirstService::Reglement &issue, const std::optional<QString> &mode);

private:
    void _valider();

    Contenu _contenu;
    Regler _regler;
    FilterChips *_modes = nullptr;
};
