// The status to give a room or a conference room: one option per status, the current one marked;
// "Confirmer" only once another status is chosen. The dialog hands the choice on and closes at once: the
// screen saves it and says how it went.
#pragma once

#include "screens/housekeeping/statuts_housekeeping.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

class ChangerStatutDialog : public QDialog
{
    Q_OBJECT

public:
    // titreIcone: a glyph before the title (0 for none); accent: the colour of "Confirmer".
    ChangerStatutDialog(const QString &titre, char16_t titreIcone, const QString &statutActuel,
                        const QList<StatutAffichage> &options, const QColor &accent,
                        QWidget *parent = nullptr);

    QString selectionne() const { return _selectionne; }
    void choisir(const QString &statut);

Q_SIGNALS:
    void confirme(const QString &statut);

private:
    QString _actuel;
    QString _selectionne;
    QButtonGroup *_groupe;
    QPushButton *_confirmer;
};
