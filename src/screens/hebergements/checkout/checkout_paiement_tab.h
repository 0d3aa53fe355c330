// The "Paiement" tab of the room check-out: the deposit already taken, a receivable already left on
// credit, what is left to collect, the payment mode, the amount received or paid in part, the
// administrator's authorisation of a credit, the change to give back, or "Solde réglé" when nothing is
// left to collect.
#pragma once

#include "base/literals.h"
#include "documents/checkout_montants.h"
#include "models/reservation.h"

#include "widgets/filter_chips.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class MoneyField;
class QFrame;
class QLabel;
class TextField;

class CheckoutPaiementTab : public QWidget
{
    Q_OBJECT

public:
    // identite: what the identity field of a credit starts with. resume: the tax summary, or none.
    CheckoutPaiementTab(const CheckoutMontants &montants, const Reservation &reservation,
                        const QString &identite, QWidget *resume, QWidget *parent = nullptr);

    // The payment modes of a check-out, in their order.
    static const QList<FilterChips::Chip> &modesPaiementCheckout();

    QString mode() const { return _mode; }
    void choisirMode(const QString &code);
    // The amount typed (0 when empty), or none when it does not read as an amount.
    std::optional<double> recu() const;
    QString identite() const;
    QString login() const;
    QString motPasse() const;
    // The reference typed, none when blank.
    std::optional<QString> reference() const;
    // The change to give back in cash.
    double monnaie() const;
    // What the credit leaves as a receivable.
    double creance() const;
    bool valide() const;
    // What another tab of the same check-out held, figures aside: the mode, the credit's identity and
    // credentials, the reference; the amount too when what is left to collect has not changed.
    void reprendre(const CheckoutPaiementTab &avant);

Q_SIGNALS:
    void change();

private:
    void _maj();
    // A band tinted in couleur holding an icon and a bold text in that colour (the deposit, the balance
    // to collect, the change); the text's label is named nom + "Texte" and returned through texte.
    static QFrame *_bandeau(char16_t glyph, const QColor &couleur, const QString &nom, QLabel **texte,
                            QWidget *parent);

    CheckoutMontants _montants;
    QString _clientNom;
    QString _mode = u"especes"_s;
    QWidget *_formulaire = nullptr;
    FilterChips *_modes = nullptr;
    QLabel *_libelleMontant = nullptr;
    MoneyField *_montantRecuCtrl = nullptr;
    QFrame *_boiteCredit = nullptr;
    QLabel *_creance = nullptr;
    TextField *_identiteCtrl = nullptr;
    TextField *_adminLoginCtrl = nullptr;
    TextField *_adminMdpCtrl = nullptr;
    TextField *_referenceCtrl = nullptr;
    QFrame *_boiteMonnaie = nullptr;
    QLabel *_monnaie = nullptr;
};
