// A history tab: the records of a range of days with the money they took. The period bar on top; under
// it, while loading an indicator, on failure "Impossible de charger l'historique" with "Réessayer", for an
// empty range the tab's icon and text (no totals), else the summary card, the count and one card per
// record. Every range change loads again and the latest range's reply wins. A tab declares its read and
// how its history becomes totals and cards:
//
//     auto *onglet = new HistoriqueTab({MaterialIcons::pool, u"Aucune sortie piscine sur cette période"_s,
//                                       u" accès"_s});
//     onglet->setLecture<HistoriquePiscine>(
//         [this](QDate d, QDate f) { return _service.getHistoriquePiscine(d, f); },
//         [](const HistoriquePiscine &h) { return HistoriqueContenu{...}; });
#pragma once

#include "widgets/historique_cartes.h"
#include "widgets/historique_periode.h"
#include "widgets/historique_synthese_card.h"
#include "widgets/tab_page.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

struct HistoriqueContenu
{
    double total = 0.0; // "Total encaissé"
    QList<HistoriqueSyntheseCard::Total> totaux;
    QList<HistoriqueCarte> cartes;
    // In place of cartes for a long history: the cards made as they come on screen.
    HistoriqueCartesModel::Fabrique fabrique{};

    qsizetype nombre() const { return fabrique.carte ? fabrique.nombre : cartes.size(); }
};

class HistoriqueTab : public QWidget
{
    Q_OBJECT

public:
    struct Textes
    {
        char16_t icone; // the department's: the summary's header and the empty state
        QString vide;   // what an empty range says
        QString unite;  // after the count: " accès", " commande(s)"
    };

    explicit HistoriqueTab(Textes textes, QWidget *parent = nullptr);

    // The read of a range and what its history shows; loads the first range at once.
    template <typename H>
    void setLecture(std::function<QCoro::Task<std::optional<H>>(QDate, QDate)> lire,
                    std::function<HistoriqueContenu(const H &)> contenu)
    {
        _page->setLoader([this, lire = std::move(lire), contenu = std::move(contenu)](bool silent) {
            const HistoriquePeriode periode = _periode;
            _page->load<std::optional<H>>([lire, periode] { return lire(periode.debut, periode.fin); },
                                          [this, contenu](std::optional<H> historique) -> TabPage::Verdict {
                                              if (!historique)
                                                  return TabPage::Verdict::failed(erreurLecture());
                                              return afficher(contenu(*historique));
                                          },
                                          silent);
        });
        charger();
    }

    const HistoriquePeriode &periode() const { return _periode; }
    void appliquerRaccourci(int jours);
    void choisirDebut(QDate date);
    void choisirFin(QDate date);
    // Loads the current range again.
    void charger();

    HistoriquePeriodeBar *barre() const { return _barre; }
    TabPage *page() const { return _page; }
    HistoriqueSyntheseCard *synthese() const { return _synthese; }
    HistoriqueCartesModel *cartes() const { return _cartes; }
    QString compteTexte() const;
    // Fills the summary, the count and the cards; false when there is no record to show.
    bool afficher(const HistoriqueContenu &contenu);

private:
    static QString erreurLecture();
    void _changerPeriode(const HistoriquePeriode &periode);

    Textes _textes;
    HistoriquePeriode _periode;
    HistoriquePeriodeBar *_barre;
    TabPage *_page;
    HistoriqueSyntheseCard *_synthese;
    QLabel *_compte;
    HistoriqueCartesModel *_cartes;
};
