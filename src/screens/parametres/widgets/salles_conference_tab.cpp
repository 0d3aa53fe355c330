// The hotel's conference rooms.
#include "screens/parametres/widgets/salles_conference_tab.h"

#include "base/formatters.h"
#include "screens/parametres/widgets/carte_catalogue.h"
#include "screens/parametres/widgets/compteurs.h"
#include "screens/parametres/widgets/salle_conference_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr int largeurMax = 600;

QString labelStatut(const QString &statut)
{
    if (statut == u"occupee"_s)
        return u"Occupée"_s;
    if (statut == u"en_nettoyage"_s)
        return u"En nettoyage"_s;
    if (statut == u"hors_service"_s)
        return u"Hors service"_s;
    return u"Disponible"_s;
}

QColor couleurStatut(const QString &statut)
{
    if (statut == u"occupee"_s || statut == u"en_nettoyage"_s || statut == u"hors_service"_s)
        return AppTheme::statusColor(statut);
    return AppTheme::statusColor(u"disponible");
}

class SalleDelegate : public CardDelegate
{
public:
    SalleDelegate(const RecordTableModel<SalleConference> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    int cardHeight(const QModelIndex &index, int) const override
    {
        const SalleConference &s = _model.record(index);
        return 70 + (s.equipements.isEmpty() ? 0 : 24) + (s.description.isEmpty() ? 0 : 20);
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const SalleConference &s = _model.record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor teal = AppTheme::teal();
        const QRect r = CarteCatalogue::contenu(rect);
        QFont gras = p->font();
        gras.setBold(true);
        QFont petit = p->font();
        petit.setPointSizeF(p->font().pointSizeF() * 0.9);
        const qreal dpr = p->device()->devicePixelRatioF();

        const QRect code = drawBadge(p, r.topLeft(), s.code, teal, gras);
        const QString statut = labelStatut(s.statut);
        const int wStatut = QFontMetrics(petit).horizontalAdvance(statut) + 20;
        drawText(p, QRect(code.right() + 8, r.top(), r.right() - code.right() - 16 - wStatut, code.height()),
                 s.nom, gras, theme.text);
        drawBadge(p, QPoint(r.right() - wStatut, r.top()), statut, couleurStatut(s.statut), petit);

        int x = r.left();
        int y = r.top() + 28;
        const auto info = [&](char16_t icone, const QString &texte) {
            p->drawPixmap(x, y + 2, MaterialIcons::pixmap(icone, theme.mutedText, 14, dpr));
            const int w = QFontMetrics(petit).horizontalAdvance(texte) + 4;
            drawText(p, QRect(x + 18, y, w, 18), texte, petit, theme.mutedText);
            x += 18 + w + 12;
        };
        info(MaterialIcons::people, QString::number(s.capacite) + u" pers."_s);
        if (s.superficie)
            info(MaterialIcons::cropLandscape, QString::number(std::trunc(*s.superficie), 'f', 0) + u" m²"_s);
        info(MaterialIcons::business, s.etage != 0 ? u"Ét. "_s + QString::number(s.etage) : u"RDC"_s);

        x = r.left();
        y += 20;
        const auto tarif = [&](const QString &texte, const QFont &f, const QColor &c) {
            const int w = QFontMetrics(f).horizontalAdvance(texte) + 4;
            drawText(p, QRect(x, y, w, 18), texte, f, c);
            x += w + 12;
        };
        tarif(Formatters::montant(s.tarifHeure) + u"/h"_s, petit, theme.mutedText);
        tarif(Formatters::montant(s.tarifDemiJournee) + u" ½j"_s, petit, theme.mutedText);
        QFont fort = petit;
        fort.setWeight(QFont::DemiBold);
        tarif(Formatters::montant(s.tarifJournee) + u"/j"_s, fort, theme.text);

        y += 22;
        if (!s.equipements.isEmpty()) {
            x = r.left();
            for (const QString &e : s.equipements) {
                const QRect puce =
                    drawBadge(p, QPoint(x, y), SalleConference::equipementLabel(e), teal, petit);
                x = puce.right() + 6;
                if (x > r.right())
                    break;
            }
            y += 24;
        }
        if (!s.description.isEmpty()) {
            QFont italique = petit;
            italique.setItalic(true);
            drawText(p, QRect(r.left(), y, r.width(), 18), s.description, italique, theme.mutedText);
        }
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        return CarteCatalogue::boutons(rect);
    }

private:
    const RecordTableModel<SalleConference> &_model;
};
} // namespace

