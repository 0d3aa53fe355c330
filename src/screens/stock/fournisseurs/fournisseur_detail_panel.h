// One supplier in full: its name and telephone with "Modifier" and "Supprimer", its contact, e-mail and
// address, then its account (what the hotel owes, "Paiement", "Débit" and the first entries) and its
// returnable packaging (sent, returned and still out, per product). It holds nothing: the suppliers' tab
// builds it again from the supplier's fresh record after each read.
#pragma once

#include "models/stock.h"

#include <QWidget>

class QBoxLayout;

class FournisseurDetailPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FournisseurDetailPanel(const Fournisseur &fournisseur, QWidget *parent = nullptr);

    int fournisseurId() const { return _id; }
    // The account and the packaging side by side when the panel has largeur pixels for them (at least
    // 500), else one above the other. The panel is given the width it has: it scrolls, so its own width
    // would follow its content.
    void disposer(int largeur);

    // An entry's label: its reason, else "Paiement" for a payment and "Livraison" for a debt.
    static QString libelleEcriture(const FournisseurCredit &credit);
    // "-" and the amount for a payment, "+" and the amount for a debt.
    static QString montantEcriture(const FournisseurCredit &credit);
    // "dd/MM/yy", today's date for a text that is no date, nothing for an empty text.
    static QString dateEcriture(const QString &createdAt);

Q_SIGNALS:
    void modifier();
    void supprimer();
    void paiement();
    void debit();

private:
    QWidget *_creerEntete(const Fournisseur &f);
    QWidget *_creerInfos(const Fournisseur &f);
    QWidget *_creerCompte(const Fournisseur &f);
    QWidget *_creerEmballages(const Fournisseur &f);

    int _id;
    QBoxLayout *_sections;
};
