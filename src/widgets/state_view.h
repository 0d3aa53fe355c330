// What a page or a dialog shows while it has no content to show: loading (an indicator), empty (an icon
// and a text, with an optional widget under them) or failed ("Impossible de charger les données", what
// went wrong and "Réessayer"). A tab that loads uses it through TabPage; a dialog that loads before it
// can show its form (the check-out, the booking wizard, the check-out's gate) holds one beside its form. A
// single line of a form that waits for its list takes a BusyIndicator instead.
//
//     _etats = new StateView(this);
//     connect(_etats, &StateView::retryRequested, this, &MonDialogue::_charger);
//     _etats->showLoading();
//     ...
//     _etats->showFailure(erreur);
#pragma once

#include <QPointer>
#include <QWidget>

class IconLabel;
class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;

class StateView : public QWidget
{
    Q_OBJECT

public:
    explicit StateView(QWidget *parent = nullptr);

    // The empty state: an icon, a text and, optionally, a widget under them (the view owns it).
    void setEmptyState(char16_t glyph, const QString &text, QWidget *extra = nullptr);
    // The empty state's text and whether its extra widget shows, its icon kept (a search that found
    // nothing says so, without the invitation to create the first record).
    void setEmptyText(const QString &text, bool withExtra);
    QString emptyText() const;
    // The empty state's text, for a screen that names it for its readers and tests.
    QLabel *emptyLabel() const { return _emptyText; }
    static QString defaultFailureTitle(); // "Impossible de charger les données"
    void setFailureTitle(const QString &title);
    QString failureTitle() const;
    QString failureDetail() const;

    void showLoading();
    void showEmpty();
    // The failed state with what went wrong under its title.
    void showFailure(const QString &detail);
    // The failed state with what went wrong last (a page that fails with another one: the planning's).
    void showFailure();

Q_SIGNALS:
    // "Réessayer" was pressed.
    void retryRequested();

private:
    void buildFailed();

    QStackedLayout *_stack;
    QWidget *_loading;
    QWidget *_empty;
    IconLabel *_emptyIcon;
    QLabel *_emptyText;
    QBoxLayout *_emptyColumn;
    QPointer<QWidget> _emptyExtra;
    QWidget *_failed = nullptr;
    QString _failureTitle = defaultFailureTitle();
    QLabel *_failureTitleLabel = nullptr;
    QLabel *_failureDetail = nullptr;
};
