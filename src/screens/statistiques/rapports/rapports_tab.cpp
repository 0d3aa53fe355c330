// The reports tab of the statistics.
#include "screens/statistiques/rapports/rapports_tab.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "screens/statistiques/colonne_onglet.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/legende_statistiques.h"
#include "services/api_client.h"
#include "services/creances_service.h"
#include "services/parametres_service.h"
#include "services/rapports_session.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/busy_indicator.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"
#include "widgets/pdf_preview.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// With no name given, the label's object name stays empty.
QLabel *texteRapports(const QString &texte, AppTheme::TextStyle style, const QString &nom = {})
{
    auto *label = new QLabel(texte);
    label->setObjectName(nom);
    AppTheme::setTextStyle(label, style);
    return label;
}

// The French locale names days and months in French whatever the system locale is.
QString enFrancais(QDate date, const QString &format)
{
    return QLocale(QLocale::French, QLocale::France).toString(date, format);
}

// A label at the left, an amount at the right.
QHBoxLayout *ligneRapports(QWidget *gauche, QLabel *droite)
{
    auto *ligne = new QHBoxLayout;
    ligne->addWidget(gauche, 1);
    ligne->addWidget(droite, 0, Qt::AlignRight);
    return ligne;
}

// A moment with no valid time counts as today; both ends of the period are included.
bool dansPeriode(const QDateTime &moment, QDate debut, QDate fin)
{
    const QDate jour = moment.isValid() ? moment.date() : Clock::now().date();
    return jour >= debut && jour <= fin;
}

} // namespace

// Any type other than the three named here is labelled as a daily report; the colour is still
// looked up with the type as given.
RapportsTab::Genre RapportsTab::genre(const QString &type)
{
    if (type == u"mensuel")
        return {u"Rapport mensuel"_s, MaterialIcons::calendarMonth, AppTheme::reportColor(type)};
    if (type == u"annuel")
        return {u"Rapport annuel"_s, MaterialIcons::barChart, AppTheme::reportColor(type)};
    if (type == u"periode")
        return {u"Rapport de période"_s, MaterialIcons::pictureAsPdf, AppTheme::reportColor(type)};
    return {u"Rapport journalier"_s, MaterialIcons::calendarToday, AppTheme::reportColor(type)};
}

QString RapportsTab::quand(const QDateTime &date, const QDateTime &maintenant)
{
    // Whole spans of 24 hours, not calendar days.
    const qint64 jours = date.secsTo(maintenant) / 86400;
    const QString heure = date.toString(u"HH:mm"_s);
    if (jours == 0)
        return u"Aujourd'hui à "_s + heure;
    if (jours == 1)
        return u"Hier à "_s + heure;
    return enFrancais(date.date(), u"d MMM yyyy"_s) + u" à "_s + heure;
}

QString RapportsTab::illisibles(int nombre)
{
    // Plural only above 1; the list calls it only when there is at least one row.
    return nombre > 1 ? u"%1 rapports illisibles non affichés"_s.arg(nombre)
                      : u"%1 rapport illisible non affiché"_s.arg(nombre);
}

