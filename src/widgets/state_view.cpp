// What a page or a dialog shows while it has no content to show.
#include "widgets/state_view.h"

#include "widgets/app_theme.h"
#include "widgets/busy_indicator.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace {
// The one size used for both the empty icon and the failure icon.
constexpr int stateIconSize = 56;

// A column in the middle of the view, a little above the centre.
QWidget *centredColumn(QWidget *parent, QBoxLayout **column)
{
    auto *page = new QWidget(parent);
    auto *outer = new QVBoxLayout(page);
    // With stretch 1 above and 2 below, the column sits at a third of the spare height: 300 px
    // spare leaves 100 above and 200 below.
    outer->addStretch(1);
    *column = new QVBoxLayout;
    (*column)->setSpacing(12);
    outer->addLayout(*column);
    outer->addStretch(2);
    return page;
}
} // namespace

StateView::StateView(QWidget *parent)
    : QWidget(parent)
    , _stack(new QStackedLayout(this))
{
    // The same pointer is refilled by each call to centredColumn.
    QBoxLayout *column = nullptr;

    _loading = centredColumn(this, &column);
    QProgressBar *bar = BusyIndicator::bar(u"Chargement en cours"_s, _loading);
    bar->setMaximumWidth(240);
    column->addWidget(bar, 0, Qt::AlignHCenter);

    _empty = centredColumn(this, &column);
    _emptyIcon = new IconLabel(MaterialIcons::inventory2, &AppTheme::mutedText, stateIconSize, _empty);
    _emptyText = new QLabel(_empty);
    _emptyText->setObjectName(u"emptyText"_s);
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setWordWrap(true);
    AppTheme::setTextStyle(_emptyText, AppTheme::TextStyle::BodyLarge);
    column->addWidget(_emptyIcon, 0, Qt::AlignHCenter);
    column->addWidget(_emptyText);
    // Kept so that setEmptyState can add an extra widget under the text.
    _emptyColumn = column;

    // The loading page is added first, so it is index 0 and the one a new view shows.
    for (QWidget *w : {_loading, _empty})
        _stack->addWidget(w);
}

// Made when first needed: most views never fail, and a view inside another's content (an empty list in a
// tab) would otherwise add a second "Réessayer" to the page.
void StateView::buildFailed()
{
    QBoxLayout *column = nullptr;
    _failed = centredColumn(this, &column);
    // The label takes the title already stored, so a title set before the first failure still
    // shows.
    _failureTitleLabel = new QLabel(_failureTitle, _failed);
    _failureTitleLabel->setAlignment(Qt::AlignCenter);
    _failureTitleLabel->setWordWrap(true);
    AppTheme::setTextStyle(_failureTitleLabel, AppTheme::TextStyle::TitleMedium);
    _failureDetail = new QLabel(_failed);
    _failureDetail->setObjectName(u"failureDetail"_s);
    _failureDetail->setAlignment(Qt::AlignCenter);
    _failureDetail->setWordWrap(true);
    auto *retry = new QPushButton(u"Réessayer"_s, _failed);
    retry->setObjectName(u"retryButton"_s);
    retry->setAccessibleName(u"Réessayer"_s);
    retry->setIcon(MaterialIcons::icon(MaterialIcons::refresh, &AppTheme::accentText));
    AppTheme::setButtonKind(retry, AppTheme::ButtonKind::Outlined);
    column->addWidget(new IconLabel(MaterialIcons::cloudOff, &AppTheme::mutedText, stateIconSize, _failed), 0,
                      Qt::AlignHCenter);
    column->addWidget(_failureTitleLabel);
    column->addWidget(_failureDetail);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    // The view only forwards the press; the owner reloads and chooses which state to show next.
    connect(retry, &QPushButton::clicked, this, &StateView::retryRequested);
    // Added as the third page, only on the first failure.
    _stack->addWidget(_failed);
}

void StateView::setEmptyState(char16_t glyph, const QString &text, QWidget *extra)
{
    _emptyIcon->setGlyph(glyph);
    _emptyText->setText(text);
    // A null extra leaves any earlier one in place. A non-null one is reparented to the empty page
    // and appended; a second one is added as well, and _emptyExtra then tracks only the latest.
    if (extra) {
        extra->setParent(_empty);
        _emptyColumn->addWidget(extra, 0, Qt::AlignHCenter);
        _emptyExtra = extra;
    }
}

void StateView::setEmptyText(const QString &text, bool withExtra)
{
    _emptyText->setText(text);
    // Only the latest extra is shown or hidden; without one, withExtra has no effect.
    if (_emptyExtra)
        _emptyExtra->setVisible(withExtra);
}

QString StateView::emptyText() const
{
    return _emptyText->text();
}

QString StateView::defaultFailureTitle()
{
    return u"Impossible de charger les données"_s;
}

void StateView::setFailureTitle(const QString &title)
{
    _failureTitle = title;
    // Before the failure page exists, the title is only stored, for buildFailed to use.
    if (_failureTitleLabel)
        _failureTitleLabel->setText(title);
}

QString StateView::failureTitle() const
{
    return _failureTitle;
}

QString StateView::failureDetail() const
{
    // Empty until the first failure builds the page.
    return _failureDetail ? _failureDetail->text() : QString();
}

void StateView::showLoading()
{
    _stack->setCurrentWidget(_loading);
}

void StateView::showEmpty()
{
    _stack->setCurrentWidget(_empty);
}

void StateView::showFailure(const QString &detail)
{
    // The call builds the page if needed, so _failureDetail exists before its text is set.
    showFailure();
    _failureDetail->setText(detail);
}

void StateView::showFailure()
{
    // Built once; later failures reuse the same page and its one "Réessayer" button.
    if (!_failed)
        buildFailed();
    _stack->setCurrentWidget(_failed);
}
