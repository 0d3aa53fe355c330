// One department's cash desk: the takings of its open period, with the system totals per payment mode
// and the closing, and, beside them, the history of its closings.
#pragma once

#include "models/caisse.h"
#include "services/caisse_service.h"

#include <QColor>
#include <QWidget>

#include <optional>

class AuthService;
class CardListView;
class KpiFigure;
class LazyPage;
class QLabel;
class QPushButton;
class QTabBar;
class QStackedWidget;
class TabPage;
template <typename Record> class RecordTableModel;

class ServiceArretTab : public QWidget
{
    Q_OBJECT

public:
    ServiceArretTab(AuthService &auth, QString service, char16_t icone, QColor couleur,
                    QWidget *parent = nullptr);
    ~ServiceArretTab() override;

    const QString &service() const { return _service; }
    const std::optional<CaisseArretData> &periode() const { return _periode; }
    int compteurArrets() const { return _compteurArrets; }

    // "Depuis le dd/MM/yyyy à HH:mm", or "Début de période non défini" for a start before 2010 or none.
    static QString textePeriode(const std::optional<QDateTime> &depuis);

private:
    void _charger(bool silent = false);
    void _afficher(const CaisseArretData &periode);
    void _faireLArret();
    void _arretEnregistre();
    void _arretsRelus();
    QWidget *_creerEnCours();
    QWidget *_creerEntete();
    QWidget *_creerTotaux();

    AuthService &_auth;
    CaisseService _caisse;
    QString _service;
    char16_t _icone;
    QColor _couleur;
    std::optional<CaisseArretData> _periode;
    int _compteurArrets = 0;
    // A closing of this till was left unknown when the history was shown: the history's read may settle it,
    // and the period shown is then read again on coming back.
    bool _arretEnSuspens = false;

    QTabBar *_inner;
    QStackedWidget *_vues;
    TabPage *_page;
    QLabel *_periodeTexte;
    QLabel *_nbTransactions;
    QPushButton *_faireArret;
    QList<KpiFigure *> _totaux;
    RecordTableModel<CaisseTransaction> *_transactions;
    CardListView *_liste;
    QStackedWidget *_corps;
    LazyPage *_historique = nullptr;
};
