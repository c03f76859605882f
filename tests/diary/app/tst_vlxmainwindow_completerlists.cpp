#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxcompleterlineedit.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSettings>
#include <QStringListModel>
#include <QTemporaryDir>

#include <memory>

namespace {

QByteArray settingsFile()
{
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant setting(const QString &key)
{
    return QSettings().value(key);
}

} // namespace

class TestVLXMainWindowCompleterLists : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_templateDir;

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        appfixture::clearSettings();
        QSettings().setValue(QStringLiteral("language"), 42);
        completerListsModified = false;
    }

    void columnListsAreRegisteredOnce()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // A report's models, as showing it makes them.
        VLXSqlTableModel *material = appfixture::documentOf(&window)->modelEntryConstructionmaterial(1);
        QCOMPARE(material->categoryNumber(), 11);
        const int materialColumn = material->fieldIndex(QStringLiteral("material"));
        const int unitColumn = material->fieldIndex(QStringLiteral("unit"));
        const QString materialField = material->headerData(materialColumn, Qt::Horizontal).toString();
        const QString unitField = material->headerData(unitColumn, Qt::Horizontal).toString();
        QVERIFY(materialColumn > 0 && unitColumn > 0 && !materialField.isEmpty() && !unitField.isEmpty());
        QSettings().remove(QStringLiteral("completer_42"));
        // A list of the column written before, by another register, without its ids.
        writeCompleterList(9, QStringLiteral("Baustoffe"), materialField, {QStringLiteral("Beton")});

        window.updateCompleterLists();
        const QString group = QStringLiteral("completer_42/Baustoffe/");
        QCOMPARE(setting(group + QStringLiteral("tableID")).toInt(), 11);
        QCOMPARE(setting(group + materialField + QStringLiteral("/regIdx")).toInt(), 9);
        QCOMPARE(setting(group + materialField + QStringLiteral("/columnID")).toInt(), materialColumn);
        QCOMPARE(setting(group + materialField + QStringLiteral("/values/size")).toInt(), 1);
        QCOMPARE(setting(group + materialField + QStringLiteral("/values/1/centry")).toString(), QStringLiteral("Beton"));
        QCOMPARE(setting(group + unitField + QStringLiteral("/regIdx")).toInt(), 5);
        QCOMPARE(setting(group + unitField + QStringLiteral("/columnID")).toInt(), unitColumn);
        QVERIFY(setting(group + unitField + QStringLiteral("/enabled")).toBool());
        QVERIFY(setting(group + unitField + QStringLiteral("/values/size")).isValid());
        // The meta and project models have no lists.
        QSettings settings;
        settings.beginGroup(QStringLiteral("completer_42"));
        QVERIFY(!settings.childGroups().contains(QStringLiteral("Meta")));
        QVERIFY(!settings.childGroups().contains(QStringLiteral("VLX")));
        settings.endGroup();

        // Everything is registered now: a second call writes nothing.
        completerListsModified = false;
        const QByteArray before = settingsFile();
        window.updateCompleterLists();
        QCOMPARE(settingsFile(), before);
        QVERIFY(!completerListsModified);

        // The language at the time of the call decides the group; the other one stays as it was.
        QSettings().setValue(QStringLiteral("language"), 43);
        const QVariant germanMaterial = setting(group + materialField + QStringLiteral("/regIdx"));
        window.updateCompleterLists();
        QCOMPARE(setting(QStringLiteral("completer_43/Baustoffe/tableID")).toInt(), 11);
        QCOMPARE(setting(group + materialField + QStringLiteral("/regIdx")), germanMaterial);
    }

    // A first start stores its settings together, in one write of the file once the window has taken input; each
    // list in its language's group. Every settings object reads them before.
    void firstStartWritesItsSettingsOnceTheWindowTakesInput()
    {
        const QString fileName = QSettings().fileName();
        const auto inFile = [&fileName] {
            QFile file(fileName);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        VLXSqlTableModel *material = appfixture::documentOf(&window)->modelEntryConstructionmaterial(1);
        const QString unitField =
            material->headerData(material->fieldIndex(QStringLiteral("unit")), Qt::Horizontal).toString();
        QVERIFY(!inFile().contains("[completer_42]"));
        QTRY_VERIFY(inFile().contains("[completer_42]"));
        const QByteArray written = inFile();
        const int group = written.indexOf("[completer_42]");
        const int nextGroup = written.indexOf("\n[", group + 1);
        const QByteArray lists = written.mid(group, nextGroup < 0 ? -1 : nextGroup - group);
        QVERIFY(lists.contains("\nBaustoffe\\tableID=11\n"));
        QVERIFY(lists.contains("\nBaustoffe\\" + unitField.toUtf8() + "\\regIdx=5\n"));
        // The factory lists among them, which the report's fields offer from the start.
        QVERIFY(written.contains("\ninit=1\n"));
        QVERIFY(lists.contains("\nWitterung%20Niederschlag\\simple\\values\\1\\centry=trocken\n"));
        // The tip the next opening of the tips shows, and the spell checker dialog's place.
        QVERIFY(written.contains("[tips]\nlastShownTip=0\n"));
        QVERIFY(written.contains("\nspellCheckerDialogX=200\nspellCheckerDialogY=0\n"));
        // The next start changes nothing in the file but the tip, which each start advances.
        VLXMainWindow next;
        QTRY_VERIFY(inFile().contains("[tips]\nlastShownTip=1\n"));
        QCOMPARE(inFile(), QByteArray(written).replace("[tips]\nlastShownTip=0\n", "[tips]\nlastShownTip=1\n"));
        auto *rain = window.findChild<VLXCompleterLineEdit *>(QStringLiteral("entrydataEnvWeather2"));
        QVERIFY(rain && rain->completer());
        const auto *offered = qobject_cast<QStringListModel *>(rain->completer()->model());
        QVERIFY(offered);
        QCOMPARE(offered->stringList().size(), 8);
        QCOMPARE(offered->stringList().first(), QStringLiteral("trocken"));
    }
};

WL_TEST_MAIN(TestVLXMainWindowCompleterLists)
#include "tst_vlxmainwindow_completerlists.moc"
