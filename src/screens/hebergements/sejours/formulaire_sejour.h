// Pieces shared by the two stay forms (walk-in and stay): the lists of codes of the police record and the
// scrolling body; the headings, captions and search field are the kit's (FormRows, SearchField), named
// here until the walk-in takes them from the kit.
#pragma once

#include <QString>
#include <QStringList>

class FormDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace FormulaireSejour {

// A section heading.
QLabel *titre(const QString &texte, QWidget *parent);
// A new section of a form under its heading: its column, whose parentWidget() is the section.
QVBoxLayout *section(const QString &titre, QWidget *parent);
// Puts a form's content in a scrolling area in the dialog's body, at most 560 pixels wide and 80 % of
// the window's height; nom names the area for screen readers.
void defiler(FormDialog *dialogue, QWidget *contenu, const QString &nom, QWidget *parent);
// A drop-down of codes shown by their labels, on the current code; a stored code the list does not
// offer is added so that it goes back unchanged.
QComboBox *listeCodes(const QString &label, const QStringList &codes, QString (*libelle)(const QString &),
                      const QString &courant, QWidget *parent);
// A drop-down under its label.
QWidget *libelle(const QString &texte, QWidget *champ, QWidget *parent);
// A search field: the hint, a search icon and a clear button, each named for screen readers.
QLineEdit *champRecherche(const QString &indication, const QString &nom, const QString &accessible,
                          QWidget *parent);

} // namespace FormulaireSejour
