// One choice among a few, drawn in its own colour once chosen: the status to give a room, the origin of
// a client. Checkable: put the choices of one question in an exclusive QButtonGroup.
#pragma once

#include <QAbstractButton>
#include <QColor>

class ChoiceButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Shape
    {
        Row,  // the icon, the label (with its line under it) and, once chosen, a check mark at the right
        Tile, // the icon above the label, centred
    };

    ChoiceButton(char16_t glyph, const QString &text, const QColor &color, Shape shape = Shape::Row,
                 QWidget *parent = nullptr);

    // A smaller line under the label.
    void setSubtitle(const QString &subtitle);
    // Not chosen: grey icon and label, instead of the icon in its colour and the label in the text's.
    void setMutedWhenOff(bool muted);
    QColor color() const { return _color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t _glyph;
    QColor _color;
    Shape _shape;
    QString _subtitle;
    bool _mutedWhenOff = false;
};
