// The yardstick of the start-up benchmark: a bare Qt Widgets window, built like the application,
// shown at the application's size; ends at its first frame.
#include "first_frame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BIVORA"));
    window.resize(1280, 800);
    FirstFrame::watch(window);
    window.show();
    return QApplication::exec();
}
