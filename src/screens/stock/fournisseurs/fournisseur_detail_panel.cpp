// One supplier in full.
#include "screens/stock/fournisseurs/fournisseur_detail_panel.h"

#include "base/formatters.h"
#include "screens/stock/fournisseurs/fournisseur_row_delegate.h"
#include "widgets/app_theme.h"
#include "widgets/count_badge.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// The width of each number column in the packaging table; their titles are fixed at this plus 10,
// so 70 pixels, while the product column takes what is left.
constexpr int detailColonneChiffre = 60;
// The most account entries the card lists, taken from the start of f.credits in its order: a
// supplier with eight entries shows indexes 0 to 4, one with three shows all three.
constexpr int detailEcrituresMontrees = 5;
// Below this width the account and the packaging stand one above the other.
constexpr int detailLargeurCote = 500;

// Makes a label in one of the theme's text styles, owned by parent, so it is deleted along with
// that widget.
QLabel *detailTexte(const QString &texte, AppTheme::TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, style);
    return label;
}

// Makes an icon button with a theme kind and an accent colour. A filled button draws its glyph in
// the theme's onPrimary colour because the glyph sits on the filled accent, while an outlined one
// draws the glyph in the accent itself. The visible text also serves as the accessible name, and
// the object name lets the button be found by name.
QPushButton *detailBouton(char16_t glyphe, const QString &texte, const QColor &couleur,
                          AppTheme::ButtonKind genre, const QString &nom, QWidget *parent)
{
    auto *bouton = new QPushButton(MaterialIcons::icon(glyphe, genre == AppTheme::ButtonKind::Filled
                                                                   ? AppTheme::current().onPrimary
                                                                   : couleur),
                                   texte, parent);
    bouton->setObjectName(nom);
    bouton->setAccessibleName(texte);
    AppTheme::setButtonKind(bouton, genre);
    AppTheme::setAccent(bouton, couleur);
    return bouton;
}

// A section's title: a small icon and a bold title in the section's colour.
QWidget *detailTitreSection(char16_t glyphe, const QString &titre, const QColor &couleur, QWidget *parent)
{
    auto *ligne = new QWidget(parent);
    auto *rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(6);
    // The 18-pixel icon keeps its size at the left, and the title takes the row's stretch.
    rangee->addWidget(new IconLabel(glyphe, couleur, 18, ligne));
    QLabel *label = detailTexte(titre, AppTheme::TextStyle::Strong, ligne);
    AppTheme::setInk(label, couleur);
    rangee->addWidget(label, 1);
    return ligne;
}

// A card of the panel, its border in the colour of what calls for attention.
QFrame *detailBoite(const QString &nom, AppTheme::CardEdge alerte, QWidget *parent)
{
    auto *boite = new QFrame(parent);
    boite->setObjectName(nom);
    // The edge chosen by the caller sets the border: Plain when nothing is pending, Negative for a
    // debt, Pending for packaging still out.
    AppTheme::makeCard(boite, alerte);
    return boite;
}
} // namespace

// Builds the whole panel from one record at once: the header, the optional info line, then the two
// sections. Only the id is kept. Everything else is copied into labels as it stands, so a changed
// record needs a new panel.
FournisseurDetailPanel::FournisseurDetailPanel(const Fournisseur &f, QWidget *parent)
    : QWidget(parent)
    , _id(f.id)
{
    setObjectName(u"fournisseurDetail"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 20, 20, 20);
    colonne->setSpacing(14);
    colonne->addWidget(_creerEntete(f));
    // _creerInfos gives null when the supplier has no contact, e-mail or address, so no empty row
    // takes space in the column.
    if (QWidget *infos = _creerInfos(f))
        colonne->addWidget(infos);
    // The sections start side by side, and disposer switches this layout between the two
    // directions. It is made without a parent and becomes owned by colonne when it is added below.
    _sections = new QBoxLayout(QBoxLayout::LeftToRight);
    _sections->setSpacing(16);
    auto *compte = new QVBoxLayout;
    compte->setSpacing(8);
    compte->addWidget(detailTitreSection(MaterialIcons::accountBalanceWallet, u"Crédit fournisseur"_s,
                                         AppTheme::readable(AppTheme::current().navy), this));
    // Stretch 1 lets the card fill the rest of its column, so both cards reach the same height
    // when they stand side by side.
    compte->addWidget(_creerCompte(f), 1);
    auto *emballages = new QVBoxLayout;
    emballages->setSpacing(8);
    emballages->addWidget(detailTitreSection(MaterialIcons::inventory2, u"Emballages / Consignes"_s,
                                             AppTheme::pending(), this));
    emballages->addWidget(_creerEmballages(f), 1);
    // Equal stretch gives each section half of the width when they are side by side.
    _sections->addLayout(compte, 1);
    _sections->addLayout(emballages, 1);
    colonne->addLayout(_sections);
    // When the scroll area is taller than the panel, this stretch keeps the content at the top.
    colonne->addStretch(1);
}

