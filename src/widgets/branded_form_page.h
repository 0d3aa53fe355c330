// The frame of the entry screens (sign-in, first administrator): the brand panel and a scrolling form, side
// by side from 800 pixels wide, one above the other below. Switching keeps the very same widgets, so
// nothing typed is lost.
#pragma once

#include "widgets/app_theme.h"
#include "widgets/brand_panel.h"

#include <QMargins>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

class BrandedFormPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideFrom = 800;

    struct Layout
    {
        BrandPanel::Sizes brand;
        QMargins brandMargins;
        QMargins formMargins;
        int formMaxWidth; // QWIDGETSIZE_MAX: the whole width
        bool formCentred; // vertically in the scrolling area, else from the top
    };

    // An empty frame whose form stands on ground. The brand panel (with the frame as its parent) and the
    // form (with formParent() as its parent) are then built in place and handed over with setContent:
    // widgets moved in from elsewhere would be styled all over again.
    BrandedFormPage(const Layout &wide, const Layout &narrow, AppTheme::Ground ground,
                    QWidget *parent = nullptr);

    QWidget *formParent() const;
    // Takes ownership of panel and form; called once.
    void setContent(BrandPanel *panel, QWidget *form);

    bool isWide() const { return _wide; }
    BrandPanel *panel() const { return _panel; }
    QScrollArea *scrollArea() const { return _scroll; }

Q_SIGNALS:
    void layoutChanged(bool wide);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(bool wide);

    BrandPanel *_panel = nullptr;
    QWidget *_form = nullptr;
    QScrollArea *_scroll;
    QWidget *_page;
    QVBoxLayout *_pageLayout;
    QHBoxLayout *_row;
    QBoxLayout *_root;
    Layout _wideLayout;
    Layout _narrowLayout;
    bool _wide = true;
};
