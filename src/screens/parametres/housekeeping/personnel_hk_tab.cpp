// The housekeeping staff.
#include "screens/parametres/housekeeping/personnel_hk_tab.h"

#include "screens/parametres/housekeeping/personnel_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Paints one card per agent in the list: an initials avatar, the full name, a speciality badge, an
// active or inactive badge and, when there is one, the telephone.
class PersonnelCarteDelegate : public DelegueCatalogue<PersonnelHK>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    int cardHeight(const QModelIndex &index, int) const override
    {
        // A card is 48 px high without a telephone and 68 px with one, which leaves room for the
        // phone line under the badges.
        return record(index).telephone.value_or(QString()).isEmpty() ? 48 : 68;
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const PersonnelHK &a = record(index);
        const AppTheme &theme = AppTheme::current();
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        // The avatar is a 44 px circle centred vertically at the left of the content.
        const QRect cercle(r.left(), r.center().y() - 22, 44, 44);
        CarteCatalogue::avatar(p, cercle, a.initiales(), AppTheme::catalogueColor(u"personnel"), gras);
        // Name, badges and telephone all start 12 px right of the avatar and are bounded by the
        // content's right edge.
        const int x = cercle.right() + 12;
        drawText(p, QRect(x, r.top(), r.right() - x, 22), a.nomComplet(), gras, theme.text);
        const QRect specialite =
            drawBadge(p, QPoint(x, r.top() + 25), PersonnelHK::specialiteLabel(a.specialite),
                      PersonnelHK::specialiteCouleur(a.specialite), petit);
        drawBadge(p, QPoint(specialite.right() + 6, r.top() + 25), a.actif ? u"Actif"_s : u"Inactif"_s,
                  a.actif ? AppTheme::positive() : theme.mutedText, petit);
        // The telephone line is drawn only for a non-empty number, matching the taller card height
        // chosen above.
        if (!a.telephone.value_or(QString()).isEmpty())
            CarteCatalogue::icone(p, QPoint(x, specialite.bottom() + 4), MaterialIcons::phone, *a.telephone,
                                  petit, theme.mutedText, r.right() - x);
    }
};
} // namespace

// The model has one column, "Agent", showing the full name. Searching uses the text set just
// below.
PersonnelHKTab::PersonnelHKTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listePersonnel"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<PersonnelHK>(
          {{u"Agent"_s, [](const PersonnelHK &a) { return a.nomComplet(); }}}, this))
{
    setObjectName(u"personnelHKTab"_s);
    // The speciality's code is searched: "rep" finds the ironing staff whatever their names.
    _model->setSearchText([](const PersonnelHK &a) { return a.nomComplet() + u'\n' + a.specialite; });
    compteurs()->setObjectName(u"compteursPersonnel"_s);
    setIndicationRecherche(u"Rechercher un agent…"_s, u"Rechercher un agent"_s);
    connect(ajouterBouton(MaterialIcons::personAdd, u"Ajouter"_s, u"ajouterAgent"_s, u"Ajouter un agent"_s,
                          AppTheme::catalogueColor(u"personnel")),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Personnel housekeeping"_s);
    setModel(_model);
    setDelegue(
        new PersonnelCarteDelegate(*_model, *this),
        [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(MaterialIcons::cleaningServices, u"Aucun agent configuré"_s,
            u"Ajoutez le personnel de ménage de l'hôtel"_s);
    // Starting empty sets the counters to zero before the settings screen hands over the staff.
    setPersonnel({});
}

void PersonnelHKTab::setPersonnel(const QList<PersonnelHK> &personnel)
{
    // Every replacement of the list recounts, so the counters always describe the records now
    // held.
    _model->setRecords(personnel);
    _majCompteurs();
}

void PersonnelHKTab::_majCompteurs()
{
    const QList<PersonnelHK> &personnel = _model->records();
    // Total and active agents come first. The speciality counts follow, one per code.
    QList<Compteurs::Compte> comptes{
        {u"Total"_s, personnel.size(), AppTheme::catalogueColor(u"personnel")},
        {u"Actifs"_s,
         std::count_if(personnel.cbegin(), personnel.cend(), [](const PersonnelHK &a) { return a.actif; }),
         AppTheme::positive()},
    };
    // One count per code as stored, in the order codes first appear: an unknown code is counted apart,
    // under the label it is shown with.
    QStringList codes;
    // For example, specialities stored as x, y, x give the codes x then y, with counts 2 and 1.
    for (const PersonnelHK &a : personnel)
        if (!codes.contains(a.specialite))
            codes.append(a.specialite);
    for (const QString &code : std::as_const(codes))
        comptes.append({PersonnelHK::specialiteLabel(code),
                        std::count_if(personnel.cbegin(), personnel.cend(),
                                      [&code](const PersonnelHK &a) { return a.specialite == code; }),
                        PersonnelHK::specialiteCouleur(code)});
    setComptes(comptes);
}

QList<PersonnelHK> PersonnelHKTab::filtres() const
{
    // Only the records the proxy keeps visible are returned, that is, those that match the current
    // search.
    return visibleRecords(*_model, *proxy());
}

void PersonnelHKTab::ouvrirFormulaire(const std::optional<PersonnelHK> &agent)
{
    // The dialog deletes itself when closed. open() shows it window-modal and returns at once, so
    // the save runs from the dialog itself.
    auto *dialog = new PersonnelDialog(agent, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PersonnelHKTab::confirmerSuppression(const PersonnelHK &agent)
{
    // The id is captured by value, so the callbacks still name the right agent after the list is
    // replaced.
    supprimer(
        agent.id, u"Supprimer l'agent ?"_s,
        u"\""_s + agent.nomComplet() + u"\" sera définitivement supprimé."_s,
        [this, id = agent.id] { return _operations.onDelete(id); },
        [this, id = agent.id](bool supprime) {
            // A refused deletion is reported as an agent assigned to tasks in progress. On
            // success, the counters are recounted only if retirer found the id in the model.
            if (!supprime)
                MessageBar::show(this, u"Impossible : agent assigné à des tâches en cours"_s,
                                 MessageBar::Failure);
            else if (retirer(*_model, id))
                _majCompteurs();
        });
}
