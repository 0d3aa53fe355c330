// A push button that turns into a small turning ring with a "…" label while its request runs.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QVariantAnimation>

class BusyButton : public QPushButton
{
    Q_OBJECT

public:
    // glyph: the Material icon before the text (0 for none); busyText: the label while busy (may be empty).
    BusyButton(char16_t glyph, const QString &text, const QString &busyText, QWidget *parent = nullptr);

    // Busy: disabled, the ring in place of the icon and busyText in place of the text. Leaving the busy
    // state enables the button again.
    void setBusy(bool busy);
    // The label shown while idle (a wizard's "Suivant" that becomes "Confirmer").
    void setIdleText(const QString &text);
    bool isBusy() const { return _busy; }

    // A new icon and label for the idle state (a confirm action whose meaning follows a choice).
    void setLabel(char16_t glyph, const QString &text);
    // Colour of the icon and of the ring.
    void setForeground(const QColor &color);
    void setGlyphSize(int size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int iconGap = 8;

    void showRing(qreal angle);
    void restore();

    char16_t _glyph;
    QString _text;
    QString _busyText;
    QColor _foreground = Qt::white;
    int _glyphSize = 18;
    int _ringSize = 16;
    bool _busy = false;
    QVariantAnimation _spin;
};
