// What the three new-order dialogs share: the waiter (chosen in the list of active waiters, or typed
// when there is none, or when the list could not be read, which the dialog says with "Réessayer") and
// who the order is for, a room's guest ("interne", whose occupied room must be
// chosen) or an outside client ("externe", whose name may be typed). A dialog creates nothing: its
// confirm button, enabled only while its values can open an order, hands them to whoever opened it.
#pragma once

#include "base/literals.h"
#include "models/chambre.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <optional>

class FilterChips;
class NoticeBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TextField;

// The active waiters as the screen read them: their names, or why the list could not be read and the
// read to try again.
struct ServeursLus
{
    QStringList noms;
    std::optional<QString> echec{};
    std::function<QCoro::Task<Api::Checked<QStringList>>()> relire{};
};

class OrigineDialog : public QDialog
{
    Q_OBJECT

public:
    using ChargeurChambres = std::function<QCoro::Task<QList<ChambreOccupee>>()>;

    // confirmer is the button's label ("&&" for an ampersand). The occupied rooms are loaded as the dialog
    // opens, and again on "Réessayer" when that read failed; a list that arrives after it closed is
    // dropped (the dialog deletes itself when closed).
    OrigineDialog(const QString &titre, const QString &confirmer, ServeursLus serveurs,
                  ChargeurChambres chargeurChambres, QWidget *parent = nullptr);

    QString origine() const { return _origine; }
    // The waiter chosen in the list, or the name typed, trimmed.
    QString nomServeur() const;
    QString nomClientExterne() const;
    // The room chosen for an internal order.
    std::optional<ChambreOccupee> chambre() const;
    bool peutValider() const;
    bool chargementChambres() const { return _chargementChambres; }
    bool lectureServeurs() const { return _lectureServeursEnCours; }

Q_SIGNALS:
    // The confirm button was pressed while the values can open an order.
    void confirme();

protected:
    // Rows above the waiter's field, and between it and the origin.
    QVBoxLayout *haut() const { return _haut; }
    QVBoxLayout *milieu() const { return _milieu; }

private:
    QWidget *_creerServeur();
    // The list when there are waiters, else the name typed; the failure above it when the list could not
    // be read.
    void _montrerServeurs();
    void _relireServeurs();
    QWidget *_creerOrigine();
    void _choisirOrigine(const QString &origine);
    void _chargerChambres();
    void _actualiser();

    ServeursLus _serveurs;
    bool _lectureServeursEnCours = false;
    QString _origine = u"interne"_s;
    ChargeurChambres _chargeurChambres;
    QList<ChambreOccupee> _chambres;
    bool _chargementChambres = true;
    std::optional<QString> _echecChambres;
    int _lectureChambres = 0;

    QVBoxLayout *_haut;
    QVBoxLayout *_milieu;
    NoticeBox *_echecServeurs;
    QWidget *_lectureServeurs;
    QWidget *_listeServeurs;
    QComboBox *_serveur;
    TextField *_serveurCtrl;
    FilterChips *_origines;
    QStackedWidget *_detailOrigine;
    QStackedWidget *_etatChambres;
    QComboBox *_listeChambres;
    NoticeBox *_echecLecture;
    TextField *_nomExterne;
    QPushButton *_confirmer;
};
