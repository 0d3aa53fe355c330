// The history of a department's cash closings: the latest closings as the server recorded them, narrowed
// by date and agent, as a table on a wide view and as cards on a narrow one, printed or exported as PDF.
#pragma once

#include "models/caisse.h"
#include "services/caisse_service.h"

#include <QColor>
#include <QDate>
#include <QWidget>

#include <optional>

class AuthService;
class CardListView;
class DateChip;
class PdfOutput;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class RecordFilterProxy;
class TabPage;
template <typename Record> class RecordTableModel;

class HistoriqueArretView : public QWidget
{
    Q_OBJECT

public:
    // At this width and above the closings show as a table; narrower, as cards.
    static constexpr int largeurTableau = 600;

    HistoriqueArretView(AuthService &auth, QString service, QColor couleur, QWidget *parent = nullptr);
    ~HistoriqueArretView() override;

    // The department tab's count of closings made since it opened. The first value given is taken as
    // the one the view loaded with; any other value after it reloads the list.
    void setCompteurArrets(int compteur);

    // Where printing and exporting hand the document (the system's dialogs unless told otherwise).
    void setPdfOutput(PdfOutput &sortie);

    TabPage *page() const { return _page; }
    // The closings as loaded, and the distinct agents' names among them, sorted.
    const QList<ArretHistorique> &arrets() const;
    QStringList agents() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _charger();
    bool _passe(const ArretHistorique &arret) const;
    QList<ArretHistorique> _historiqueFiltre() const;
    void _filtresChanges();
    void _afficherCorps();
    void _remplirAgents();
    void _choisirAgent(std::optional<QString> agent);
    std::optional<QByteArray> _genererPdf(const QList<ArretHistorique> &arrets);
    void _imprimer();
    void _exporter();

    QWidget *_creerContenu();
    QWidget *_creerBarreFiltres();
    DateChip *_chipDate(const QString &label, const QString &nom);
    QToolButton *_chipAgent();
    QTableView *_tableauHisto();
    CardListView *_cartesMobile();

    CaisseService _caisse;
    QString _service;
    QColor _couleur;
    std::optional<int> _compteur;
    PdfOutput *_sortie;
    std::optional<QString> _agent;

    RecordTableModel<ArretHistorique> *_modele;
    RecordFilterProxy *_filtre;
    TabPage *_page;
    DateChip *_du;
    DateChip *_au;
    QToolButton *_agentChip;
    QMenu *_agentMenu;
    QToolButton *_reinitialiser;
    QPushButton *_imprimerBouton;
    QPushButton *_exporterBouton;
    QStackedWidget *_corps;
    QTableView *_tableau;
    CardListView *_cartes;
    QWidget *_aucunResultat;
};
