// The baseline of the start-up benchmarks: an empty Qt Widgets program, a QMainWindow shown.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    return QApplication::exec();
}
