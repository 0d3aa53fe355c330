// Creates a room or edits one: number, floor, type, capacity, base tariff and operating status. A
// refused save keeps the dialog open and says why, in the server's words when it gave them.
#pragma once

#include "models/chambre_param.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Compteur;
class MoneyField;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class TextField;

class ChambreDialog : public FormDialog
{
    Q_OBJECT

public:
    // True when saved, false when refused; or Api::ServerError with the server's text.
    using OnSave = std::function<QCoro::Task<bool>(ChambreParam)>;

    ChambreDialog(std::optional<ChambreParam> chambre, QList<TypeChambre> types, OnSave onSave,
                  QWidget *parent = nullptr);

    // The status the dialog starts from: the stored one, "operationnelle" read as "libre".
    static QString statutInitial(const std::optional<ChambreParam> &chambre);

private:
    // The room as the fields build it, once the form's checks passed.
    ChambreParam chambreSaisie() const;
    void _sauvegarder();
    void _changerType(const QString &code);
    QCoro::Task<std::optional<QString>> _envoyer(ChambreParam chambre);

    std::optional<ChambreParam> _chambre;
    QList<TypeChambre> _types;
    OnSave _onSave;
    TextField *_numero;
    Compteur *_etage;
    QComboBox *_type;
    QLabel *_typeRequis;
    Compteur *_capacite;
    MoneyField *_tarif;
    QComboBox *_statut;
    QPlainTextEdit *_description;
};