// A reason, when set, is the label. Without one, any type other than "paiement" reads "Livraison",
// so a "debit" entry with no reason also shows as Livraison.
QString FournisseurDetailPanel::libelleEcriture(const FournisseurCredit &c)
{
    if (!c.motif.isEmpty())
        return c.motif;
    return c.type == u"paiement" ? u"Paiement"_s : u"Livraison"_s;
}

QString FournisseurDetailPanel::montantEcriture(const FournisseurCredit &c)
{
    // The sign depends on the type alone: an entry of 12 000 of type "paiement" reads "- "
    // followed by the formatted 12 000, and every other type gets "+ ".
    return (c.type == u"paiement" ? u"- "_s : u"+ "_s) + Formatters::montant(c.montant);
}

QString FournisseurDetailPanel::dateEcriture(const QString &createdAt)
{
    // An empty text gives an empty result, which the account card takes as a reason to add no date
    // line.
    if (createdAt.isEmpty())
        return {};
    QString iso = createdAt.trimmed();
    // Qt's ISO parser needs a 'T' between date and time. A text whose eleventh character (index
    // 10, right after a ten-character date) is a space gets a 'T' there. A bare ten-character date
    // is parsed as it is.
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // A date that does not read is shown as written, never as a day it is not.
    return moment.isValid() ? moment.toString(u"dd/MM/yy"_s) : createdAt;
}

// Removes the horizontal margins of the widget and of its layout from the width it is given, then
// compares what is left with detailLargeurCote. With the layout's 20 pixels on each side and no
// widget margins, 540 leaves 500 and keeps the sections side by side, while 530 leaves 490 and
// stacks them. layout() is the column set in the constructor, so this must not run before
// construction ends.
void FournisseurDetailPanel::disposer(int largeur)
{
    const int marges = contentsMargins().left() + contentsMargins().right() +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    _sections->setDirection(largeur - marges >= detailLargeurCote ? QBoxLayout::LeftToRight
                                                                  : QBoxLayout::TopToBottom);
}

QWidget *FournisseurDetailPanel::_creerEntete(const Fournisseur &f)
{
    auto *entete = new QWidget(this);
    const QColor primaire = AppTheme::readable(AppTheme::current().navy);
    // The initial comes from the row delegate, so the list and the panel show the same letter for
    // a supplier.
    auto *avatar = new QLabel(FournisseurRowDelegate::initiale(f.nom), entete);
    avatar->setObjectName(u"avatarFournisseur"_s);
    avatar->setAlignment(Qt::AlignCenter);
    // A fixed 56-pixel square on a 15% tint of the primary colour.
    avatar->setFixedSize(56, 56);
    AppTheme::setTextStyle(avatar, AppTheme::TextStyle::TitleLarge);
    AppTheme::setInk(avatar, primaire);
    AppTheme::setTint(avatar, primaire, 0.15);

    auto *nom = new ElidedLabel(f.nom, entete);
    nom->setObjectName(u"nomFournisseurDetail"_s);
    AppTheme::setTextStyle(nom, AppTheme::TextStyle::TitleMedium);
    auto *noms = new QVBoxLayout;
    noms->setSpacing(2);
    noms->addWidget(nom);
    // The telephone line is added only when there is a number; otherwise the name stands alone.
    if (!f.telephone.isEmpty())
        noms->addWidget(detailTexte(f.telephone, AppTheme::TextStyle::Caption, entete));

    auto *modifier = detailBouton(MaterialIcons::edit, u"Modifier"_s, primaire,
                                  AppTheme::ButtonKind::Outlined, u"modifierFournisseur"_s, entete);
    auto *supprimer = detailBouton(MaterialIcons::deleteOutline, u"Supprimer"_s, AppTheme::negative(),
                                   AppTheme::ButtonKind::Outlined, u"supprimerFournisseur"_s, entete);
    // The panel acts on neither button itself. It re-emits their clicks as its own signals, and
    // the tab that receives them opens the dialogs.
    connect(modifier, &QPushButton::clicked, this, &FournisseurDetailPanel::modifier);
    connect(supprimer, &QPushButton::clicked, this, &FournisseurDetailPanel::supprimer);
    auto *boutons = new QVBoxLayout;
    boutons->setSpacing(6);
    boutons->addWidget(modifier);
    boutons->addWidget(supprimer);

    // The names column takes the stretch, so the avatar and the buttons keep their sizes at the
    // two ends.
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(14);
    ligne->addWidget(avatar);
    ligne->addLayout(noms, 1);
    ligne->addLayout(boutons);
    return entete;
}

