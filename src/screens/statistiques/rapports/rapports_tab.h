// The reports of the period: its summary and its cash state (revenue, credit granted and repaid), the
// activity report made on demand and opened in the preview, and the reports list: those made during
// this session first, newest first, then the server's. The credit sums come from the receivables; while
// they are not read, or when their read failed, the tab and the report say so instead of showing 0. A
// server's list that could not be read fails the list alone, with why and "Réessayer": the period's
// figures were read, and the report can be made. Cash desks whose closings could not be read are named
// above the figures and in the report, their revenue being the server's own.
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
class NoticeBox;
class QLabel;
class QVBoxLayout;

class RapportsTab : public QWidget
{
    Q_OBJECT

public:
    RapportsTab(AuthService &auth, QList<StatJour> jours, QDate debut, QDate fin,
                QList<RapportGenere> rapportsServeur, int rapportsIllisibles = 0, QWidget *parent = nullptr);

    // The server's list as its last read left it.
    struct ListeServeur
    {
        QList<RapportGenere> rapports;
        int illisibles = 0;           // rows that could not be read
        std::optional<QString> echec; // why the list could not be read
        bool enLecture = false;       // read again after a failure
    };
    // Shows the server's list anew, after the reports made in this session.
    void setListeServeur(ListeServeur liste);
    // The cash desks whose closings could not be read for the period: the report names them.
    void setArretsNonLus(QStringList caisses);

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

Q_SIGNALS:
    // "Réessayer" of a server's list that could not be read.
    void relireRapports();

private:
    QCoro::Task<> _chargerCreances();
    QCoro::Task<> _genererPDF();
    void _afficherCaisse();
    void _afficherRapports();

    AuthService &_auth;
    QList<StatJour> _jours;
    QStringList _arretsNonLus;
    NoticeBox *_avisArrets;
    QDate _debut;
    QDate _fin;
    QList<RapportGenere> _serveur;
    QList<RapportGenere> _rapports;
    int _illisibles;
    std::optional<QString> _echecServeur;
    bool _lectureServeur = false;
    EtatCaissePeriode _caisse;
    bool _creancesLues = false; // the read has ended, well or not
    QWidget *_carteCaisse = nullptr;
    QList<QLabel *> _lignesCaisse;
    BusyButton *_generer;
    QVBoxLayout *_liste;
    QList<QWidget *> _lignes;
};
