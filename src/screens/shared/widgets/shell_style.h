// Colours and looks shared by the main window's menu bar, header and side drawer.
#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

namespace ShellStyle {

// The menu bar's ground, the same in both themes.
inline const QColor fondBarre = QColor(0x0D, 0x1F, 0x2D);

// A round icon button of the bars (diametre pixels across); survol is the ground under the pointer.
QToolButton *boutonRond(const QString &nom, int diametre, const QString &survol, QWidget *parent);

// Style sheet of the drop-down menus and popups, which follow the theme.
QString menuDeroulant(bool isDark);

} // namespace ShellStyle
