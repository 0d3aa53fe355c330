// A box tinted in a colour, with an icon, a bold title and a text: a warning ("Aucun jeu configuré"), a
// piece of advice, the recap of a choice. Widgets can be added under the text. readFailure() makes the
// box that says, in a form, that the list a line needs could not be read (the walk-in's clients, its free
// rooms), with "Réessayer": where a whole page or dialog fails, a StateView says it instead.
#pragma once

#include <QColor>
#include <QFrame>

#include <functional>

class QLabel;
class QVBoxLayout;

class NoticeBox : public QFrame
{
    Q_OBJECT

public:
    // glyph 0: no icon.
    NoticeBox(char16_t glyph, const QColor &color, QWidget *parent = nullptr);

    // title in the negative colour, what went wrong as its text (setText), and at its end "Réessayer",
    // named retryName, which runs retry. Hidden until shown.
    static NoticeBox *readFailure(const QString &title, const QString &retryName, std::function<void()> retry,
                                  QWidget *parent);

    // Empty: none. The title is in the box's colour, the text in the theme's.
    void setTitle(const QString &title);
    void setText(const QString &text);
    QString title() const;
    QString text() const;
    // Under the title and the text.
    QVBoxLayout *body() const { return _body; }
    // The border in the box's colour itself rather than a lighter shade of it: a warning that stands
    // between the user and an action (no room type yet to give a room).
    void setFullBorder(bool full);
    // A widget at the end of the box, beside the text (the button that clears a choice); the box owns it.
    void addTrailing(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    QLabel *_title;
    QLabel *_text;
    QVBoxLayout *_body;
    bool _fullBorder = false;
};