// _rapports is built by the session from the server's list, so the reports made in this session
// show alongside the server's.
RapportsTab::RapportsTab(AuthService &auth, QList<StatJour> jours, QDate debut, QDate fin,
                         QList<RapportGenere> rapportsServeur, int rapportsIllisibles, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _jours(std::move(jours))
    , _debut(debut)
    , _fin(fin)
    , _serveur(std::move(rapportsServeur))
    , _rapports(RapportsSession::de(auth).avec(_serveur))
    , _illisibles(rapportsIllisibles)
    , _generer(new BusyButton(MaterialIcons::pictureAsPdf, u"Générer le rapport PDF"_s,
                              u"Génération en cours..."_s))
    , _liste(new QVBoxLayout)
{
    setObjectName(u"rapportsTab"_s);
    using namespace StatJourListExt;
    // The revenue is stored before the cards are built: the summary's total and the cash card's
    // first line both read it.
    _caisse.revenu = revenuTotal(_jours);
    QVBoxLayout *colonne = ColonneOnglet::creer(this);
    const qsizetype n = _jours.size();
    _avisArrets = ColonneOnglet::avisArrets();
    colonne->addWidget(_avisArrets);

    // With no rows there is no summary and no cash card: _lignesCaisse stays empty, and
    // _afficherCaisse then does nothing.
    if (n > 0) {
        // The period's summary.
        QFrame *resume = ColonneOnglet::carte(u"resumePeriode"_s);
        auto *resumeLayout = qobject_cast<QVBoxLayout *>(resume->layout());
        auto *titres = new QVBoxLayout;
        titres->addWidget(texteRapports(n == 1 ? u"Rapport journalier"_s : u"Résumé de la période"_s,
                                        AppTheme::TextStyle::CardTitle, u"titreResume"_s));
        titres->addWidget(texteRapports(n == 1 ? enFrancais(_debut, u"dddd d MMMM yyyy"_s)
                                               : enFrancais(_debut, u"d MMM"_s) + u" → "_s +
                                                     enFrancais(_fin, u"d MMM yyyy"_s),
                                        AppTheme::TextStyle::Caption, u"datesResume"_s));
        auto *entete = new QHBoxLayout;
        entete->addLayout(titres, 1);
        // 1 row gives "1 JOUR", 3 give "3 JOURS".
        QLabel *badge = texteRapports(u"%1 JOUR%2"_s.arg(n).arg(n > 1 ? u"S"_s : QString()),
                                      AppTheme::TextStyle::SmallStrong, u"badgeJours"_s);
        entete->addWidget(badge, 0, Qt::AlignTop);
        resumeLayout->addLayout(entete);

        // The average rounded as the report's PDF rounds it: the card and the sheet it prints agree.
        const QList<std::pair<QString, QString>> kpis{
            {u"Taux d'occupation"_s, RapportActivite::taux(tauxOccupMoyen(_jours) * 100)},
            {u"Chambres occupées"_s, u"%1 / %2"_s.arg(RapportActivite::chambresOccupeesArrondies(_jours))
                                         .arg(_jours.first().nbChambres)},
            {u"ADR"_s, Formatters::montant(adrMoyen(_jours))},
            {u"RevPAR"_s, Formatters::montant(revparMoyen(_jours))},
        };
        auto *grille = new QGridLayout;
        // Two KPIs per row: i / 2 is the row and i % 2 the column, so 0, 1, 2, 3 land at (0,0),
        // (0,1), (1,0), (1,1).
        for (int i = 0; i < kpis.size(); ++i) {
            auto *kpi = new QVBoxLayout;
            kpi->addWidget(texteRapports(kpis[i].first, AppTheme::TextStyle::Caption));
            kpi->addWidget(texteRapports(kpis[i].second, AppTheme::TextStyle::Strong, u"kpi%1"_s.arg(i)));
            grille->addLayout(kpi, i / 2, i % 2);
        }
        resumeLayout->addLayout(grille);
        resumeLayout->addWidget(AppTheme::divider(Qt::Horizontal));
        const QList<std::pair<QString, double>> revenus{
            {u"Hébergement"_s, revenuHebrgTotal(_jours)},
            {u"Salle de Conférence"_s, revenuSalleConfTotal(_jours)},
            {u"Restaurant & Bar"_s, revenuRestoTotal(_jours) + revenuBarTotal(_jours)},
            {u"Piscine"_s, revenuPiscineTotal(_jours)},
            {u"Loisirs"_s, revenuLoisirTotal(_jours)},
            {u"Pressing"_s, revenuPressingTotal(_jours)},
        };
        for (const auto &[label, montant] : revenus)
            resumeLayout->addLayout(
                ligneRapports(texteRapports(label, AppTheme::TextStyle::BodyMedium),
                              texteRapports(Formatters::montant(montant), AppTheme::TextStyle::BodyMedium)));
        resumeLayout->addWidget(AppTheme::divider(Qt::Horizontal));
        // The total shown is the revenuTotal stored in _caisse, the same figure as the cash card's
        // first line.
        resumeLayout->addLayout(ligneRapports(texteRapports(u"TOTAL GÉNÉRAL"_s, AppTheme::TextStyle::Strong),
                                              texteRapports(Formatters::montant(_caisse.revenu),
                                                            AppTheme::TextStyle::Strong, u"totalGeneral"_s)));
        colonne->addWidget(resume);

        // The cash state.
        QFrame *caisse = ColonneOnglet::carte(u"etatCaisse"_s);
        auto *caisseLayout = qobject_cast<QVBoxLayout *>(caisse->layout());
        caisseLayout->addWidget(texteRapports(u"État de caisse"_s, AppTheme::TextStyle::CardTitle));
        // The order matters: _afficherCaisse fills these four labels by index, 0 to 3.
        const QList<std::tuple<QString, char16_t, QColor, QString>> lignes{
            {u"CA période"_s, MaterialIcons::trendingUp, AppTheme::current().navy, u"caPeriode"_s},
            {u"Crédit accordé (période)"_s, MaterialIcons::arrowUpward, AppTheme::negative(),
             u"creditAccorde"_s},
            {u"Crédit récupéré (période)"_s, MaterialIcons::arrowDownward, AppTheme::positive(),
             u"creditRecupere"_s},
            {u"Valeur caisse"_s, MaterialIcons::payments, AppTheme::positive(), u"valeurCaisse"_s},
        };
        for (const auto &[label, icone, couleur, nom] : lignes) {
            auto *gauche = new QWidget;
            auto *g = new QHBoxLayout(gauche);
            g->setContentsMargins(0, 0, 0, 0);
            g->addWidget(new IconLabel(icone, couleur, 18));
            g->addWidget(texteRapports(label, AppTheme::TextStyle::BodyMedium), 1);
            QLabel *montant = texteRapports(
                {}, nom == u"valeurCaisse" ? AppTheme::TextStyle::Strong : AppTheme::TextStyle::BodyMedium,
                nom);
            AppTheme::setInk(montant, couleur);
            caisseLayout->addLayout(ligneRapports(gauche, montant));
            _lignesCaisse.append(montant);
        }
        _carteCaisse = caisse;
        colonne->addWidget(caisse);
        // First fill: the receivables are not read yet, so the two credits and the cash value read
        // "Lecture…".
        _afficherCaisse();
    }

    _generer->setObjectName(u"genererRapport"_s);
    AppTheme::setButtonKind(_generer, AppTheme::ButtonKind::Prominent);
    // No rows, nothing to report on; _genererPDF checks the same on its own.
    _generer->setEnabled(n > 0);
    connect(_generer, &QPushButton::clicked, this, [this] { Async::run(this, _genererPDF()); });
    colonne->addWidget(_generer);
    colonne->addLayout(_liste);
    _afficherRapports();
    colonne->addWidget(new LegendeStatistiques);
    colonne->addStretch();

    // Started last, once the cash labels exist, because the read ends by calling _afficherCaisse.
    Async::run(this, _chargerCreances());
}

void RapportsTab::_afficherCaisse()
{
    // The four labels exist only when the constructor built the cash card.
    if (_lignesCaisse.size() != 4)
        return;
    // A missing figure reads "Lecture…" while the receivables are being read, and
    // RapportActivite::nonLu() once the read has ended without giving it.
    const QString attente = _creancesLues ? RapportActivite::nonLu() : u"Lecture…"_s;
    const auto montant = [&](std::optional<double> valeur) {
        return valeur ? Formatters::montant(*valeur) : attente;
    };
    _lignesCaisse[0]->setText(Formatters::montant(_caisse.revenu));
    _lignesCaisse[1]->setText(montant(_caisse.creditAccorde));
    _lignesCaisse[2]->setText(montant(_caisse.creditRecupere));
    _lignesCaisse[3]->setText(montant(_caisse.valeurCaisse()));
}

// Replaces the server's state and builds _rapports again from it, so the reports made in this
// session keep their place.
void RapportsTab::setListeServeur(ListeServeur liste)
{
    _serveur = std::move(liste.rapports);
    _illisibles = liste.illisibles;
    _echecServeur = std::move(liste.echec);
    _lectureServeur = liste.enLecture;
    _rapports = RapportsSession::de(_auth).avec(_serveur);
    _afficherRapports();
}

void RapportsTab::_afficherRapports()
{
    // Removes every row and every other item of the list (heading, wait, failure notice, note)
    // before building it again.
    for (QWidget *ligne : std::as_const(_lignes))
        ligne->deleteLater();
    _lignes.clear();
    while (QLayoutItem *item = _liste->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // With no report, no unreadable row, no failure and no read under way, even the heading is
    // left out.
    if (_rapports.isEmpty() && _illisibles == 0 && !_echecServeur && !_lectureServeur)
        return;
    _liste->addWidget(texteRapports(u"Rapports récents"_s, AppTheme::TextStyle::Strong));
    // A list that could not be read is not a hotel without reports: it says so, with "Réessayer", above
    // the reports made in this session, which are known here.
    if (_lectureServeur) {
        auto *attente = new QWidget;
        attente->setObjectName(u"lectureRapports"_s);
        BusyIndicator::captioned(u"Lecture des rapports…"_s, attente);
        _liste->addWidget(attente);
    } else if (_echecServeur) {
        NoticeBox *echec = NoticeBox::readFailure(
            u"Impossible de lire la liste des rapports"_s, u"reessayerRapports"_s,
            [this] { Q_EMIT relireRapports(); }, nullptr);
        echec->setObjectName(u"echecRapports"_s);
        echec->setText(*_echecServeur);
        _liste->addWidget(echec);
        echec->show();
    }
    // Rows of the server's list that could not be read are not shown, but not passed over in silence.
    if (_illisibles > 0) {
        QLabel *note =
            texteRapports(illisibles(_illisibles), AppTheme::TextStyle::Caption, u"rapportsIllisibles"_s);
        note->setWordWrap(true);
        _liste->addWidget(note);
    }
    RapportsSession &session = RapportsSession::de(_auth);
    const QDateTime maintenant = Clock::now();
    for (const RapportGenere &r : std::as_const(_rapports)) {
        const Genre g = genre(r.type);
        auto *ligne = new QFrame;
        ligne->setObjectName(u"rapport_%1"_s.arg(r.id));
        AppTheme::makeCard(ligne);
        auto *layout = new QHBoxLayout(ligne);
        layout->setContentsMargins(12, 8, 12, 8);
        auto *carre = new IconLabel(g.icone, g.couleur, 22);
        AppTheme::setTint(carre, g.couleur, 0.12);
        layout->addWidget(carre);
        auto *textes = new QVBoxLayout;
        textes->addWidget(texteRapports(g.label, AppTheme::TextStyle::BodyMedium));
        textes->addWidget(texteRapports(quand(r.date, maintenant), AppTheme::TextStyle::Caption, u"quand"_s));
        layout->addLayout(textes, 1);
        auto *action = new QToolButton;
        action->setObjectName(u"pdf"_s);
        action->setAccessibleName(u"Ouvrir le PDF"_s);
        action->setIcon(MaterialIcons::icon(MaterialIcons::pictureAsPdf, g.couleur));
        // The PDF bytes come from the session; a report whose bytes it does not hold gets a
        // disabled button.
        const std::optional<QByteArray> pdf = session.pdf(r.id);
        action->setEnabled(pdf.has_value());
        if (pdf) {
            // The report's label, an underscore, its day as yyyy-MM-dd, then ".pdf".
            const QString nomFichier = g.label + u'_' + r.date.toString(u"yyyy-MM-dd"_s) + u".pdf"_s;
            connect(action, &QToolButton::clicked, this, [this, octets = *pdf, nomFichier, titre = g.label] {
                // The builder only hands back the bytes captured with the click.
                PdfBuilder constructeur = [octets]() -> QCoro::Task<QByteArray> { co_return octets; };
                Async::run(this, ouvrirApercuPdf(this, std::move(constructeur), nomFichier, titre));
            });
        }
        layout->addWidget(action);
        _liste->addWidget(ligne);
        _lignes.append(ligne);
    }
}

QCoro::Task<> RapportsTab::_chargerCreances()
{
    // The tab can be destroyed during the read; self is checked after the wait before any member
    // is touched.
    QPointer<RapportsTab> self(this);
    CreancesService service(_auth);
    const auto watch = std::make_shared<Api::ReadWatch>();
    const QList<Creance> creances =
        co_await Api::underWatch(watch, [&] { return service.getCreances(std::nullopt); });
    if (!self)
        co_return;
    // Set whether the read succeeded or not, so a missing figure stops reading "Lecture…".
    _creancesLues = true;
    if (!watch->failed) {
        double accorde = 0;
        double recupere = 0;
        for (const Creance &c : creances) {
            // Credit granted counts receivables created within the period; credit repaid counts
            // each payment made within it, so a receivable from before the period paid during it
            // adds only to the amount repaid.
            if (dansPeriode(c.createdAt, _debut, _fin))
                accorde += c.montantTotal;
            for (const ReglementCreance &r : c.reglements)
                if (dansPeriode(r.createdAt, _debut, _fin))
                    recupere += r.montant;
        }
        // After a failed read these stay as they were and show as not read.
        _caisse.creditAccorde = accorde;
        _caisse.creditRecupere = recupere;
    }
    _afficherCaisse();
}

// Kept for the next report and named in the notice above the figures.
void RapportsTab::setArretsNonLus(QStringList caisses)
{
    _arretsNonLus = std::move(caisses);
    ColonneOnglet::montrerArrets(_avisArrets, _arretsNonLus);
}

QCoro::Task<> RapportsTab::_genererPDF()
{
    // No rows, no report.
    if (_jours.isEmpty())
        co_return;
    QPointer<RapportsTab> self(this);
    AuthService &auth = _auth;
    // The report is the period pressed on, and is kept in the session even when the tab is left while the
    // hotel's name is read: everything it needs is copied before the wait.
    const QDate debut = _debut;
    const QDate fin = _fin;
    const QList<StatJour> jours = _jours;
    const EtatCaissePeriode caisse = _caisse;
    const QStringList arretsNonLus = _arretsNonLus;
    // The button goes busy before the wait for the hotel's settings.
    _generer->setBusy(true);
    try {
        ParametresService parametres(auth);
        const ConfigHotel config = co_await parametres.getConfig();
        const QByteArray pdf =
            buildRapportPdf(debut, fin, config.nom, jours, caisse, Clock::now().date(), arretsNonLus);
        const QDateTime maintenant = Clock::now();
        // The report's id is the current time in milliseconds; its type "periode" gives the period
        // report's label and icon.
        const RapportGenere rapport(maintenant.toMSecsSinceEpoch(), u"periode"_s, maintenant);
        // Stored in the session before self is checked, so the report is kept even when the tab is
        // gone.
        RapportsSession::de(auth).ajouter(rapport, pdf);
        if (!self)
            co_return;
        // Put at the head of this tab's list, so the newest report shows first.
        _rapports.prepend(rapport);
        _afficherRapports();
        _generer->setBusy(false);
        PdfBuilder constructeur = [pdf]() -> QCoro::Task<QByteArray> { co_return pdf; };
        Async::run(this,
                   ouvrirApercuPdf(this, std::move(constructeur),
                                   u"rapport_"_s + maintenant.date().toString(u"yyyy-MM-dd"_s) + u".pdf"_s,
                                   u"Rapport généré"_s));
    } catch (const std::exception &e) {
        // If the tab is gone, no message is shown; otherwise the button is freed and the error is
        // shown in a message bar.
        if (!self)
            co_return;
        _generer->setBusy(false);
        MessageBar::show(this, u"Erreur lors de la génération : "_s + QString::fromUtf8(e.what()),
                         MessageBar::Failure);
    }
}
