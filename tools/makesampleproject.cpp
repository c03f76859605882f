// make-sample-project <path>: writes a small diary project to path, a new document with three reports, so
// that the diary can be tried out on it. An existing file is left as it is.

#include "diary/document/completerlists.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "platform/ui/consoledialogs.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

const int ReportCount = 3;

bool writeSample(const QString &path)
{
    VLXDocument document;
    if (!document.newDocument())
        return false;
    for (int report = 1; report < ReportCount; ++report) {
        if (document.appendEntry() < 0)
            return false;
    }
    return document.modelEntryAll()->submitAll() && document.saveDocument(path) == 0 && document.closeDocument();
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    // The document needs a GUI application for its wait cursor, but nothing is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    setDiaryApplicationNames();
    // Nobody is there to answer: a box the document raises goes to stderr and counts as cancelled.
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);

    // Nothing is written before the arguments are understood: "--help" is no path.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a new diary project with three reports to path."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("The project file to write (*.wl2)."));
    const bool understood = parser.parse(QCoreApplication::arguments());
    if (understood && parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (!understood || parser.positionalArguments().size() != 1) {
        if (!understood)
            QTextStream(stderr) << "make-sample-project: " << parser.errorText() << '\n';
        QTextStream(stderr) << parser.helpText();
        return 2;
    }
    const QString path = parser.positionalArguments().first();
    // A sample never takes the place of a file, not even of a link that leads nowhere.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink()) {
        QTextStream(stderr) << "make-sample-project: " << path
                            << " gibt es schon; die Datei bleibt, wie sie ist.\n";
        return 1;
    }
    // As in the diary, the factory suggestion lists come before the first document: its unit list alone
    // would make the language group exist and keep the other lists out.
    initCompleterDefaults(true);
    if (!writeSample(path)) {
        QTextStream(stderr) << "make-sample-project: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}
