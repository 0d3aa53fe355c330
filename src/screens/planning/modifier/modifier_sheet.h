// What the two change sheets share: the header with its close button, the persons stepper, the notes,
// the save button, and the handling of the server's answer (a failure keeps the sheet open).
#pragma once

#include "services/api_client.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class BusyButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class ModifierSheet : public QWidget
{
    Q_OBJECT

public:
    int nbPersonnes() const { return _nbPersonnes; }
    void setNbPersonnes(int nombre);
    QString notes() const;
    bool saving() const { return _saving; }

    // Checks the values, then sends them.
    virtual void sauvegarder() = 0;

protected:
    ModifierSheet(const QString &titre, const QString &sousTitre, int nbPersonnes,
                  std::function<void()> onSaved, QWidget *parent);

    // A section title, then the section's widget.
    void ajouterSection(const QString &titre, QWidget *contenu);
    QWidget *stepperPersonnes();
    QPlainTextEdit *champNotes(const QString &label, const QString &texte);
    // The foot button; call once all the sections are in.
    void terminer();
    // A field that shows a value and opens a picker when pressed.
    QPushButton *champChoix(const QString &label, const QString &objet);

    // Sends the change; on success the sheet closes, onSaved runs and the server's message (or
    // "Réservation modifiée") shows in green; on failure it stays open with its values and says why.
    void envoyer(QCoro::Task<Api::Resultat> envoi);
    void refuser(const QString &message);

    QVBoxLayout *colonne() const { return _colonne; }

private:
    void _fermer();

    std::function<void()> _onSaved;
    int _nbPersonnes;
    bool _saving = false;
    QVBoxLayout *_colonne;
    QToolButton *_moins = nullptr;
    QLabel *_nombre = nullptr;
    QPlainTextEdit *_notes = nullptr;
    BusyButton *_enregistrer = nullptr;
};
