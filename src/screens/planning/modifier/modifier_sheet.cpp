// What the two change sheets share: the header with its close button, the persons stepper, the notes,
// the save button, and the handling of the server's answer (a failure keeps the sheet open).
#include "screens/planning/modifier/modifier_sheet.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/busy_button.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds only the header; a derived constructor adds its sections after it and must call terminer
// last. _nbPersonnes is stored before the stepper exists, which is why setNbPersonnes tolerates
// missing widgets.
ModifierSheet::ModifierSheet(const QString &titre, const QString &sousTitre, int nbPersonnes,
                             std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent)
    , _onSaved(std::move(onSaved))
    , _nbPersonnes(nbPersonnes)
{
    setAccessibleName(titre);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(20, 16, 20, 20);
    _colonne->setSpacing(8);

    auto *entete = new QHBoxLayout;
    auto *textes = new QVBoxLayout;
    auto *labelTitre = new QLabel(titre, this);
    AppTheme::setTextStyle(labelTitre, AppTheme::TextStyle::HeaderTitle);
    auto *labelSous = new QLabel(sousTitre, this);
    labelSous->setObjectName(u"sousTitre"_s);
    AppTheme::setTextStyle(labelSous, AppTheme::TextStyle::Caption);
    textes->addWidget(labelTitre);
    textes->addWidget(labelSous);
    entete->addLayout(textes, 1);
    auto *fermer = new QToolButton(this);
    fermer->setObjectName(u"fermer"_s);
    fermer->setAccessibleName(u"Fermer"_s);
    // The close button goes through _fermer, the same path a successful save takes.
    AppTheme::makeRoundButton(fermer, AppTheme::ButtonKind::Round, 36);
    fermer->setIcon(MaterialIcons::icon(MaterialIcons::close, &AppTheme::text));
    connect(fermer, &QToolButton::clicked, this, &ModifierSheet::_fermer);
    entete->addWidget(fermer, 0, Qt::AlignTop);
    _colonne->addLayout(entete);
}

void ModifierSheet::ajouterSection(const QString &titre, QWidget *contenu)
{
    auto *label = new QLabel(titre, this);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    _colonne->addSpacing(8);
    _colonne->addWidget(label);
    _colonne->addWidget(contenu);
}

// Records _moins and _nombre so setNbPersonnes can update them; the final call applies the floor
// to the starting count, so a booking stored with 0 persons shows 1.
QWidget *ModifierSheet::stepperPersonnes()
{
    auto *ligne = new QWidget(this);
    auto *boite = new QHBoxLayout(ligne);
    boite->setContentsMargins(0, 0, 0, 0);
    _moins = new QToolButton(ligne);
    _moins->setObjectName(u"moins"_s);
    _moins->setAccessibleName(u"Une personne de moins"_s);
    _moins->setText(u"−"_s);
    auto *plus = new QToolButton(ligne);
    plus->setObjectName(u"plus"_s);
    plus->setAccessibleName(u"Une personne de plus"_s);
    plus->setText(u"+"_s);
    _nombre = new QLabel(ligne);
    _nombre->setObjectName(u"nbPersonnes"_s);
    _nombre->setAlignment(Qt::AlignCenter);
    _nombre->setMinimumWidth(40);
    AppTheme::setTextStyle(_nombre, AppTheme::TextStyle::TitleMedium);
    connect(_moins, &QToolButton::clicked, this, [this] { setNbPersonnes(_nbPersonnes - 1); });
    connect(plus, &QToolButton::clicked, this, [this] { setNbPersonnes(_nbPersonnes + 1); });
    boite->addWidget(_moins);
    boite->addWidget(_nombre);
    boite->addWidget(plus);
    boite->addStretch();
    setNbPersonnes(_nbPersonnes);
    return ligne;
}

// Floor of 1 and no ceiling: 0 or -3 become 1, and minus is disabled at 1. The null checks let
// this run before stepperPersonnes has built its widgets.
void ModifierSheet::setNbPersonnes(int nombre)
{
    _nbPersonnes = std::max(1, nombre);
    if (_nombre)
        _nombre->setText(QString::number(_nbPersonnes));
    if (_moins)
        _moins->setEnabled(_nbPersonnes > 1);
}

QPlainTextEdit *ModifierSheet::champNotes(const QString &label, const QString &texte)
{
    _notes = new QPlainTextEdit(texte, this);
    _notes->setObjectName(u"notes"_s);
    _notes->setAccessibleName(label);
    _notes->setTabChangesFocus(true);
    // Three text lines plus 16 pixels of margin: a line spacing of 18 gives a height of 70.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 3 + 16);
    ajouterSection(label, _notes);
    return _notes;
}

// Trimmed, so notes made only of spaces count as empty; with no notes field built it returns an
// empty string.
QString ModifierSheet::notes() const
{
    return _notes ? _notes->toPlainText().trimmed() : QString();
}

QPushButton *ModifierSheet::champChoix(const QString &label, const QString &objet)
{
    auto *champ = new QPushButton(this);
    champ->setObjectName(objet);
    champ->setAccessibleName(label);
    champ->setToolTip(label);
    AppTheme::setButtonKind(champ, AppTheme::ButtonKind::Outlined);
    return champ;
}

// Presses are ignored while a save is in flight, so a double press sends only one request.
void ModifierSheet::terminer()
{
    _enregistrer = new BusyButton(MaterialIcons::check, u"Enregistrer les modifications"_s, QString(), this);
    _enregistrer->setObjectName(u"enregistrer"_s);
    _enregistrer->setAccessibleName(u"Enregistrer les modifications"_s);
    AppTheme::setButtonKind(_enregistrer, AppTheme::ButtonKind::Filled);
    connect(_enregistrer, &QPushButton::clicked, this, [this] {
        if (!_saving)
            sauvegarder();
    });
    _colonne->addSpacing(12);
    _colonne->addWidget(_enregistrer);
}

void ModifierSheet::refuser(const QString &message)
{
    MessageBar::show(this, message, MessageBar::Failure);
}

// _saving and the busy state are set before the request runs and cleared first in the answer,
// whatever its outcome; on failure the server's message, or "Erreur", shows and the sheet keeps
// its values.
void ModifierSheet::envoyer(QCoro::Task<Api::Resultat> envoi)
{
    _saving = true;
    _enregistrer->setBusy(true);
    Async::when(this, std::move(envoi), [this](Api::Resultat resultat) {
        _saving = false;
        _enregistrer->setBusy(false);
        if (!resultat.success) {
            refuser(resultat.message.value_or(u"Erreur"_s));
            return;
        }
        // The window and _onSaved are copied before _fermer, and everything after it uses only
        // these locals, not the sheet's members; the success message is skipped if that window no
        // longer exists.
        QPointer<QWidget> hote = window();
        const auto onSaved = _onSaved;
        _fermer();
        if (onSaved)
            onSaved();
        if (hote)
            MessageBar::show(hote, resultat.message.value_or(u"Réservation modifiée"_s), MessageBar::Success);
    });
}

// Walks up the parents to the nearest BottomSheet and dismisses it; with no such ancestor, this
// widget closes itself.
void ModifierSheet::_fermer()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *sheet = qobject_cast<BottomSheet *>(w)) {
            sheet->dismiss();
            return;
        }
    close();
}
