// The "Chambres" tab of housekeeping: every room as a card coloured by its status, with a filter by
// status and the count of each, then every conference room; a card opens the dialog that changes its
// status, and the screen saves the choice.
#pragma once

#include "models/chambre.h"
#include "models/salle_conference.h"

#include <QSet>

#include <QWidget>
#include <optional>

class CardGridView;
class CountBadge;
class ChangerStatutDialog;
class FilterChips;
class NoticeBox;
class QLabel;
class RecordFilterProxy;
template <typename Record> class RecordTableModel;

class ChambresGrid : public QWidget
{
    Q_OBJECT

public:
    explicit ChambresGrid(QWidget *parent = nullptr);
    ~ChambresGrid() override;

    // The screen's lists as they are now; the filter is kept.
    void setDonnees(const QList<Chambre> &chambres, const QList<SalleConference> &salles,
                    const QSet<QString> &departAujourdhui);

    // The conference rooms could not be read (erreur, what went wrong) or were (nothing): a failure is
    // said in their place, with "Réessayer", never as a hotel without conference rooms.
    void setEchecSalles(const std::optional<QString> &erreur);

    QString filtre() const { return _filtre; }
    void setFiltre(const QString &code);
    // The rooms the filter keeps, in the server's order.
    QList<Chambre> chambresAffichees() const;

    // The dialogs a tap on a card opens (modal, deleted once closed).
    ChangerStatutDialog *ouvrirStatutChambre(const Chambre &chambre);
    ChangerStatutDialog *ouvrirStatutSalle(const SalleConference &salle);

    // "Sup.", "VIP", "Suite", else "Std".
    static QString typeLabel(const QString &type) { return Chambre::typeCourt(type); }

Q_SIGNALS:
    void changerStatut(const Chambre &chambre, const QString &statut);
    void changerStatutSalle(const SalleConference &salle, const QString &statut);
    // "Réessayer" under a failed read of the conference rooms.
    void relireSalles();

private:
    void _majCompteurs();
    void _majContenu();
    QWidget *_creerSectionSalles();

    QString _filtre;
    QSet<QString> _depart;
    RecordTableModel<Chambre> *_chambres;
    RecordFilterProxy *_proxy;
    RecordTableModel<SalleConference> *_salles;
    FilterChips *_filtres;
    CardGridView *_grilleChambres;
    CardGridView *_grilleSalles;
    QWidget *_sectionSalles;
    CountBadge *_nombreSalles;
    QWidget *_defilement;
    QLabel *_aucune;
    NoticeBox *_echecSalles;
};
