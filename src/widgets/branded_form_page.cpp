// The frame of the entry screens: the brand panel and a scrolling form, side by side from 800 pixels
// wide, one above the other below. Switching keeps the very same widgets, so nothing typed is lost.
#include "widgets/branded_form_page.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

BrandedFormPage::BrandedFormPage(const Layout &wide, const Layout &narrow, AppTheme::Ground ground,
                                 QWidget *parent)
    : QWidget(parent)
    , _scroll(new QScrollArea(this))
    , _page(new QWidget)
    , _wideLayout(wide)
    , _narrowLayout(narrow)
{
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields take the focus themselves, and the form scrolls to the one that has it.
    _scroll->setFocusPolicy(Qt::NoFocus);
    _page->setObjectName(u"formPage"_s);
    AppTheme::setGround(_page, ground);
    AppTheme::setGround(_scroll->viewport(), ground);
    _scroll->setWidget(_page);

    _root = new QBoxLayout(QBoxLayout::LeftToRight, this);
    _root->setContentsMargins(0, 0, 0, 0);
    _root->setSpacing(0);
}

QWidget *BrandedFormPage::formParent() const
{
    return _page;
}

void BrandedFormPage::setContent(BrandPanel *panel, QWidget *form)
{
    Q_ASSERT(!_panel && !_form);
    _panel = panel;
    _form = form;
    _panel->setParent(this);
    _form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The form takes the width up to its maximum and the two spacers share what is left.
    _row = new QHBoxLayout;
    _row->setContentsMargins(0, 0, 0, 0);
    _row->addStretch(1);
    _row->addWidget(_form, 1000);
    _row->addStretch(1);
    _pageLayout = new QVBoxLayout(_page);
    _pageLayout->addStretch(1);
    _pageLayout->addLayout(_row);
    _pageLayout->addStretch(1);

    _root->addWidget(_panel);
    _root->addWidget(_scroll);
    apply(_wide);
}

void BrandedFormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= wideFrom;
    if (wide != _wide)
        apply(wide);
}

void BrandedFormPage::apply(bool wide)
{
    _wide = wide;
    if (!_panel)
        return; // laid out once the content is there
    const Layout &layout = wide ? _wideLayout : _narrowLayout;
    if (wide) {
        _root->setDirection(QBoxLayout::LeftToRight);
        _root->setStretch(0, 2);
        _root->setStretch(1, 3);
        // Exactly 2 : 3 of the width, whatever the contents ask for.
        _panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        _scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        _panel->setGradient(BrandPanel::Gradient::Diagonal);
    } else {
        _root->setDirection(QBoxLayout::TopToBottom);
        _root->setStretch(0, 0);
        _root->setStretch(1, 1);
        _panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        _scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        _panel->setGradient(BrandPanel::Gradient::Vertical);
    }
    _panel->setMargins(layout.brandMargins);
    _panel->setSizes(layout.brand);
    _pageLayout->setContentsMargins(layout.formMargins);
    _pageLayout->setStretch(0, layout.formCentred ? 1 : 0);
    _form->setMaximumWidth(layout.formMaxWidth);
    const int spacers = layout.formMaxWidth < QWIDGETSIZE_MAX ? 1 : 0;
    _row->setStretch(0, spacers);
    _row->setStretch(2, spacers);
    Q_EMIT layoutChanged(wide);
}
