// A name typed with each word's first letter in capitals.
#include "widgets/capitales_mots.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// A single lower-case letter, which a capital replaces; any other text goes in as typed.
bool minuscule(const QString &texte)
{
    return texte.size() == 1 && texte.at(0).isLower();
}
} // namespace

CapitalesMots::CapitalesMots(QLineEdit *edit)
    : QObject(edit)
    , _edit(edit)
{
    edit->installEventFilter(this);
}

void CapitalesMots::poser(QLineEdit *edit)
{
    new CapitalesMots(edit);
}

bool CapitalesMots::debutDeMot() const
{
    const int position = _edit->hasSelectedText() ? _edit->selectionStart() : _edit->cursorPosition();
    return position == 0 || _edit->text().at(position - 1).isSpace();
}

bool CapitalesMots::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _edit || _edit->isReadOnly())
        return false;
    // The key's own text, sent again in capitals: the field handles it as any keystroke (undo, the
    // edited signal, its validator).
    if (event->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(event);
        const bool commande = touche->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (commande || !minuscule(touche->text()) || !debutDeMot())
            return false;
        QKeyEvent majuscule(QEvent::KeyPress, touche->key(), touche->modifiers(), touche->text().toUpper(),
                            touche->isAutoRepeat(), ushort(touche->count()));
        QCoreApplication::sendEvent(_edit, &majuscule);
        return true;
    }
    // A letter composed through the input method (an accent and its letter) is typed as well.
    if (event->type() == QEvent::InputMethod) {
        auto *saisie = static_cast<QInputMethodEvent *>(event);
        if (!saisie->preeditString().isEmpty() || saisie->replacementLength() != 0 ||
            !minuscule(saisie->commitString()) || !debutDeMot())
            return false;
        QInputMethodEvent majuscule;
        majuscule.setCommitString(saisie->commitString().toUpper());
        QCoreApplication::sendEvent(_edit, &majuscule);
        return true;
    }
    return false;
}
