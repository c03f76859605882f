// The baseline of the start-up benchmarks: an empty Qt Widgets program, a QMainWindow shown. Started with a file,
// its window has a save-as command (without a menu, for the probe to trigger) that shows Qt's file dialog on that
// file as the diary's save as asks for a name: the baseline of that dialog.

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        auto *saveAs = new QAction(&window);
        saveAs->setObjectName(QStringLiteral("actionFileSaveAs"));
        QObject::connect(saveAs, &QAction::triggered, &window, [&window, path = arguments.at(1)] {
            QFileDialog dialog(&window, QStringLiteral("Datei speichern"), path, QStringLiteral("Werklog (*.wl2)"));
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOptions(QFileDialog::DontConfirmOverwrite);
            dialog.setDefaultSuffix(QStringLiteral("wl2"));
            dialog.exec();
        });
    }
    window.show();
    return QApplication::exec();
}