SallesConferenceTab::SallesConferenceTab(Operations operations, QWidget *parent)
    : QWidget(parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<SalleConference>(
          {{u"Salle"_s, [](const SalleConference &s) { return s.nom; }}}, this))
    , _proxy(new RecordFilterProxy(this))
    , _compteurs(new Compteurs(this))
    , _liste(new ListeCatalogue(u"listeSalles"_s, u"Aucune salle trouvée"_s, this))
{
    setObjectName(u"sallesConferenceTab"_s);
    _model->setSearchText([](const SalleConference &s) { return s.nom + u'\n' + s.code; });
    _proxy->setSourceModel(_model);

    auto *hote = new QHBoxLayout(this);
    auto *contenu = new QWidget(this);
    contenu->setMaximumWidth(largeurMax);
    hote->addStretch(1);
    hote->addWidget(contenu, 100);
    hote->addStretch(1);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 8, 0, 8);
    _compteurs->setObjectName(u"compteursSalles"_s);
    colonne->addWidget(_compteurs);

    auto *barre = new QHBoxLayout;
    _recherche = new QLineEdit(contenu);
    _recherche->setObjectName(u"recherche"_s);
    _recherche->setPlaceholderText(u"Rechercher par nom ou code…"_s);
    _recherche->setAccessibleName(u"Rechercher une salle par nom ou code"_s);
    _recherche->setClearButtonEnabled(true);
    _recherche
        ->addAction(MaterialIcons::icon(MaterialIcons::search, AppTheme::current().mutedText),
                    QLineEdit::LeadingPosition)
        ->setText(u"Rechercher"_s);
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _proxy->setSearch(texte);
        _filtrer();
    });
    barre->addWidget(_recherche, 1);
    auto *ajouter =
        new QPushButton(MaterialIcons::icon(MaterialIcons::meetingRoom, Qt::white), u"Ajouter"_s, contenu);
    ajouter->setObjectName(u"ajouterSalle"_s);
    ajouter->setAccessibleName(u"Ajouter une salle"_s);
    AppTheme::setButtonKind(ajouter, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(ajouter, AppTheme::teal());
    connect(ajouter, &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    barre->addWidget(ajouter);
    colonne->addLayout(barre);

    _liste->vue()->setAccessibleName(u"Salles de conférence"_s);
    _liste->vue()->setModel(_proxy);
    auto *delegue = new SalleDelegate(*_model, _liste->vue());
    _liste->vue()->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &id) {
        const SalleConference salle = _model->record(index);
        if (id == u"modifier"_s)
            ouvrirFormulaire(salle);
        else
            confirmerSuppression(salle);
    });
    colonne->addWidget(_liste, 1);
    setSalles({});
}

void SallesConferenceTab::setSalles(const QList<SalleConference> &salles)
{
    _model->setRecords(salles);
    const auto nombre = [&](const QString &statut) {
        return std::count_if(salles.cbegin(), salles.cend(),
                             [&](const SalleConference &s) { return s.statut == statut; });
    };
    QList<Compteurs::Compte> comptes{
        {u"Total"_s, salles.size(), AppTheme::teal()},
        {u"Disponibles"_s, nombre(u"disponible"_s), AppTheme::statusColor(u"disponible")},
    };
    if (const auto n = nombre(u"occupee"_s); n > 0)
        comptes.append({u"Occupées"_s, n, AppTheme::statusColor(u"occupee")});
    if (const auto n = nombre(u"hors_service"_s); n > 0)
        comptes.append({u"Hors service"_s, n, AppTheme::statusColor(u"hors_service")});
    _compteurs->setComptes(comptes);
    _filtrer();
}

QList<SalleConference> SallesConferenceTab::filtrees() const
{
    QList<SalleConference> visibles;
    for (int row = 0; row < _proxy->rowCount(); ++row)
        visibles.append(_model->record(_proxy->index(row, 0)));
    return visibles;
}

void SallesConferenceTab::_filtrer()
{
    _proxy->refilter();
    _liste->montrer(_proxy->rowCount() > 0);
}

void SallesConferenceTab::ouvrirFormulaire(const std::optional<SalleConference> &salle)
{
    auto *dialog = new SalleConferenceDialog(salle, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SallesConferenceTab::confirmerSuppression(const SalleConference &salle)
{
    if (!Confirmation::demander(this, u"Supprimer la salle ?"_s,
                                u"La salle \""_s + salle.nom + u"\" ("_s + salle.code +
                                    u") sera définitivement supprimée."_s))
        return;
    Async::when(this, _operations.onDelete(salle.id), [this](bool supprimee) {
        if (!supprimee)
            MessageBar::show(this, u"Échec de la suppression"_s, MessageBar::Failure);
    });
}
