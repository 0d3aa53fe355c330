// One yes/no choice that a whole row answers.
#include "widgets/check_row.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

CheckRow::CheckRow(const QString &title, const QString &objectName, const QColor &accent, QWidget *parent)
    : QFrame(parent)
    , _box(new QCheckBox(this))
    , _explanation(new QLabel(this))
    , _accent(accent)
{
    setCursor(Qt::PointingHandCursor);
    _box->setObjectName(objectName);
    _box->setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(_box, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The title is a label of its own so that a long one wraps; a click on it reaches the row.
    auto *titre = new QLabel(title, this);
    titre->setWordWrap(true);
    _explanation->setWordWrap(true);
    AppTheme::setTextStyle(_explanation, AppTheme::TextStyle::Caption);
    texts->addWidget(titre);
    texts->addWidget(_explanation);
    row->addLayout(texts, 1);
    connect(_box, &QCheckBox::toggled, this, &CheckRow::_majEtat);
    connect(_box, &QCheckBox::clicked, this, &CheckRow::clicked);
    AppTheme::follow(this, [this] { update(); });
    _majEtat();
}

bool CheckRow::isChecked() const
{
    return _box->isChecked();
}

void CheckRow::setChecked(bool checked)
{
    _box->setChecked(checked);
}

void CheckRow::setExplanations(const QString &ticked, const QString &unticked)
{
    _ticked = ticked;
    _unticked = unticked;
    _majEtat();
}

QString CheckRow::explanation() const
{
    return _explanation->text();
}

void CheckRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The box answers its own clicks; this one fell elsewhere on the row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _box->click();
}

void CheckRow::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!_box->isChecked())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A ground and an edge of the accent: a dark accent's light tint alone would read as grey.
    const QColor accent = AppTheme::readable(_accent);
    painter.setPen(QPen(AppTheme::tint(accent, 0.45), 1));
    painter.setBrush(AppTheme::tint(accent, 0.12));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void CheckRow::_majEtat()
{
    _explanation->setText(_box->isChecked() ? _ticked : _unticked);
    _explanation->setVisible(!_explanation->text().isEmpty());
    update();
}