QWidget *FournisseurDetailPanel::_creerInfos(const Fournisseur &f)
{
    // The three optional fields in display order. Each empty one is skipped, so a supplier with
    // only an e-mail shows one icon and one text.
    const QList<std::pair<char16_t, QString>> infos{{MaterialIcons::person, f.contact},
                                                    {MaterialIcons::mail, f.email},
                                                    {MaterialIcons::place, f.adresse}};
    auto *ligne = new QWidget(this);
    ligne->setObjectName(u"infosFournisseur"_s);
    auto *rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(16);
    int montrees = 0;
    for (const auto &[glyphe, texte] : infos) {
        if (texte.isEmpty())
            continue;
        rangee->addWidget(new IconLabel(glyphe, &AppTheme::mutedText, 16, ligne));
        rangee->addWidget(detailTexte(texte, AppTheme::TextStyle::Caption, ligne));
        ++montrees;
    }
    rangee->addStretch(1);
    // With nothing to show, the row is deleted at once rather than left empty, and the caller adds
    // nothing.
    if (montrees == 0) {
        delete ligne;
        return nullptr;
    }
    return ligne;
}

QWidget *FournisseurDetailPanel::_creerCompte(const Fournisseur &f)
{
    // A balance above zero means the hotel owes the supplier: the card border turns negative and
    // the amount red. Zero or below gives a plain card and the amount in the positive colour.
    const bool doit = f.soldeCredit > 0;
    QFrame *boite = detailBoite(u"compteFournisseur"_s,
                                doit ? AppTheme::CardEdge::Negative : AppTheme::CardEdge::Plain, this);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(14, 12, 14, 12);
    colonne->setSpacing(8);
    colonne->addWidget(detailTexte(u"Solde dû"_s, AppTheme::TextStyle::Caption, boite));
    QLabel *solde = detailTexte(Formatters::montant(f.soldeCredit), AppTheme::TextStyle::TitleLarge, boite);
    solde->setObjectName(u"soldeFournisseur"_s);
    AppTheme::setInk(solde, doit ? AppTheme::negative() : AppTheme::positive());
    colonne->addWidget(solde);

    // Paiement is the filled main action and Débit the outlined one. Both take stretch 1, so they
    // share the row equally.
    auto *paiement = detailBouton(MaterialIcons::payment, u"Paiement"_s, AppTheme::positive(),
                                  AppTheme::ButtonKind::Filled, u"paiementFournisseur"_s, boite);
    auto *debit = detailBouton(MaterialIcons::add, u"Débit"_s, AppTheme::negative(),
                               AppTheme::ButtonKind::Outlined, u"debitFournisseur"_s, boite);
    connect(paiement, &QPushButton::clicked, this, &FournisseurDetailPanel::paiement);
    connect(debit, &QPushButton::clicked, this, &FournisseurDetailPanel::debit);
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(paiement, 1);
    boutons->addWidget(debit, 1);
    colonne->addLayout(boutons);

    // The divider is only needed to separate the buttons from entries when there are entries.
    if (!f.credits.isEmpty())
        colonne->addWidget(AppTheme::divider(Qt::Horizontal, boite));
    for (int i = 0; i < std::min(int(f.credits.size()), detailEcrituresMontrees); ++i) {
        const FournisseurCredit &c = f.credits.at(i);
        // Only "paiement" counts as money paid, with a down arrow in the positive colour. Every
        // other type is drawn as a debt, with an up arrow in the negative colour.
        const bool verse = c.type == u"paiement";
        const QColor couleur = verse ? AppTheme::positive() : AppTheme::negative();
        auto *ecriture = new QWidget(boite);
        ecriture->setObjectName(u"ecritureCompte"_s);
        auto *signe = new IconLabel(verse ? MaterialIcons::arrowDownward : MaterialIcons::arrowUpward,
                                    couleur, 16, ecriture);
        AppTheme::setTint(signe, couleur, 0.14);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(0);
        textes->addWidget(detailTexte(libelleEcriture(c), AppTheme::TextStyle::Label, ecriture));
        // An entry without a readable date gets no second line rather than an empty one.
        if (const QString date = dateEcriture(c.createdAt); !date.isEmpty())
            textes->addWidget(detailTexte(date, AppTheme::TextStyle::Caption, ecriture));
        QLabel *montant = detailTexte(montantEcriture(c), AppTheme::TextStyle::Strong, ecriture);
        AppTheme::setInk(montant, couleur);
        auto *ligne = new QHBoxLayout(ecriture);
        ligne->setContentsMargins(0, 0, 0, 0);
        ligne->setSpacing(10);
        ligne->addWidget(signe);
        ligne->addLayout(textes, 1);
        ligne->addWidget(montant);
        colonne->addWidget(ecriture);
    }
    // The final stretch pushes the rows up when the card is stretched to match the packaging card.
    colonne->addStretch(1);
    return boite;
}

