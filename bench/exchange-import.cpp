// bench-exchange-import: reading suggestion lists that others wrote, each against a baseline measured in the
// same run.
//
// - Loading a settings exchange file (*.sxf) of 450 suggestion blocks, against one QSettings object that
//   stores the same keys and writes the settings file once: what the load must come near.
// - Loading a *.sxf whose list claims 2147483647 entries but brings one, and merging such a list from the
//   Dropbox app folder's Completer.xml, each against the same file with the size 1.

#include "bench/benchmark.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/projectdata/vlxexchangesettingsdialog.h"
#include "diary/sync/completerexchange.h"
#include "diary/sync/xmlsettingsformat.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int Repetitions = 5;
const int Blocks = 450;
// The largest 32-bit signed number, so it still reads as an int. It is kept as text because both
// writers put it into their files as it stands.
const QString HugeSize = QStringLiteral("2147483647");

using bench::require;

// Confirms the load and picks the file.
class LoadAnswers : public platform::ui::ConsoleDialogs
{
public:
    // Set by loadTime() before each load; file() hands it out as the user's choice.
    QString path;

    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &) override
    {
        // Every message gets OK, whatever it asks, so no load waits for input.
        platform::ui::MessageAnswer answer;
        answer.button = QMessageBox::Ok;
        return answer;
    }
    platform::ui::FileAnswer file(const platform::ui::FileRequest &) override { return {{path}, QString()}; }
};

QString listGroup(int block)
{
    // Block 7 gives completer_42/Liste7/simple. The file writer and the QSettings baseline both
    // build their keys here, which keeps the two measures about the same keys.
    return QStringLiteral("completer_42/Liste%1/simple").arg(block);
}

// One suggestion block per list, as the writer puts it, each list with one entry and the given size.
void writeSxf(const QString &path, int blocks, const QString &size)
{
    // The keys follow the layout of a QSettings array, entries counted from 1 with a size beside
    // them. The size is only a claim: one entry is written whatever it says.
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Text), QStringLiteral("cannot write ") + path);
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (int block = 0; block < blocks; ++block) {
        out << "$VLX$CompleterTexts\n"
            << listGroup(block) << "/values/1/centry\nQString\nEintrag " << block << "\n$VLX$StringEnd\n"
            << listGroup(block) << "/values/size\nint\n" << size << "\n$VLX$CompleterTextsEnd\n";
    }
}

void writeCompleterXml(const QString &path, const QString &size)
{
    // The same mismatch as in writeSxf() for the XML form: value_1 is the only entry, and the size
    // is put in unchecked.
    QFile file(path);
    require(file.open(QIODevice::WriteOnly), QStringLiteral("cannot write ") + path);
    file.write("<?xml version=\"1.0\"?>\n<Settings><German><Wetter><simple><values><value_1><centry>Regen</centry>"
               "</value_1><size>" + size.toUtf8() + "</size></values></simple></Wetter></German></Settings>\n");
}

void clearSettings()
{
    // Empties the default settings store of this process, which is why main() isolates the process
    // first. The sync writes the empty store before the clock of the caller starts.
    QSettings settings;
    settings.clear();
    settings.sync();
}

qint64 loadTime(LoadAnswers &answers, const QString &path)
{
    clearSettings();
    answers.path = path;
    bool loaded = false;
    // The clock covers the dialog's construction and destruction as well as the load. Success is
    // checked afterwards, so that a load that gave up early is not printed as a fast one.
    const qint64 time = Benchmark::nanoseconds([&] {
        VLXExchangeSettingsDialog dialog;
        loaded = dialog.loadSettings(false);
    });
    require(loaded, QStringLiteral("not loaded: ") + path);
    return time;
}

qint64 storeOnceTime()
{
    clearSettings();
    return Benchmark::nanoseconds([] {
        QSettings settings;
        for (int block = 0; block < Blocks; ++block) {
            settings.setValue(listGroup(block) + QStringLiteral("/values/1/centry"), QStringLiteral("Eintrag %1").arg(block));
            settings.setValue(listGroup(block) + QStringLiteral("/values/size"), 1);
        }
        // Inside the clock, so that the baseline includes writing the file: 450 blocks make 900
        // keys and one sync.
        settings.sync();
    });
}

qint64 mergeTime(const QString &folder)
{
    clearSettings();
    const QSettings::Format format = xmlSettingsFormat();
    // Must come before the QSettings object below, since a path set later does not reach objects
    // that exist already.
    QSettings::setPath(format, QSettings::UserScope, folder);
    return Benchmark::nanoseconds([&] {
        // With a name for the organization and none for the application, QSettings looks for
        // Completer with the format's extension directly in the folder. Both objects end inside
        // the clock, so writing the merged texts is measured too.
        QSettings file(format, QSettings::UserScope, QStringLiteral("Completer"), QString());
        QSettings local;
        CompleterExchange::importTexts(file, local);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    // Comes before anything that touches settings, as each measure begins by clearing them.
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    LoadAnswers answers;
    platform::ui::DialogProvider::install(&answers);

    const QString blocks = folder.filePath(QStringLiteral("blocks.sxf"));
    const QString huge = folder.filePath(QStringLiteral("huge.sxf"));
    const QString one = folder.filePath(QStringLiteral("one.sxf"));
    writeSxf(blocks, Blocks, QStringLiteral("1"));
    writeSxf(huge, 1, HugeSize);
    writeSxf(one, 1, QStringLiteral("1"));
    // Both lists must be called Completer.xml, so each gets a folder of its own.
    const QString hugeXml = folder.filePath(QStringLiteral("huge"));
    const QString oneXml = folder.filePath(QStringLiteral("one"));
    require(QDir().mkpath(hugeXml) && QDir().mkpath(oneXml), QStringLiteral("no folders"));
    writeCompleterXml(hugeXml + QStringLiteral("/Completer.xml"), HugeSize);
    writeCompleterXml(oneXml + QStringLiteral("/Completer.xml"), QStringLiteral("1"));

    QVector<qint64> blockTimes, onceTimes, hugeTimes, oneTimes, hugeMergeTimes, oneMergeTimes;
    // Each measure alternates with its baseline, so that a slow phase of the machine falls on both
    // rather than on one.
    for (int run = 0; run < Repetitions; ++run) {
        blockTimes << loadTime(answers, blocks);
        onceTimes << storeOnceTime();
        hugeTimes << loadTime(answers, huge);
        oneTimes << loadTime(answers, one);
        hugeMergeTimes << mergeTime(hugeXml);
        oneMergeTimes << mergeTime(oneXml);
    }
    // The provider points at a local object, so it is taken out before that object ends.
    platform::ui::DialogProvider::install(nullptr);
    Benchmark::printTimes(QStringLiteral("*.sxf of %1 suggestion blocks").arg(Blocks), blockTimes,
                          QStringLiteral("one QSettings storing the same keys once"), onceTimes);
    Benchmark::printTimes(QStringLiteral("*.sxf list sized %1 with one entry").arg(HugeSize), hugeTimes,
                          QStringLiteral("the same list sized 1"), oneTimes);
    Benchmark::printTimes(QStringLiteral("Completer.xml list sized %1 with one entry").arg(HugeSize), hugeMergeTimes,
                          QStringLiteral("the same list sized 1"), oneMergeTimes);
    return 0;
}
