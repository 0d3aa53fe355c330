// The trip of a stay as the police record asks for it: the purpose and the means of transport, where the
// guest comes from and goes to, the number plate and the notes. The one section of every form that
// records a stay (the stay itself, the walk-in, the check-out and the stay completed before it); the form
// puts its own caption above it.
#pragma once

#include "models/sejour.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class TextField;

class SectionVoyage : public QWidget
{
    Q_OBJECT

public:
    explicit SectionVoyage(QWidget *parent = nullptr);

    // Shows the stay's trip; a stay without a purpose or a means of transport shows "Autre".
    void setSejour(const Sejour &sejour);
    // Writes the trip into sejour (texts trimmed).
    void appliquer(Sejour &sejour) const;
    // A heading of its own above the notes (the walk-in's "Autres informations").
    void setLegendeNotes(const QString &legende);

private:
    QComboBox *_motif;
    QComboBox *_transport;
    TextField *_origine;
    TextField *_destination;
    TextField *_plaque;
    QPlainTextEdit *_notes;
};
