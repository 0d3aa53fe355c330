// The head of the order sheet.
#include "screens/restauration/commande/commande_entete.h"

#include "models/restaurant.h"
#include "screens/restauration/commande/pastille.h"
#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The table icon is created with no colour; afficher colours it from the order's status on each
// redraw.
CommandeEntete::CommandeEntete(QWidget *parent)
    : QWidget(parent)
    , _tableLegende(new QLabel(this))
    , _iconeTable(new IconLabel(MaterialIcons::roomService, QColor(), 26, this))
    , _table(new QLabel(this))
    , _serveur(new QLabel(this))
    , _chambre(new Pastille(this))
    , _personne(new IconLabel(MaterialIcons::person, &AppTheme::mutedText, 16, this))
    , _client(new QLabel(this))
    , _crayon(new QToolButton(this))
    , _articles(new QLabel(this))
    , _statut(new Pastille(this))
{
    setObjectName(u"enteteCommande"_s);
    _table->setObjectName(u"table"_s);
    _serveur->setObjectName(u"serveur"_s);
    _client->setObjectName(u"client"_s);
    _articles->setObjectName(u"articles"_s);
    _statut->setObjectName(u"statut"_s);
    _crayon->setObjectName(u"editerClient"_s);
    _crayon->setAccessibleName(u"Modifier le nom du client"_s);
    _crayon->setToolTip(u"Modifier le nom du client"_s);
    AppTheme::makeRoundButton(_crayon, AppTheme::ButtonKind::Round, 28);
    AppTheme::setTextStyle(_tableLegende, AppTheme::TextStyle::Caption);
    AppTheme::setTextStyle(_table, AppTheme::TextStyle::CardTitle);
    AppTheme::setTextStyle(_serveur, AppTheme::TextStyle::Strong);
    AppTheme::setTextStyle(_articles, AppTheme::TextStyle::Caption);
    connect(_crayon, &QToolButton::clicked, this, &CommandeEntete::editerClient);
    // The pencil icon is redrawn in the current theme's muted colour, and again on each change of
    // theme.
    AppTheme::follow(_crayon, [this] {
        _crayon->setIcon(MaterialIcons::icon(MaterialIcons::edit, AppTheme::current().mutedText));
    });

    auto *bloc = new QVBoxLayout;
    bloc->setSpacing(0);
    bloc->addWidget(_tableLegende, 0, Qt::AlignHCenter);
    bloc->addWidget(_iconeTable, 0, Qt::AlignHCenter);
    bloc->addWidget(_table, 0, Qt::AlignHCenter);
    auto *cadre = new QWidget(this);
    // The table block keeps at least 64 pixels, so its centred legend, icon and number have room
    // next to the middle block.
    cadre->setMinimumWidth(64);
    cadre->setLayout(bloc);

    auto *client = new QHBoxLayout;
    client->setSpacing(6);
    client->addWidget(_chambre);
    client->addWidget(_personne);
    client->addWidget(_client);
    client->addWidget(_crayon);
    client->addStretch(1);
    auto *milieu = new QVBoxLayout;
    milieu->setSpacing(2);
    milieu->addWidget(_serveur);
    milieu->addLayout(client);
    milieu->addWidget(_articles);

    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 4, 16, 8);
    ligne->setSpacing(14);
    ligne->addWidget(cadre);
    ligne->addLayout(milieu, 1);
    ligne->addWidget(_statut, 0, Qt::AlignTop);
}

void CommandeEntete::afficher(const Commande &c)
{
    const QColor couleur = c.statutColor();
    // With a table, the "Table" caption and the table number show and the icon hides. Without one,
    // the icon shows in the status colour.
    _tableLegende->setVisible(c.tableId.has_value());
    _iconeTable->setVisible(!c.tableId);
    _iconeTable->setColor(couleur);
    _tableLegende->setText(u"Table"_s);
    // Example: with no table and a tableAffichage() of "—", the text is empty and the next line
    // hides the label. Any other display text is shown as it is.
    _table->setText(c.tableId ? c.tableNumero : c.tableAffichage() == u"—" ? QString() : c.tableAffichage());
    _table->setVisible(!_table->text().isEmpty());
    _serveur->setText(c.serveurNom);

    const bool interne = c.estInterne();
    // An internal order shows its room badge and no pencil, so its client name cannot be edited
    // from here. Any other order shows the person icon and the pencil.
    _chambre->setVisible(interne);
    _personne->setVisible(!interne);
    _crayon->setVisible(!interne);
    if (interne) {
        // The badge uses the light theme's navy whatever theme is in force.
        _chambre->setTexte(u"Ch. "_s + *c.chambreNumero, AppTheme::light().navy);
        _client->setText(c.clientNom.value_or(QString()));
        AppTheme::setTextStyle(_client, AppTheme::TextStyle::Label);
    } else {
        // An external order without a name shows "Client externe" in caption style. A real name
        // uses label style.
        _client->setText(c.clientNom.value_or(u"Client externe"_s));
        AppTheme::setTextStyle(_client,
                               c.clientNom ? AppTheme::TextStyle::Label : AppTheme::TextStyle::Caption);
    }
    _articles->setText(u"%1 article(s)"_s.arg(c.nbArticles()));
    // The status badge shows the label in capitals, in the same colour as the table icon.
    _statut->setTexte(c.statutLabel().toUpper(), couleur);
}