QWidget *FournisseurDetailPanel::_creerEmballages(const Fournisseur &f)
{
    // The border turns pending as soon as one unit is out in total, as counted by
    // totalEmballagesEnCours.
    const int enCours = f.totalEmballagesEnCours();
    QFrame *boite = detailBoite(u"emballagesFournisseur"_s,
                                enCours >= 1 ? AppTheme::CardEdge::Pending : AppTheme::CardEdge::Plain, this);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(14, 12, 14, 12);
    colonne->setSpacing(8);
    // With no packaging records at all, a centred icon and two texts stand between two stretches
    // in place of the table. A supplier whose records all show zero out still gets the table.
    if (f.emballages.isEmpty()) {
        colonne->addStretch(1);
        colonne->addWidget(new IconLabel(MaterialIcons::inventory2, &AppTheme::border, 40, boite), 0,
                           Qt::AlignHCenter);
        QLabel *vide = detailTexte(u"Aucun emballage en cours."_s, AppTheme::TextStyle::Label, boite);
        vide->setObjectName(u"aucunEmballage"_s);
        vide->setAlignment(Qt::AlignCenter);
        colonne->addWidget(vide);
        QLabel *note = detailTexte(u"Les emballages sont\nenregistrés lors des réceptions."_s,
                                   AppTheme::TextStyle::Caption, boite);
        note->setAlignment(Qt::AlignCenter);
        colonne->addWidget(note);
        colonne->addStretch(1);
        return boite;
    }

    // Row 0 holds the titles, row 1 a divider across the four columns, and products start at row
    // 2. Column 0 takes the stretch, so the product name gets the spare width.
    auto *table = new QGridLayout;
    table->setHorizontalSpacing(8);
    table->setVerticalSpacing(6);
    table->setColumnStretch(0, 1);
    const QStringList titres{u"Produit"_s, u"Envoyés"_s, u"Retournés"_s, u"En cours"_s};
    for (int c = 0; c < titres.size(); ++c) {
        QLabel *titre = detailTexte(titres[c], AppTheme::TextStyle::Caption, boite);
        // The number columns get a fixed width so their centred titles line up over the figures
        // below.
        if (c > 0) {
            titre->setAlignment(Qt::AlignCenter);
            titre->setFixedWidth(detailColonneChiffre + 10);
        }
        // Column 3, "En cours", takes the pending colour like the figures under it.
        if (c == 3)
            AppTheme::setInk(titre, AppTheme::pending());
        table->addWidget(titre, 0, c);
    }
    table->addWidget(AppTheme::divider(Qt::Horizontal, boite), 1, 0, 1, 4);
    int rang = 2;
    for (const FournisseurEmballage &e : f.emballages) {
        // Units still out are sent minus returned: 12 sent and 9 returned give 3, shown in the
        // pending colour. Zero or below shows in the positive colour.
        const int dehors = e.qteEnvoyees - e.qteRetournees;
        auto *nom = new ElidedLabel(e.produitNom, boite);
        const QList<std::pair<QString, QColor>> chiffres{
            {QString::number(e.qteEnvoyees), AppTheme::current().mutedText},
            {QString::number(e.qteRetournees), AppTheme::positive()},
            {QString::number(dehors), dehors < 1 ? AppTheme::positive() : AppTheme::pending()}};
        table->addWidget(nom, rang, 0);
        for (int c = 0; c < chiffres.size(); ++c) {
            QLabel *chiffre = detailTexte(
                chiffres[c].first, c == 2 ? AppTheme::TextStyle::Strong : AppTheme::TextStyle::Label, boite);
            chiffre->setAlignment(Qt::AlignCenter);
            AppTheme::setInk(chiffre, chiffres[c].second);
            table->addWidget(chiffre, rang, c + 1);
        }
        ++rang;
    }
    colonne->addLayout(table);
    // The total and its note appear only when units are out overall. For an int this is the same
    // test as the border's enCours >= 1.
    if (enCours > 0) {
        colonne->addWidget(AppTheme::divider(Qt::Horizontal, boite));
        auto *total = new CountBadge(AppTheme::pending(), boite);
        total->setObjectName(u"totalEmballages"_s);
        total->setCountText(u"Total en cours : %1"_s.arg(enCours));
        colonne->addWidget(total, 0, Qt::AlignRight);
        QLabel *note = detailTexte(u"Les retours sont enregistrés lors du paiement."_s,
                                   AppTheme::TextStyle::Caption, boite);
        // The font is copied, set to italic and given back, so the note keeps its caption size.
        QFont italique = note->font();
        italique.setItalic(true);
        note->setFont(italique);
        colonne->addWidget(note, 0, Qt::AlignRight);
    }
    colonne->addStretch(1);
    return boite;
}
