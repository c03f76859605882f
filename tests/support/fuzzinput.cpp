/*
 * Prepares the process once for a fuzz target and turns the bytes of each input into a file. The
 * first call of instance() runs the constructor, which sets up the environment, the application
 * and the dialog answers in that order; write() relies on the folder made there.
 */
#include "tests/support/fuzzinput.h"

#include "platform/ui/dialogprovider.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace tests {

namespace {

class EscapingDialogs : public platform::ui::DialogProvider
{
public:
    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
        platform::ui::MessageAnswer answer;
        // An unset escape button is skipped, and the others must be among the offered buttons:
        // with no escape button and Ok | Cancel offered, No fails the mask and Cancel is answered.
        for (const QMessageBox::StandardButton button :
             {request.escapeButton, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
            if (button != QMessageBox::NoButton && (button == request.escapeButton || request.buttons & button)) {
                answer.button = button;
                return answer;
            }
        }
        // The answer is an index: of three custom buttons the last, 2.
        if (!request.customButtons.isEmpty())
            answer.customButton = request.customButtons.size() - 1;
        else
            answer.button = request.defaultButton;
        return answer;
    }

    QWidget *notice(const platform::ui::MessageRequest &) override { return new QWidget; }
    platform::ui::FileAnswer file(const platform::ui::FileRequest &) override { return {}; }
    int exec(QDialog *) override { return QDialog::Rejected; }
};

} // namespace

FuzzInput::FuzzInput()
{
    static TestEnvironment environment;
    // Has to precede the QApplication, which reads the variable while it is constructed; a
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication refers to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: the windows a target leaves open would outlive it at the process's end.
    new QApplication(argc, argv);
    static EscapingDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    QDir().mkpath(folder());
}

FuzzInput &FuzzInput::instance()
{
    static FuzzInput input;
    return input;
}

QString FuzzInput::folder() const
{
    return TestEnvironment::tempFolder() + QStringLiteral("/fuzz");
}

QString FuzzInput::write(const QString &name, const std::uint8_t *data, std::size_t size) const
{
    const QString path = folder() + QLatin1Char('/') + name;
    QFile file(path);
    // A short write ends the process too, so no target runs on a partial input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace tests
