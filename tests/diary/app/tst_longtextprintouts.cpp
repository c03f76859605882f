// Every printout of the diary, made through the main window from a project whose texts are long, prints no text
// over another.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using appfixture::documentOf;
using appfixture::formAction;

namespace {

// Words as a site report has them, a long compound among them.
const QStringList Words = {"Die",      "Abdichtung", "der",        "Grundstücksentwässerungsanlage", "am",
                           "östlichen", "Giebel",    "wurde",      "nach",                           "Rücksprache",
                           "mit",      "dem",        "Bauleiter",  "vollständig",                    "erneuert",
                           "und",      "abgenommen", "Restarbeiten", "folgen",                       "nächste",
                           "Woche"};

// A text of words, about length characters, different for each seed.
QString longText(int seed, int length)
{
    QStringList words;
    int size = 0;
    for (int i = seed; size < length; ++i) {
        words << Words.at(i % Words.size());
        size += words.last().size() + 1;
    }
    return words.join(QLatin1Char(' '));
}

// Columns holding no free text, or a file name.
bool keepsItsValue(const QString &table, const QString &column)
{
    static const QStringList kept = {"number", "persistent_document_ct", "document", "image_ct", "thumbnail_ct"};
    return kept.contains(column) || (table == QLatin1String("company") && column == QLatin1String("plz"));
}

// Sets every text column of every row of the report tables, the companies and the project to a long text.
QStringList longTextStatements(VLXDocument *)
{
    QStringList statements;
    QSqlQuery tables(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'entry%' "
                                    "OR name IN ('company', 'vlx'))"),
                     VLXDocument::database());
    int seed = 0;
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery columns(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), VLXDocument::database());
        while (columns.next()) {
            const QString column = columns.value(1).toString();
            const QString type = columns.value(2).toString().toUpper();
            if (!(type.startsWith(QLatin1String("TEXT")) || type.startsWith(QLatin1String("VARCHAR")))
                || keepsItsValue(table, column))
                continue;
            // Names and contact lines are shorter than descriptions, but still longer than usual.
            const int length = table == QLatin1String("company") ? 70 : 160;
            statements << QStringLiteral("UPDATE \"%1\" SET \"%2\" = '%3 ' || id")
                              .arg(table, column, longText(seed++, length));
        }
    }
    return statements;
}

// What a print command asks before it writes its PDF.
enum class Asks { File, ListDialog, Printer };

} // namespace

