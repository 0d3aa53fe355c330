// The yardstick of the start-up benchmark: a bare Qt Widgets window, built like the application,
// shown at the application's size; ends at its first frame. With --label it also shows one line of
// text, so that the font set-up every real screen pays is counted too.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BIVORA"));
    window.resize(1280, 800);
    if (QApplication::arguments().contains(QStringLiteral("--label")))
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("BIVORA")));
    FirstFrame::watch(window);
    window.show();
    return QApplication::exec();
}
