// The pool's day tariffs of entry, for the hotel's residents, for outside clients and for groups, with a
// preview of what each pays. A tariff of 0 is a free entry; a negative one is refused.
#pragma once

#include "models/config_hotel.h"
#include "widgets/settings_page.h"

#include <QCoro/QCoroTask>

#include <array>
#include <functional>

class KpiFigure;
class MoneyField;

class PiscineParamTab : public SettingsPage
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(TarifPiscine)>;

    PiscineParamTab(const TarifPiscine &tarifs, OnSave onSave, QWidget *parent = nullptr);

    // The tariffs as typed; nothing when a field is empty or holds no amount the pool can charge.
    std::optional<TarifPiscine> tarifsSaisis() const;
    // A chip of the preview: "Gratuit" for 0, else the amount with its currency.
    static QString apercu(double montant);

private:
    void _majApercu();
    void _sauvegarder();

    OnSave _onSave;
    std::array<MoneyField *, 3> _champs{};
    std::array<KpiFigure *, 3> _apercus{};
};
