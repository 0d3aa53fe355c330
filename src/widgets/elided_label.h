// A one-line label that cuts its text with an ellipsis when the text does not fit.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

    // A figure that must be read whole: the text is set in a smaller font, down to scale times its own,
    // before any of it is cut.
    void setShrinkToFit(qreal scale);
    // The font and the text as painted in the label's present width.
    QFont fontShown() const;
    QString textShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _echelleMin = 1.0;
};
