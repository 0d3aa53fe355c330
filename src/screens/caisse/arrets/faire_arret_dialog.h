// The closing of a department's open cash period: the cashier types what the till holds for each mode
// taken at the counter, sees the gap against the system's figure, and records the closing.
#pragma once

#include "models/caisse.h"
#include "widgets/form_dialog.h"

#include <QHash>

class CaisseService;
class MoneyField;
class QLabel;
class QPlainTextEdit;

class FaireArretDialog : public FormDialog
{
    Q_OBJECT

public:
    FaireArretDialog(CaisseArretData periode, QColor couleur, CaisseService &caisse, QString service,
                     QWidget *parent = nullptr);

    // The counted amount of a mode ("especes", "mobile_money", "carte"), or nothing when its text is
    // not an amount.
    std::optional<double> _cpt(const QString &mode) const;
    double _sys(const QString &mode) const;
    // "+1 000 FCFA" for a gap of 0 or more, "-1 000 FCFA" below.
    static QString texteEcart(double ecart);

    MoneyField *champ(const QString &mode) const { return _champs.value(mode); }
    QLabel *ecart(const QString &mode) const { return _ecarts.value(mode); }

Q_SIGNALS:
    // The server recorded the closing; the dialog has closed.
    void arretEnregistre();

private:
    void _majEcarts();
    void _confirmer();
    void _verifierApresEchec(QString message);

    CaisseArretData _periode;
    QColor _couleur;
    CaisseService &_caisse;
    QString _service;
    QHash<QString, MoneyField *> _champs;
    QHash<QString, QLabel *> _ecarts;
    QPlainTextEdit *_notes;
};
