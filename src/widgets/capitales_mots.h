// A name typed with each word's first letter in capitals, as a phone's keyboard offers for a name: a
// letter typed first in the field or right after a blank goes in upper case. Only what is typed changes:
// a text set by the program or pasted stays as it is, and so does the rest of each word ("McDonald",
// "N'GUESSAN"). Use it on a field of a person's name that asks for words capitalised as they are typed
// (the client of a restaurant order); a name put in its written form when the field is left takes
// TextField::setWrittenForm instead.
#pragma once

#include <QObject>

class QLineEdit;

class CapitalesMots : public QObject
{
    Q_OBJECT

public:
    // Watches what is typed into edit, which owns the watcher.
    static void poser(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CapitalesMots(QLineEdit *edit);

    // Whether a letter typed now starts a word: at the start of the field or after a blank, where the
    // selection (which it replaces) or the cursor stands.
    bool debutDeMot() const;

    QLineEdit *_edit;
};
