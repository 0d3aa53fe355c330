// The frame of a list page: its content in one column, as wide as the window allows up to a maximum,
// centred. Use it for every page of a module whose content reads as one column (a list under its header,
// a form); a page that uses the whole width (the planning chart, a grid of cards) does without.
//
//     QVBoxLayout *colonne = PageFrame::column(this);
//     colonne->addWidget(_creerEntete());
//     colonne->addWidget(_page, 1);
#pragma once

class QVBoxLayout;
class QWidget;

namespace PageFrame {

// The widest the column grows.
inline constexpr int maxWidth = 640;

enum class Edges
{
    Padded, // the column keeps the page's margins around its content
    Flush,  // the content touches the column's edges (a tab bar on top, a page that pads its own parts)
};

// Lays page out as the centred column (page must have no layout yet) and returns the column's layout,
// for the page's content. The column is named "pageColumn".
QVBoxLayout *column(QWidget *page, Edges edges = Edges::Padded, int widest = maxWidth);

} // namespace PageFrame
