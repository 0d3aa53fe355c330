// The form of a supplier.
#include "screens/stock/fournisseurs/fournisseur_form_dialog.h"

#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// The dialog's minimum width in pixels, applied once the body is built.
constexpr int formFournisseurLargeur = 440;
}

// The optional record sets the mode. A record fills the fields and titles the dialog for a change
// with "Enregistrer". nullopt gives empty fields and "Créer". Both actions are stored and are only
// called from _confirmer.
FournisseurFormDialog::FournisseurFormDialog(const std::optional<Fournisseur> &f, Action enregistrer,
                                             Action verifier, QWidget *parent)
    : FormDialog(f ? u"Modifier le fournisseur"_s : u"Nouveau fournisseur"_s,
                 f ? MaterialIcons::check : MaterialIcons::add, f ? u"Enregistrer"_s : u"Créer"_s, parent)
    , _enregistrer(std::move(enregistrer))
    , _verifier(std::move(verifier))
{
    setObjectName(u"fournisseurFormDialog"_s);
    _nom = new TextField(u"Nom *"_s, u"nomFournisseur"_s, f ? f->nom : QString(), this);
    _contact =
        new TextField(u"Contact / responsable"_s, u"contactFournisseur"_s, f ? f->contact : QString(), this);
    _telephone = new TextField(u"Téléphone"_s, u"telephoneFournisseur"_s, f ? f->telephone : QString(), this);
    // Input method hints only suggest a keyboard to the platform; the field still takes any text.
    _telephone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _email = new TextField(u"Email"_s, u"emailFournisseur"_s, f ? f->email : QString(), this);
    _email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    _adresse = new TextField(u"Adresse"_s, u"adresseFournisseur"_s, f ? f->adresse : QString(), this);
    _notes = new QPlainTextEdit(f ? f->notes : QString(), this);
    _notes->setObjectName(u"notesFournisseur"_s);
    _notes->setAccessibleName(u"Notes"_s);
    _notes->setPlaceholderText(u"Notes"_s);
    _notes->setTabChangesFocus(true);
    // Two lines of text plus 20 pixels of padding; longer notes scroll inside the fixed height.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 20);

    body()->addWidget(_nom);
    body()->addWidget(_contact);
    body()->addLayout(FormRows::cote(_telephone, _email));
    body()->addWidget(_adresse);
    body()->addWidget(FormRows::captioned(u"Notes"_s, _notes, this));

    // A name of blanks only is no name: nothing is sent until there is one.
    const auto autoriser = [this] { setSubmitAllowed(!_nom->text().trimmed().isEmpty()); };
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, autoriser);
    // Run once at start, so a new supplier's empty name keeps the submit button off from the
    // beginning.
    autoriser();
    connect(this, &FormDialog::submitted, this, &FournisseurFormDialog::_confirmer);
    setMinimumWidth(formFournisseurLargeur);
    _nom->setFocus();
}

// Every field is trimmed, so a name made only of blanks comes out empty, and _confirmer refuses
// it.
FournisseurSaisie FournisseurFormDialog::saisie() const
{
    return {_nom->text().trimmed(),   _contact->text().trimmed(), _telephone->text().trimmed(),
            _email->text().trimmed(), _adresse->text().trimmed(), _notes->toPlainText().trimmed()};
}

void FournisseurFormDialog::_confirmer()
{
    const FournisseurSaisie s = saisie();
    // With an empty trimmed name, nothing is sent.
    if (s.nom.isEmpty())
        return;
    // submitOnce is given the save, the check for a new supplier whose reply never came, and the
    // handler for whichever result arrives. s is captured by value, so the texts sent are those at
    // the press.
    submitOnce<Api::Creation>([this, s] { return _enregistrer(s); }, [this, s] { return _verifier(s); },
                              [this](Api::Creation creation) {
                                  if (!creation.issue.done()) {
                                      // What was typed stays: the user can try again.
                                      showFailure(creation.issue.message.isEmpty() ? u"Erreur"_s
                                                                                   : creation.issue.message);
                                      return;
                                  }
                                  // The dialog is closed before enregistre is emitted, so the
                                  // tab's reload and choice happen with the form already gone.
                                  accept();
                                  Q_EMIT enregistre(creation.id);
                              });
}
