// The reports of the period: its summary and its cash state (revenue, credit granted and repaid), the
// activity report made on demand and opened in the preview, and the reports list: those made during
// this session first, newest first, then the server's. The credit sums come from the receivables; while
// they are not read, or when their read failed, the tab and the report say so instead of showing 0.
#pragma once

#include "documents/rapport_activite_pdf.h"
#include "models/statistiques.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QWidget>

#include <optional>

class AuthService;
class BusyButton;
class QLabel;
class QVBoxLayout;

class RapportsTab : public QWidget
{
    Q_OBJECT

public:
    RapportsTab(AuthService &auth, QList<StatJour> jours, QDate debut, QDate fin,
                QList<RapportGenere> rapportsServeur, int rapportsIllisibles = 0, QWidget *parent = nullptr);

    // What the list says of the server's rows it could not read: "1 rapport illisible non affiché".
    static QString illisibles(int nombre);

    // The kind of a report: its label (also the preview's title), icon and colour.
    struct Genre
    {
        QString label;
        char16_t icone;
        QColor couleur;
    };
    static Genre genre(const QString &type);
    // When a report was made, seen from maintenant: "Aujourd'hui à 10:05", "Hier à 10:05", or its date.
    static QString quand(const QDateTime &date, const QDateTime &maintenant);

    const EtatCaissePeriode &caisse() const { return _caisse; }
    const QList<RapportGenere> &rapports() const { return _rapports; }
    BusyButton *generer() const { return _generer; }
    // The report list's rows, in order; each row's PDF action is its QAbstractButton child.
    QList<QWidget *> lignesRapports() const { return _lignes; }

private:
    QCoro::Task<> _chargerCreances();
    QCoro::Task<> _genererPDF();
    void _afficherCaisse();
    void _afficherRapports();

    AuthService &_auth;
    QList<StatJour> _jours;
    QDate _debut;
    QDate _fin;
    QList<RapportGenere> _serveur;
    QList<RapportGenere> _rapports;
    int _illisibles;
    EtatCaissePeriode _caisse;
    bool _creancesLues = false; // the read has ended, well or not
    QWidget *_carteCaisse = nullptr;
    QList<QLabel *> _lignesCaisse;
    BusyButton *_generer;
    QVBoxLayout *_liste;
    QList<QWidget *> _lignes;
};
