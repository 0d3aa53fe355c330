// What the three pages of the hotel tab share: two groups of section cards that stand side by side on a
// wide page and one under the other on a narrow one, a save button under them, and the page's
// unsaved-changes and save-in-progress states.
#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class TextField;
struct ConfigHotel;

class HotelSousPage : public QWidget
{
    Q_OBJECT

public:
    explicit HotelSousPage(const QString &nom, QWidget *parent = nullptr);

    // Writes the page's values into record.
    virtual void appliquer(ConfigHotel &record) const = 0;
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

    QPushButton *boutonEnregistrer() const { return _bouton; }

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
    QPushButton *_bouton;
    bool _large = true;
    bool _modifiee = false;
    bool _enregistrement = false;
    int _edition = 0;
};
