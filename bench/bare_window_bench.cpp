// The yardstick of the start-up benchmark: a bare Qt Widgets window, built like the application,
// shown at the application's size; ends at its first frame. With --label it also shows one line of
// text, so that the font set-up every real screen pays is counted too.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"BIVORA"_s);
    window.resize(1280, 800);
    if (QApplication::arguments().contains(u"--label"_s))
        (new QVBoxLayout(&window))->addWidget(new QLabel(u"BIVORA"_s));
    FirstFrame::watch(window);
    window.show();
    return QApplication::exec();
}
