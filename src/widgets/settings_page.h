// A page of settings edited in place and saved with one button: two groups of section cards that stand
// side by side on a wide page and one under the other on a narrow one, a save button under them ("Aucune
// modification", "Enregistrer les modifications", "Enregistrement…" with its turning ring), and the
// page's unsaved-changes and save-in-progress states. Derive each settings page that saves a record from
// it (the hotel's identity, taxes and invoice pages do): build the sections in the constructor with
// section() and champ(), write the values back in the page's own apply step, and let the tab that holds
// the pages save.
#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

class BusyButton;
class QBoxLayout;
class QHBoxLayout;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class TextField;

class SettingsPage : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsPage(const QString &nom, QWidget *parent = nullptr);

    // Checks what must be checked before a save from this page, showing each field's message.
    virtual bool valider() { return true; }

    bool modifiee() const { return _modifiee; }
    bool enregistrement() const { return _enregistrement; }
    // Counts the edits, so that a save clears the mark only when nothing changed while it ran.
    int edition() const { return _edition; }

    // Sets the unsaved-changes mark.
    void marquer();
    void setModifiee(bool modifiee);
    void setEnregistrement(bool enCours);

    QPushButton *boutonEnregistrer() const;
    // A page whose save is named by what it saves ("Enregistrer les tarifs") shows that text, with a
    // save icon, whether or not something changed; it still reads "Enregistrement…" while saving.
    void setTexteEnregistrer(const QString &texte);
    // Another action of the page, left of the save button (a test print).
    void ajouterAction(QWidget *action);

Q_SIGNALS:
    void etatChange();
    // The save button was pressed.
    void enregistrer();

protected:
    // A card with a title bar (icon and title on a tint of accent) over a column for its children.
    QVBoxLayout *section(bool droite, const QString &titre, char16_t icone, const QString &nom);
    // A one-line field whose every edit marks the page and clears its message.
    TextField *champ(const QString &label, const QString &nom, const QString &valeur, QWidget *parent);
    // A small caption above a control.
    QWidget *legende(const QString &texte, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;

private:
    void _disposer();
    void _majBouton();

    QWidget *_corps;
    QGridLayout *_grille;
    QWidget *_gauche;
    QWidget *_droite;
    BusyButton *_bouton;
    QHBoxLayout *_actions;
    QString _texteEnregistrer;
    bool _large = true;
    bool _modifiee = false;
    bool _enregistrement = false;
    int _edition = 0;
};