class TestLongTextPrintouts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<VLXMainWindow> m_window;

    VLXDocument *document() const { return documentOf(m_window.get()); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void trigger(const char *action) { formAction(m_window.get(), action)->trigger(); }

    // Two reports with a row of every kind, half of them naming a company, and every text long.
    void fillProject()
    {
        VLXDocument *doc = document();
        const int person = doc->appendCompany1(QStringLiteral("Bauherr"));
        const int company = doc->appendCompany2();
        QVERIFY(person > 0 && company > 0);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString pictureFile = path(QStringLiteral("foto.png"));
        QVERIFY(picture.save(pictureFile));
        QVERIFY(doc->appendEntry() > 0);
        const QVariantList entries = projectfixture::queryColumn(QStringLiteral("SELECT id FROM entry"));
        for (const QVariant &value : entries) {
            const int entry = value.toInt();
            const QDate day(2024, 5, 6);
            const int workforce = doc->appendEntryWorkforce(entry);
            doc->appendEntryTimeRecording(entry, workforce);
            doc->appendEntryTimeRecording(entry, workforce);
            for (int (VLXDocument::*append)(int) :
                 {&VLXDocument::appendEntryAttendee, &VLXDocument::appendEntryWorkforce, &VLXDocument::appendEntryDelay,
                  &VLXDocument::appendEntryObstruction, &VLXDocument::appendEntryDfcy,
                  &VLXDocument::appendEntryAcceptance, &VLXDocument::appendEntryDirective,
                  &VLXDocument::appendEntryAuxiliaryservice, &VLXDocument::appendEntryConstructionmeasure,
                  &VLXDocument::appendEntryConstructionmaterial, &VLXDocument::appendEntryScheduleddelivery,
                  &VLXDocument::appendEntryTelephoneNotice, &VLXDocument::appendEntryConcern,
                  &VLXDocument::appendEntryEquipment}) {
                QVERIFY((doc->*append)(entry) > 0);
                QVERIFY((doc->*append)(entry) > 0);
            }
            for (int (VLXDocument::*append)(int, const QDate &, const QString &, int) :
                 {&VLXDocument::appendEntryPhoto1, &VLXDocument::appendEntryPhoto2, &VLXDocument::appendEntryPhoto3})
                QVERIFY((doc->*append)(entry, day, QString(), doc->createImage(pictureFile)) > 0);
        }
        QStringList statements = longTextStatements(doc);
        // Every other row names the company or the person, the rest none; times and amounts as a day has them.
        for (const char *table : {"entry_attendee", "entry_workforce", "entry_progress", "entry_photo", "entry_task",
                                  "entry_constructionmeasure", "entry_constructionmaterial", "entry_scheduleddelivery",
                                  "entry_telephone_notice", "entry_concern", "entry_equipment"})
            statements << QStringLiteral("UPDATE %1 SET company_id = CASE id % 3 WHEN 0 THEN NULL WHEN 1 THEN %2 "
                                         "ELSE %3 END")
                              .arg(QLatin1String(table))
                              .arg(company)
                              .arg(person);
        statements << "UPDATE entry_time_recording SET person_count = 2, time_from = '07:00', time_to = '16:30', "
                      "breaks = 45, hours = 17.5"
                   << "UPDATE entry_workforce SET person_count = 4, man_hours = 35"
                   << "UPDATE entry_equipment SET operating_time = 480, downtime = 75, entry_time = '07:00', "
                      "exit_time = '15:00'"
                   << "UPDATE entry_constructionmaterial SET quantity = 12.5"
                   << "UPDATE entry SET print_notice = 1, print_telephone_notice = 1"
                   << "UPDATE vlx SET display_empty_categories = 1, show_projectname = 1, show_projectnumber = 1, "
                      "show_headleft = 1, show_headcenter = 1, show_headright = 1, show_footerleft = 1, "
                      "show_footercenter = 1, show_footerright = 1, show_projectaddress = 1, "
                      "show_projectdescription = 1";
        projectfixture::execute(doc, statements);
    }

    // Answers the list dialog of the kind: all reports, rows without company too, the company list where there is
    // one, into pdf.
    void answerListDialog(tests::ScriptedDialogs &dialogs, const QString &pdf)
    {
        dialogs.answerDialog([&dialogs, pdf](QDialog *dialog) {
            dialog->show();
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text().contains(QStringLiteral("aller Bauberichte"))
                    || button->text().contains(QStringLiteral("ohne Firmenzuordnung"))
                    || button->text().contains(QStringLiteral("Zusätzliche Firmenliste")))
                    button->setChecked(true);
            }
            dialogs.answerFile(pdf);
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text() == QStringLiteral("&Drucken"))
                    button->click();
            }
            return dialog->result();
        });
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
        appfixture::clearSettings();
        const QString project = path(QStringLiteral("Langtext.wl2"));
        QVERIFY(appfixture::projectFile(project, longText(3, 90)));
        m_window = std::make_unique<VLXMainWindow>();
        QCOMPARE(m_window->openDocument(project, true, true), 0);
        fillProject();
        m_window->findChild<VLXEntryWidget *>()->actionGoto(0);
        documentModified = false;
    }

    void cleanupTestCase()
    {
        m_window->closeDocument(false);
        m_window.reset();
        documentModified = false;
    }

    void noTextPrintsOverAnother_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("asks");
        const auto row = [](const char *command, Asks asks) { QTest::newRow(command) << command << int(asks); };
        row("actionFilePDFCurEntry", Asks::File);
        for (const char *list : {"actionMangelListePDF", "actionObstructionListPDF", "actionDelayListPDF",
                                 "actionDirectiveListPDF", "actionAuxiliaryServiceListPDF", "actionMaterialListPDF",
                                 "actionMeasureListPDF", "actionDeliveryListPDF", "actionTimeRecordingPDF",
                                 "actionEquipmentPDF"})
            row(list, Asks::ListDialog);
        row("actionCompanyListPDF", Asks::File);
        row("actionFilePrintEmptyEntry", Asks::Printer);
        row("actionProjektdatenblatt2PDF", Asks::File);
        // The print scripts' report shows in the search's preview; their form and company list are there too.
        QTest::newRow("script Bautagesbericht") << QString() << 0;
        QTest::newRow("script Formblatt") << QString() << 2;
        QTest::newRow("script Firmenliste") << QString() << 3;
    }

    void noTextPrintsOverAnother()
    {
        QFETCH(QString, command);
        QFETCH(int, asks);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        if (command.isEmpty()) {
            VLXScriptEnv env;
            const int entry = document()->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
            QVERIFY(env.runPrintScripts(VLXScriptEnv::PrintToPdf, asks, document(), {entry}, pdf, nullptr, QString(),
                                        false, false));
        } else {
            if (asks == int(Asks::ListDialog)) {
                answerListDialog(dialogs, pdf);
            } else if (asks == int(Asks::Printer)) {
                dialogs.answerDialog([pdf](QDialog *dialog) {
                    qobject_cast<QPrintDialog *>(dialog)->printer()->setOutputFileName(pdf);
                    return int(QDialog::Accepted);
                });
            } else {
                dialogs.answerFile(pdf);
            }
            trigger(command.toLatin1().constData());
        }
        QVERIFY2(tests::PdfText::pageCount(pdf) > 0, qPrintable(pdf));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    }
};

WL_TEST_MAIN(TestLongTextPrintouts)
#include "tst_longtextprintouts.moc"
