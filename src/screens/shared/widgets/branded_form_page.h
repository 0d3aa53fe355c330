// The frame of the entry screens: the brand panel and a scrolling form, side by side from 800 pixels
// wide, one above the other below. Switching keeps the very same widgets, so nothing typed is lost.
#pragma once

#include "screens/shared/widgets/brand_panel.h"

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

    // Takes ownership of panel and form.
    BrandedFormPage(BrandPanel *panel, QWidget *form, const Layout &wide, const Layout &narrow,
                    QWidget *parent = nullptr);

    bool isWide() const { return _wide; }
    BrandPanel *panel() const { return _panel; }
    QScrollArea *scrollArea() const { return _scroll; }
    void setFormBackground(const QColor &color);

Q_SIGNALS:
    void layoutChanged(bool wide);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(bool wide);

    BrandPanel *_panel;
    QWidget *_form;
    QScrollArea *_scroll;
    QWidget *_page;
    QVBoxLayout *_pageLayout;
    QHBoxLayout *_row;
    QBoxLayout *_root;
    Layout _wideLayout;
    Layout _narrowLayout;
    bool _wide = true;
};
