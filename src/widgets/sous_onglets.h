// The sub-tabs of a settings tab: a bar of titles, each with its icon and the count of its list in a badge,
// over the page of the chosen one. Pages change only through the bar; the chosen one stays while the lists
// are handed over again.
#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

class SousOnglets : public QWidget
{
    Q_OBJECT

public:
    // nomBarre names the bar for tests, nomAccessible for screen readers.
    SousOnglets(const QString &nomBarre, const QString &nomAccessible, QWidget *parent = nullptr);

    // Adds a page under titre; returns its index.
    int ajouter(char16_t glyph, const QString &titre, QWidget *page);
    // The count after a title; with nulAussi false, a count of 0 shows nothing. A catalogue page whose
    // read failed (PageCatalogue::setEchec) shows no count.
    void setCompte(int index, qsizetype compte, bool nulAussi = true);

    QTabBar *barre() const { return _barre; }
    QStackedWidget *pages() const { return _pages; }

private:
    QTabBar *_barre;
    QStackedWidget *_pages;
};
