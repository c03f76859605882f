/*
 * Checks a whole day report, from the order of its sections and the sums in their titles to the
 * photo pages and captions behind them. Tests put rows into a project database and then go one of
 * two ways: printReport() writes a PDF whose text, pages and pictures are read back, or a
 * ReportProbe runs single steps on a recorder or fetches rows without printing. Data has to be
 * stored before either way is taken. init() and cleanup() build and drop project and temporary
 * directory around each test, so no rows carry over.
 */
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/report/cwlprintoutreport.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/diary/report/staffinglines.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QMultiHash>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Rows = QVector<QVariantList>;

// The list is in printing order, and emptySectionsShowTheirTitlesInOrder() searches it front to
// back. The colon keeps "Mängel:" from matching the title of the defects without a company.
const QStringList AllHeadings = {"Wetter:",
                                 "Anwesende:",
                                 "Bau-Besetzung:",
                                 "Leistungsstand:",
                                 "Abnahmen:",
                                 "Besondere Vorkommnisse:",
                                 "Wichtige Baumaßnahmen:",
                                 "Weisungen:",
                                 "Eingriffe in Tragwerke:",
                                 "Mängel:",
                                 "Mängel ohne Firmenzuordnung:",
                                 "Verzüge:",
                                 "Behinderungen:",
                                 "Bedenkenanmeldungen:",
                                 "Zusatzleistungen:",
                                 "Prüfungen / Messungen:",
                                 "Telefonnotizen:",
                                 "Sonstige Notizen:",
                                 "Baustoffe:",
                                 "Probekörper:",
                                 "Pläne und Dokumente:",
                                 "Geräte und Maschinen:"};

// Test rows give their values by position in this order. Operating time and downtime are minutes:
// 125 is expected in print as 2:05 hours.
const QStringList EquipmentColumns = {"id",        "entry_id",       "equipment", "operating_zone",
                                      "company_id", "entry_time",    "exit_time", "operating_time",
                                      "downtime",  "downtime_reasons", "comment"};

// companyRow() fills these thirteen columns by position, so both have to change together.
const QStringList CompanyColumns = {"id",     "category", "type",      "firstname", "lastname", "company", "street",
                                    "plz",    "city",     "telephone", "telefax",   "mobile",   "email"};

// Sets just the values the tests look for; address and telephone columns stay empty strings.
QVariantList companyRow(int id, const QString &lastname, const QString &company)
{
    return {id, 2, "Maler", "", lastname, company, "", "", "", "", "", "", ""};
}

// Drops the fonts, so that cells can be compared as plain string lists; the fonts are checked
// separately where they matter.
QStringList itemTexts(const CWlTextCell &cell)
{
    QStringList texts;
    for (const CWlTextItem &item : cell)
        texts << item.text();
    return texts;
}

// The text with the layout's runs of blanks and line breaks made single blanks.
QString flowText(const QString &pdfPath)
{
    return tests::PdfText::text(pdfPath).simplified();
}

} // namespace

// Each test works on report 1 of a new project, whose entry has the id 1 in all rows inserted
// here.
class TestCWlPrintoutReportSequence : public QObject
{
    Q_OBJECT

private:
    // Owns the open project and with it the document that the helpers reach through document().
    std::unique_ptr<PrintingProject> m_project;
    // Holds the PDF and picture files; the directory is deleted with its contents when the pointer
    // is reset.
    std::unique_ptr<QTemporaryDir> m_files;

    // Borrowed from the project, so the pointer must not be kept beyond cleanup().
    VLXDocument *document() const { return m_project->document(); }
    QString path(const QString &name) const { return m_files->filePath(name); }

    // Report 1 as a PDF file; its path.
    QString printReport()
    {
        // The name is the same at each call. A second print replaces the first PDF, so its text
        // has to be read before printing again.
        const QString pdf = path(QStringLiteral("bericht.pdf"));
        CWlPrintoutReport(nullptr, {1}).print(CWlPrintout::PdfOutput, pdf, false);
        return pdf;
    }

    // A picture of the size stored through the document, as the photo dialogs do; its image id.
    int storedPicture(const QSize &size)
    {
        const QString file = path(QStringLiteral("bild.png"));
        // A file that cannot be written gives -1, which the caller's check for a positive id
        // catches.
        if (!filledImage(size, Qt::darkCyan).save(file))
            return -1;
        return document()->createImage(file);
    }

    // Writes the appended photos to the file; the ids of type 1 in pos order.
    QVector<int> submitPhotos()
    {
        // Appended photos sit in the models until submitted, and both the query below and the
        // report need them in the database. All three photo models are written, though only ids of
        // type 1 are returned.
        for (VLXSqlTableModel *model :
             {document()->modelEntryPhoto1(1), document()->modelEntryPhoto2(1), document()->modelEntryPhoto3(1)})
            model->submitAllLogged();
        QVector<int> ids;
        for (const QVariant &id :
             projectfixture::queryColumn("SELECT id FROM entry_photo WHERE type = 1 ORDER BY pos"))
            ids << id.toInt();
        return ids;
    }

private slots:
    void initTestCase()
    {
        // The expected texts are German, such as "12,50" and "Mittwoch". The default locale is
        // therefore fixed before the application is set up, whatever the machine uses.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
    }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        m_project = std::make_unique<PrintingProject>();
        // A failure here makes Qt Test skip the test function, so the tests may use the document
        // without checking it.
        QVERIFY(m_project->isOpen());
        projectfixture::setReports(document(), {{QStringLiteral("001")}});
    }

    void cleanup()
    {
        // The project goes first and the directory after it, the reverse of init().
        m_project.reset();
        m_files.reset();
    }

    // Looks at an entry without content twice, on the recorder for single lines and texts, then as
    // a finished PDF for the number of pages.
    void emptyReportIsHeadAndFooterOnly()
    {
        tests::ScriptedDialogs dialogs;
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(path(QStringLiteral("leer.pdf"))));
        // printEntry() is called directly here instead of through print(), so the entry and the
        // drawing state have to be set by hand.
        probe.m_currentEntryId = 1;
        probe.m_drawing = true;
        probe.printEntry(probe.painter());
        // The body holds nothing: no section title and no rule line below the head.
        for (const QString &heading : AllHeadings)
            QVERIFY2(probe.recorder()->findText(heading).text.isEmpty(), qPrintable(heading));
        // A line is allowed in the head, above bodyTop plus the head's height, or in the footer
        // below bodyBottom, and nowhere between.
        for (const QLineF &line : probe.recorder()->lines())
            QVERIFY(line.y1() < probe.bodyTop + probe.m_headHeight || line.y1() > probe.bodyBottom);
        // The recording is closed before printReport() prints the same report again to a file.
        probe.endRecording();

        const QString pdf = printReport();
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);
        QVERIFY(dialogs.calls().isEmpty());
    }

    // Covers the four combinations of the two flags, to show that each one acts on its own
    // section.
    void emptySectionsShowTheirTitlesInOrder_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("telephoneNotice");
        QTest::newRow("both notes") << true << true;
        QTest::newRow("telephone notes only") << false << true;
        QTest::newRow("other notes only") << true << false;
        QTest::newRow("no notes") << false << false;
    }

    void emptySectionsShowTheirTitlesInOrder()
    {
        QFETCH(bool, notice);
        QFETCH(bool, telephoneNotice);
        // Makes sections without content print their title, so that the whole order can be seen
        // from an almost empty entry.
        m_project->setProjectRow({{"display_empty_categories", 1}});
        projectfixture::execute(document(), {QStringLiteral("UPDATE entry SET print_notice = %1, "
                                                            "print_telephone_notice = %2")
                                                 .arg(int(notice))
                                                 .arg(int(telephoneNotice))});
        // The flags leave their section out whatever it holds.
        projectfixture::insertRows(document(), "entry_telephone_notice", {"id", "entry_id", "description", "time"},
                                   {{1, 1, "Rückruf Statiker", "10:00"}});
        // Both notes are filled in. If one is missing from the print, its flag is the cause and
        // not a lack of content.
        projectfixture::execute(document(), {"UPDATE entry SET notice = 'Schlüssel beim Nachbarn'"});

        const QString text = flowText(printReport());
        QStringList expected = AllHeadings;
        if (!telephoneNotice)
            expected.removeAll("Telefonnotizen:");
        if (!notice)
            expected.removeAll("Sonstige Notizen:");
        // Each search starts behind the title found last. A title printed too early is thus not
        // found any more, and the test fails with its name.
        int from = 0;
        for (const QString &heading : expected) {
            const int at = text.indexOf(heading, from);
            QVERIFY2(at >= 0, qPrintable(heading));
            from = at + heading.size();
        }
        // The loop above would pass over a title too many, so presence and absence are checked on
        // the whole text.
        QCOMPARE(text.contains("Telefonnotizen:"), telephoneNotice);
        QCOMPARE(text.contains("Rückruf Statiker"), telephoneNotice);
        QCOMPARE(text.contains("Sonstige Notizen:"), notice);
        QCOMPARE(text.contains("Schlüssel beim Nachbarn"), notice);
    }

    void rulesOnlyAfterPrintedGroups()
    {
        // Groups 1 and 5 print; a rule stands after each, none for the empty groups between them.
        projectfixture::execute(document(), {"UPDATE entry SET env_weather1 = 'sonnig'"});
        projectfixture::insertRows(document(), "entry_progress", {"id", "entry_id", "type", "description"},
                                   {{1, 1, 4, "Riss im Putz"}});
        tests::ScriptedDialogs dialogs;
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(path(QStringLiteral("regeln.pdf"))));
        probe.m_currentEntryId = 1;
        probe.m_drawing = true;
        probe.printEntry(probe.painter());
        const RecordingPaintDevice::Text weather = probe.recorder()->findText("sonnig");
        const RecordingPaintDevice::Text defect = probe.recorder()->findText("Riss im Putz");
        QVERIFY(!weather.text.isEmpty() && !defect.text.isEmpty());
        int rules = 0;
        for (const QLineF &line : probe.recorder()->lines()) {
            // Counts lines across the whole content below the head, with one pixel of play. Rules
            // between rows are shorter, since they begin right of the title column.
            if (line.y1() == line.y2() && line.length() >= probe.contentWidth - 1
                && line.y1() > probe.bodyTop + probe.m_headHeight)
                ++rules;
        }
        QCOMPARE(rules, 2);
        probe.endRecording();
    }

    // The rows carry the sums a title must show. The expected parts are listed in the order in
    // which they are printed.
    void titleAdditions_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("expected");

        // Persons add up to 1 + 2 + 0 = 3 and hours to 8.5 + 0 + 4 = 12.5. The hours are not
        // multiplied by the count, and a row without persons still adds its own.
        QTest::newRow("workforce") << "entry_time_recording"
                                   << QStringList{"id", "entry_id", "workforce_id", "person_count", "person_type",
                                                  "hours"}
                                   << Rows{{1, 1, 1, 1, "Maurer", 8.5}, {2, 1, 2, 2, "Helfer", 0},
                                           {3, 1, 2, 0, "Polier", 4}}
                                   << QStringList{"3 Personen", "12,50 Mannstunden"};
        // 125 minutes make 2:05. With the downtime null, the standstill part must be missing from
        // the title.
        QTest::newRow("operating only") << "entry_equipment" << EquipmentColumns
                                        << Rows{{1, 1, "Bagger", "", QVariant(), "", "", 125, QVariant(), "", ""}}
                                        << QStringList{"Einsatzzeiten:", "2:05 Stunden"};
        // The sums run over both rows: 100 + 25 gives 2:05 and 0 + 61 gives 1:01.
        QTest::newRow("both sums")
            << "entry_equipment" << EquipmentColumns
            << Rows{{1, 1, "Bagger", "", QVariant(), "", "", 100, 0, "", ""},
                    {2, 1, "Kran", "", QVariant(), "", "", 25, 61, "", ""}}
            << QStringList{"Einsatzzeiten:", "2:05 Stunden", "Stillstandszeiten:", "1:01 Stunden"};
    }

    void titleAdditions()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(Rows, rows);
        QFETCH(QStringList, expected);
        // The time recordings point to these two rows by workforce_id. They are inserted for the
        // equipment cases as well, where nothing refers to them.
        projectfixture::insertRows(document(), "entry_workforce",
                                   {"id", "entry_id", "pos", "comment", "person_count", "person_type"},
                                   {{1, 1, 1, "A", 0, ""}, {2, 1, 2, "B", 0, ""}});
        projectfixture::insertRows(document(), table, columns, rows);

        const QString text = flowText(printReport());
        // Searching on from the last match checks the order of the parts as well as their
        // presence.
        int from = 0;
        for (const QString &part : expected) {
            const int at = text.indexOf(part, from);
            QVERIFY2(at >= 0, qPrintable(part + " in " + text));
            from = at + part.size();
        }
        QCOMPARE(text.contains("Stillstandszeiten:"), expected.contains("Stillstandszeiten:"));
    }

    // Covers how one row's times become lines of text. Standstill is listed before operating time,
    // and the performance time is the difference of the two.
    void equipmentTimes_data()
    {
        QTest::addColumn<QVariant>("entryTime");
        QTest::addColumn<QVariant>("exitTime");
        QTest::addColumn<QVariant>("operating");
        QTest::addColumn<QVariant>("downtime");
        QTest::addColumn<QStringList>("items");

        const QVariant null;
        // 480 less 90 minutes are 390, printed as 6:30.
        QTest::newRow("performance") << null << null << QVariant(480) << QVariant(90)
                                     << QStringList{"Stillstand: 1:30 Stunden", "Einsatzzeit: 8:00 Stunden",
                                                    "Leistungszeit: 6:30 Stunden"};
        // 60 less 90 is -30. The minus sign has to survive although the hour part is 0.
        QTest::newRow("longer standstill") << null << null << QVariant(60) << QVariant(90)
                                           << QStringList{"Stillstand: 1:30 Stunden", "Einsatzzeit: 1:00 Stunden",
                                                          "Leistungszeit: -0:30 Stunden"};
        // A difference of 0 prints no performance line.
        QTest::newRow("equal") << null << null << QVariant(45) << QVariant(45)
                               << QStringList{"Stillstand: 0:45 Stunden", "Einsatzzeit: 0:45 Stunden"};
        // An operating time of 0 counts as not given: neither its own line nor a negative
        // performance time appears.
        QTest::newRow("standstill only") << null << null << QVariant(0) << QVariant(30)
                                         << QStringList{"Stillstand: 0:30 Stunden"};
        // A null downtime prints no line but counts as 0 in the difference, so the performance
        // time equals the operating time.
        QTest::newRow("ten hours") << null << null << QVariant(600) << null
                                   << QStringList{"Einsatzzeit: 10:00 Stunden", "Leistungszeit: 10:00 Stunden"};
        QTest::newRow("nothing") << null << null << null << null << QStringList();
        // The two trailing blanks belong to the item. They part the arrival from a departure,
        // which would follow in the same item.
        QTest::newRow("arrival") << QVariant("07:00") << null << null << null << QStringList{"Zugang: 07:00 Uhr  "};
        QTest::newRow("departure") << null << QVariant("16:30") << null << null
                                   << QStringList{"Abgang: 16:30 Uhr"};
        // Seconds are dropped, and both times share a single item.
        QTest::newRow("both times") << QVariant("07:00:00") << QVariant("16:30:00") << null << null
                                    << QStringList{"Zugang: 07:00 Uhr  Abgang: 16:30 Uhr"};
        // Midnight cannot be told from a time left open and prints nothing.
        QTest::newRow("midnight") << QVariant("00:00") << QVariant("00:00") << null << null << QStringList();
    }

    void equipmentTimes()
    {
        QFETCH(QVariant, entryTime);
        QFETCH(QVariant, exitTime);
        QFETCH(QVariant, operating);
        QFETCH(QVariant, downtime);
        QFETCH(QStringList, items);
        projectfixture::insertRows(document(), "entry_equipment", EquipmentColumns,
                                   {{1, 1, "Bagger", "", QVariant(), entryTime, exitTime, operating, downtime, "", ""}});
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        CWlTextColumn c1, c2, c3;
        int operatingSum = 0;
        int downtimeSum = 0;
        probe.get_equipment(1, c1, c2, c3, operatingSum, downtimeSum);
        // Even a row without times gets its cell, so the three columns keep the same number of
        // rows.
        QCOMPARE(c2.size(), 1);
        QCOMPARE(itemTexts(c2.at(0)), items);
        // A null QVariant converts to 0, which is also what a time left open should add to the
        // sum.
        QCOMPARE(operatingSum, operating.toInt());
        QCOMPARE(downtimeSum, downtime.toInt());
        QVERIFY(dialogs.calls().isEmpty());
    }

    // Covers several rows at once: their order, the trimming of blanks, the fonts of the items and
    // the sums.
    void equipmentRowsStandByIdWithTheirSums()
    {
        projectfixture::insertRows(document(), "company", CompanyColumns, {companyRow(10, "Meier", "Bau GmbH")});
        // The ids are inserted out of order and three texts come with blanks around them. Company
        // 99 does not exist, and the last row belongs to another entry.
        projectfixture::insertRows(
            document(), "entry_equipment", EquipmentColumns,
            {{7, 1, " Kran ", " Nordseite ", 10, "", "", 120, 30, " Wind ", " gemietet "},
             {5, 1, "Bagger", "", QVariant(), "", "", 60, QVariant(), "", ""},
             {6, 1, "Walze", "", 99, "", "", QVariant(), 15, "", ""},
             {8, 2, "fremd", "", QVariant(), "", "", 999, 999, "", ""}});
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        CWlTextColumn c1, c2, c3;
        int operatingSum = 0;
        int downtimeSum = 0;
        probe.get_equipment(1, c1, c2, c3, operatingSum, downtimeSum);
        // 120 + 60, with the null of the roller adding nothing; the 999 of the other entry must
        // not get in.
        QCOMPARE(operatingSum, 180);
        QCOMPARE(downtimeSum, 45);
        QCOMPARE(c1.size(), 3);
        QCOMPARE(c3.size(), 3);
        // A deleted company prints no company line.
        QCOMPARE(itemTexts(c1.at(0)), QStringList{"Bagger"});
        // Rows come out by id, 5, 6 and 7, and not as they were inserted, so the crane is last.
        QCOMPARE(itemTexts(c1.at(1)), QStringList{"Walze"});
        const QStringList crane = itemTexts(c1.at(2));
        QCOMPARE(crane.size(), 3);
        QCOMPARE(crane.at(0), QStringLiteral("Kran"));
        QVERIFY(crane.at(1).contains("Meier"));
        QCOMPARE(crane.at(2), QStringLiteral("Nordseite"));
        // The name is bold and the zone small. The company has no font of its own and takes that
        // of the section.
        QCOMPARE(c1.at(2).at(0).font(), probe.m_boldFont);
        QVERIFY(!c1.at(2).at(1).hasFont());
        QCOMPARE(c1.at(2).at(2).font(), probe.m_smallFont);
        // Both texts are trimmed before their label is put in front.
        QCOMPARE(itemTexts(c3.at(2)), (QStringList{"Stillstandsgründe: Wind", "Notiz: gemietet"}));
        // A row with neither reasons nor comment still has a cell in the third column, an empty
        // one.
        QVERIFY(c3.at(0).isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    // L is a landscape photo, P a portrait, S a square and 0 one without a size. Each expected
    // code is one page. Codes below 10 belong to pages that begin with a landscape, those from 10
    // on to pages that begin with a portrait.
    void photosPackByShape_data()
    {
        QTest::addColumn<QString>("shapes");
        QTest::addColumn<QVector<int>>("codes");
        QTest::newRow("L") << "L" << QVector<int>{1};
        // Three landscapes fill a page, so five make a page of three and one of two.
        QTest::newRow("LLLLL") << "LLLLL" << QVector<int>{4, 2};
        // The third photo does not join the mixed page of two but starts a new one. Photos are not
        // moved forward to fill a page.
        QTest::newRow("LPL") << "LPL" << QVector<int>{3, 1};
        QTest::newRow("LPP") << "LPP" << QVector<int>{5};
        QTest::newRow("LLP") << "LLP" << QVector<int>{2, 10};
        // Portrait and landscape share the first page, and the second portrait is left for the
        // next.
        QTest::newRow("PLP") << "PLP" << QVector<int>{12, 10};
        QTest::newRow("PPPL") << "PPPL" << QVector<int>{13, 1};
        QTest::newRow("PPL") << "PPL" << QVector<int>{14};
        // A page takes four portraits; the fifth stands alone.
        QTest::newRow("PPPPP") << "PPPPP" << QVector<int>{15, 10};
        // A square photo counts as landscape, so a portrait after it gives the mixed page code 3.
        QTest::newRow("square") << "SP" << QVector<int>{3};
        // A photo without a size counts as landscape too and shares the page of two.
        QTest::newRow("unsized") << "0L" << QVector<int>{2};
    }

    void photosPackByShape()
    {
        QFETCH(QString, shapes);
        QFETCH(QVector<int>, codes);
        QList<CWlPhotoIdent> photos;
        for (const QChar shape : shapes) {
            CWlPhotoIdent photo;
            // Ids run from 1 in the order given, which lets the end of the test see a photo moved,
            // lost or doubled.
            photo.id = photos.size() + 1;
            photo.width = shape == 'L' ? 400 : shape == 'P' ? 300 : shape == 'S' ? 350 : 0;
            photo.height = shape == 'L' ? 300 : shape == 'P' ? 400 : shape == 'S' ? 350 : 0;
            photos << photo;
        }
        QVector<int> packed;
        QList<int> order;
        // Collects the page codes and, running over all pages, the photo ids in print order.
        for (const CWlPrintoutReport::PhotoPage &page : CWlPrintoutReport::packPhotoPages(photos)) {
            packed << page.code;
            for (const CWlPhotoIdent &photo : page.photos)
                order << photo.id;
        }
        QCOMPARE(packed, codes);
        // With equal counts and ids rising by one, each photo stands on exactly one page and the
        // order is kept.
        QCOMPARE(order.size(), photos.size());
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(order.at(i), i + 1);
    }

    void photoPagesFollowTheSections()
    {
        // Removes a stored image size that an earlier run may have left, since the size checked
        // below depends on it.
        QSettings().remove("foto/imagesize");
        const int picture = storedPicture(QSize(400, 300));
        QVERIFY(picture > 0);
        // The document scales the picture when storing it: 400x300 becomes 600x450, the same shape
        // at one and a half times the size.
        QCOMPARE(projectfixture::queryValue(QStringLiteral("SELECT image_width || 'x' || image_height FROM image "
                                                           "WHERE id = %1")
                                                .arg(picture)),
                 QVariant("600x450"));
        // Progress and defect photos share the first page; the photo without picture adds nothing.
        for (int i = 0; i < 3; ++i)
            document()->appendEntryPhoto1(1, QDate(2012, 3, 7), QStringLiteral("Fortschritt %1").arg(i + 1), picture);
        // The image id 0 stands for a photo without a picture.
        document()->appendEntryPhoto1(1, QDate(2012, 3, 7), QStringLiteral("ohne Bild"), 0);
        for (int i = 0; i < 2; ++i)
            document()->appendEntryPhoto2(1, QDate(2012, 3, 7), QStringLiteral("Mangel %1").arg(i + 1), picture);
        submitPhotos();

        tests::ScriptedDialogs dialogs;
        const QString pdf = printReport();
        QCOMPARE(tests::PdfText::pageCount(pdf), 3);
        // The report page holds no picture, the next one the three progress photos and the last
        // the two defect photos.
        QCOMPARE(tests::PdfText::imagesPerPage(pdf), (QVector<int>{0, 3, 2}));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        // The first page already names the total of 3, so the photo pages have to be counted
        // before anything is drawn.
        for (int k = 0; k < 3; ++k)
            QVERIFY2(pages.at(k).contains(QStringLiteral("Seite %1/3").arg(k + 1)), qPrintable(pages.at(k)));
        // Only the progress title has photos in its group; no empty sections are shown.
        QVERIFY(!pages.at(0).contains("Leistungsstand:"));
        // Counts to 3 although four progress photos were appended: the one without a picture is
        // not numbered.
        QVERIFY(pages.at(1).contains("Foto 3 von 3 von Leistungsstand"));
        QVERIFY(pages.at(2).contains("Foto 2 von 2 von Mängel"));
        QVERIFY(!pages.join(' ').contains("ohne Bild"));
        QVERIFY(dialogs.calls().isEmpty());
    }

    void photoPagePlacesPicturesAtItsEdges_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("code");
        QTest::newRow("three landscapes") << QSize(400, 300) << 4;
        QTest::newRow("four portraits") << QSize(300, 400) << 15;
    }

    // Calls the drawing of a photo page directly and checks the recorded rectangles against the
    // free area below the photo head.
    void photoPagePlacesPicturesAtItsEdges()
    {
        QFETCH(QSize, size);
        QFETCH(int, code);
        const int picture = m_project->addImage(filledImage(size, Qt::red));
        // Page code 4 takes three landscapes and code 15 four portraits.
        const int count = code == 4 ? 3 : 4;
        for (int i = 0; i < count; ++i)
            document()->appendEntryPhoto1(1, QDate(2012, 3, 7), QStringLiteral("Foto"), picture);
        submitPhotos();
        tests::ScriptedDialogs dialogs;
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(path(QStringLiteral("fotos.pdf"))));
        probe.m_currentEntryId = 1;
        CWlPrintoutReport::PhotoMap photos;
        // Fills the map by photo type; photos.value(1) below is then the list of progress photos.
        probe.get_photo_idents(1, photos);
        probe.startFirstPage(true);
        // Codes below 10 are drawn by the routine for pages led by a landscape, the rest by the
        // one for portraits.
        if (code < 10)
            probe.drawLandscapeFirstPhotoPage(probe.painter(), code, photos.value(1));
        else
            probe.drawPortraitFirstPhotoPage(probe.painter(), code, photos.value(1));
        const QVector<QRectF> images = probe.recorder()->images();
        QCOMPARE(images.size(), count);
        // The photo head takes its height from the top of the body, and the first picture begins
        // right beneath it.
        const int top = probe.bodyTop + probe.m_photoHeadHeight;
        QCOMPARE(images.first().topLeft(), QPointF(probe.marginLeft, top));
        for (const QRectF &image : images) {
            QVERIFY(image.left() >= probe.marginLeft && image.top() >= top);
            // A QRectF ends at top plus height, one past its last row. A picture filling the row
            // bodyBottom therefore reports bodyBottom + 1.
            QVERIFY(image.right() <= probe.marginLeft + probe.contentWidth && image.bottom() <= probe.bodyBottom + 1);
        }
        if (code == 4) {
            // The last picture ends on the area's last row, the middle one is centred between the others.
            QCOMPARE(int(images.at(2).bottom()), probe.bodyBottom + 1);
            // The two gaps may differ by one pixel when the free height does not halve evenly.
            QVERIFY(qAbs((images.at(1).top() - images.at(0).bottom()) - (images.at(2).top() - images.at(1).bottom()))
                    <= 1);
        } else {
            // Two a row, the right ones ending one pixel inside the content's right edge.
            QCOMPARE(int(images.at(1).right()), probe.marginLeft + probe.contentWidth - 1);
            QCOMPARE(images.at(2).left(), qreal(probe.marginLeft));
            // The third portrait opens a second row, so it has to start below the first picture
            // and back at the left margin.
            QVERIFY(images.at(2).top() > images.at(0).bottom());
        }
        // Every photo has its caption.
        QCOMPARE(probe.recorder()->textStrings().filter("von Leistungsstand").size(), count);
        probe.endRecording();
    }

    // Prints the same entry twice, first without photos and then with one, to tie the note to the
    // photo and not to the section's text.
    void photoNoteOnlyWithPhotosOfTheType()
    {
        const int picture = m_project->addImage(filledImage(QSize(40, 30), Qt::red));
        // Gives the progress section a text of its own, so its title is there in both prints.
        projectfixture::execute(document(), {"UPDATE entry SET progress = 'Rohbau fertig'"});
        projectfixture::insertRows(document(), "entry_progress", {"id", "entry_id", "type", "description"},
                                   {{1, 1, 4, "Riss"}, {2, 1, 2, "Gerüst fehlt"}});
        // Read at once, because the second printReport() writes to the same file.
        QVERIFY(!flowText(printReport()).contains("(siehe Fotos)"));
        document()->appendEntryPhoto1(1, QDate(2012, 3, 7), QStringLiteral("Rohbau"), picture);
        QCOMPARE(submitPhotos().size(), 1);
        const QString text = flowText(printReport());
        QCOMPARE(text.count("(siehe Fotos)"), 1);
        // Standing between these two titles, the note belongs to the progress section. The defects
        // have no photo and get none.
        QVERIFY(text.indexOf("Leistungsstand:") < text.indexOf("(siehe Fotos)"));
        QVERIFY(text.indexOf("(siehe Fotos)") < text.indexOf("Mängel:"));
    }

    // Takes three photos through get_photo(): a fully described one, one with a missing company
    // and one whose picture cannot be read.
    void captionItemsOfAPhoto()
    {
        projectfixture::insertRows(document(), "company", CompanyColumns, {companyRow(10, "Meier", "Bau GmbH")});
        const int picture = m_project->addImage(filledImage(QSize(40, 30), Qt::red));
        for (int i = 0; i < 3; ++i)
            document()->appendEntryPhoto1(1, QDate(2012, 3, 7), QStringLiteral("Bild %1").arg(i + 1), picture);
        const QVector<int> ids = submitPhotos();
        QCOMPARE(ids.size(), 3);
        // The second photo gets all texts, with blanks around caption and comment to be trimmed.
        // Company 99 of the third does not exist.
        projectfixture::execute(document(),
                                {QStringLiteral("UPDATE entry_photo SET company_id = 10, caption = ' Decke ', "
                                                "comment = ' trocken ', date = '2012-03-07' WHERE id = %1")
                                     .arg(ids.at(1)),
                                 QStringLiteral("UPDATE entry_photo SET company_id = 99 WHERE id = %1").arg(ids.at(2))});
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        CWlPrintoutReport::PhotoMap photos;
        probe.get_photo_idents(1, photos);
        // Types without photos have no key in the map, not even one with an empty list.
        QCOMPARE(photos.keys(), QList<int>{1});

        QImage image;
        CWlTextCell items;
        QVERIFY(probe.get_photo(ids.at(1), image, items));
        QCOMPARE(image.size(), QSize(40, 30));
        const QStringList texts = itemTexts(items);
        // Number, caption, date, company and comment, in this order.
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.at(0), QStringLiteral("Foto 2 von 3 von Leistungsstand"));
        QCOMPARE(texts.at(1), QStringLiteral("Decke"));
        QCOMPARE(texts.at(2), QStringLiteral("Datum: Mittwoch, 07.03.12"));
        QVERIFY(texts.at(3).contains("Meier"));
        QCOMPARE(texts.at(4), QStringLiteral("trocken"));
        // The caption is the items joined by line breaks, as none of them is empty here.
        QCOMPARE(CWlPrintoutReport::joinCaptionItems(items), texts.join('\n'));

        // A deleted company: four items.
        items.clear();
        QVERIFY(probe.get_photo(ids.at(2), image, items));
        // One item fewer than above: the company line is left out and not printed empty.
        QCOMPARE(itemTexts(items).size(), 4);
        QCOMPARE(itemTexts(items).at(0), QStringLiteral("Foto 3 von 3 von Leistungsstand"));

        // A picture that does not decode leaves image and items as they were.
        const int broken = m_project->addBytes("kein Bild");
        // Points the first photo at bytes that are no picture, so the row exists but decoding has
        // to fail.
        projectfixture::execute(document(), {QStringLiteral("UPDATE entry_photo SET photo_image_id = %1 WHERE id = %2")
                                                 .arg(broken)
                                                 .arg(ids.at(0))});
        items.clear();
        // A fresh null image shows whether the failing call wrote to it.
        QImage untouched;
        QVERIFY(!probe.get_photo(ids.at(0), untouched, items));
        QVERIFY(untouched.isNull());
        QVERIFY(items.isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    // A workforce row taller than a page starts under its heading on the heading's page and goes on line by line:
    // each count stands on the page of its person kind and man-hours.
    void tallWorkforceRowKeepsItsLinesTogether()
    {
        // Puts a section above the workforce, so that its heading does not open the page body and
        // the tall row starts further down.
        projectfixture::insertRows(document(), "entry_attendee", {"id", "entry_id", "comment"},
                                   {{1, 1, "Bauherr und Architekt"}});
        projectfixture::insertRows(document(), "entry_workforce",
                                   {"id", "entry_id", "pos", "comment", "person_count", "person_type"},
                                   {{1, 1, 1, "Kolonnen", 0, ""}});
        QVector<QVariantList> lines;
        // Counts run from 101 to 160, kinds from Kolonne001 to Kolonne060 and hours from 1.25 to
        // 60.25. Distinct words let each one be traced to its page.
        for (int i = 1; i <= 60; ++i)
            lines << QVariantList{i, 1, 1, 100 + i, QStringLiteral("Kolonne%1").arg(i, 3, 10, QLatin1Char('0')),
                                  i + 0.25};
        projectfixture::insertRows(document(), "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"}, lines);
        tests::ScriptedDialogs dialogs;
        const QString pdf = printReport();
        QVERIFY(tests::PdfText::pageCount(pdf) >= 2);
        const QMultiHash<QString, int> pageOf = reporttests::pagesOfWords(pdf);
        // The heading and the first line of its row must be on the same page, although the row
        // does not fit there as a whole.
        QCOMPARE(pageOf.values("Bau-Besetzung:"), pageOf.values("Kolonne001"));
        // Names a line whose count, kind and hours are on different pages; an empty result means
        // the 60 lines stayed together.
        const QString apart = reporttests::staffingLineApart(pageOf, 60);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }

    // A caption beside its photo holding a word wider than its box prints whole where the room beside the photo
    // holds it; one longer than that room ends in "usw...".
    void captionPrintsWholeWhereItFits_data()
    {
        // The number of words sets how much room the caption needs; the picture's shape decides
        // how much there is beside it.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("whole");
        QTest::newRow("landscape, short") << QSize(400, 300) << 1 << true;
        QTest::newRow("landscape, three long words") << QSize(400, 300) << 3 << true;
        QTest::newRow("portrait, three long words") << QSize(300, 400) << 3 << true;
        QTest::newRow("landscape, far too long") << QSize(400, 300) << 40 << false;
    }

    void captionPrintsWholeWhereItFits()
    {
        QFETCH(QSize, size);
        QFETCH(int, words);
        QFETCH(bool, whole);
        const int picture = m_project->addImage(filledImage(size, Qt::red));
        document()->appendEntryPhoto1(1, QDate(2012, 3, 7), QStringLiteral("Foto"), picture);
        const QVector<int> ids = submitPhotos();
        QCOMPARE(ids.size(), 1);
        // Has no blank to wrap at, so it must be broken to stay in the box.
        const QString word = QStringLiteral("Brandschutzklappenwartungsprotokollnachweisunterlagenverzeichnis");
        QStringList caption{QStringLiteral("Decke")};
        for (int i = 0; i < words; ++i)
            caption << word;
        // Closes the caption with a word of its own, whose presence in the print shows that the
        // caption reached its end.
        caption << QStringLiteral("Ende");
        projectfixture::execute(document(), {QStringLiteral("UPDATE entry_photo SET caption = '%1', "
                                                            "comment = 'trocken', date = '2012-03-07' WHERE id = %2")
                                                 .arg(caption.join(QLatin1Char(' ')))
                                                 .arg(ids.at(0))});
        tests::ScriptedDialogs dialogs;
        const QString pdf = printReport();
        const QString text = tests::PdfText::drawnText(pdf);
        // The mark for a cut caption must appear in the far too long case and must be missing in
        // the others.
        QCOMPARE(text.contains(QStringLiteral("usw...")), !whole);
        QVERIFY(text.contains(QStringLiteral("Foto 1 von 1 von Leistungsstand")));
        if (whole) {
            // Date and comment follow the caption text, so finding them as well means nothing was
            // cut behind it.
            for (const QString &shown : {QStringLiteral("Ende"), QStringLiteral("Datum:"),
                                         QStringLiteral("trocken")})
                QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" in: ") + text));
        }
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }

    // A photo is decoded once, at most at the size it is printed in; a smaller one is enlarged by the page.
    void photosAreDecodedAtMostAtTheirPrintedSize_data()
    {
        // The box is 600 by 600 in each case. Decoded is the size of the image in memory, printed
        // the size it takes on the page.
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QSize>("printed");
        // 1200x900 is halved to fit the box, and the picture is decoded at that size straight
        // away.
        QTest::newRow("larger JPEG") << QSize(1200, 900) << QByteArray("JPG") << QSize(600, 450) << QSize(600, 450);
        QTest::newRow("larger PNG") << QSize(900, 1200) << QByteArray("PNG") << QSize(450, 600) << QSize(450, 600);
        // Decoding keeps the stored 300x200. The printed size is doubled to 600x400, where the
        // width reaches the box.
        QTest::newRow("smaller") << QSize(300, 200) << QByteArray("JPG") << QSize(300, 200) << QSize(600, 400);
        QTest::newRow("fitting") << QSize(600, 450) << QByteArray("JPG") << QSize(600, 450) << QSize(600, 450);
        QTest::newRow("no picture") << QSize() << QByteArray() << QSize(0, 0) << QSize(0, 0);
    }

    void photosAreDecodedAtMostAtTheirPrintedSize()
    {
        QFETCH(QSize, stored);
        QFETCH(QByteArray, format);
        QFETCH(QSize, decoded);
        QFETCH(QSize, printed);
        // Bytes that are no picture are the default and stay in place for the case without a
        // format.
        QByteArray picture("kein Bild");
        if (!format.isEmpty()) {
            picture.clear();
            QBuffer buffer(&picture);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(filledImage(stored, Qt::darkGreen).save(&buffer, format.constData()));
        }
        // Starts with a value no case expects, so the call has to set the size, to 0x0 when it
        // fails too.
        QSize printedSize(-1, -1);
        // The image already has the size to be decoded, as it would after an earlier photo of the
        // same size. In the failing case it is 5x5 and has to come back empty.
        QImage image = filledImage(decoded.isEmpty() ? QSize(5, 5) : decoded, Qt::white);
        // constBits() does not detach the image, so this address can be compared later to see
        // whether the memory was kept.
        const uchar *memory = image.constBits();
        QCOMPARE(CWlPrintoutReport::decodePhoto(picture, 600, 600, image, printedSize), !decoded.isEmpty());
        QCOMPARE(image.size(), decoded);
        QCOMPARE(printedSize, printed);
        // The memory of a picture of the size is used again.
        if (!decoded.isEmpty() && format == "JPG")
            QCOMPARE(image.constBits(), memory);
    }

    void joinTrimsTheCaption()
    {
        // No items at all give an empty caption.
        QCOMPARE(CWlPrintoutReport::joinCaptionItems({}), QString());
        // Joined by line breaks the items read "\na\n\nb\n". Trimming takes the outer breaks,
        // while the empty item between a and b stays as a blank line.
        QCOMPARE(CWlPrintoutReport::joinCaptionItems({CWlTextItem(""), CWlTextItem("a"), CWlTextItem(""),
                                                      CWlTextItem("b"), CWlTextItem("")}),
                 QStringLiteral("a\n\nb"));
    }

    // The lines are those expected at a width that just holds "ab  cd".
    void captionWraps_data()
    {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("two blanks stay") << "ab  cd" << QStringList{"ab  cd"};
        // "ab cd" is narrower than the measured text and fits, with "ef" added it is too wide, so
        // the line breaks there and the blank at the break is dropped.
        QTest::newRow("wraps at the width") << "ab cd ef gh" << QStringList{"ab cd", "ef gh"};
        // A paragraph without a word gives no line, not an empty one.
        QTest::newRow("blanks only") << "   " << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void captionWraps()
    {
        QFETCH(QString, paragraph);
        QFETCH(QStringList, lines);
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        QVERIFY(probe.layOutOnRecorder(path(QStringLiteral("umbruch.pdf"))));
        probe.painter()->setFont(probe.m_smallFont);
        // Measured in the caption font set just before. The two extra pixels keep the text itself
        // from wrapping through rounding.
        const int width = CWlPrintout::singleLineTextRect(probe.painter(), QStringLiteral("ab  cd")).width() + 2;
        QCOMPARE(probe.wrapCaptionParagraph(probe.painter(), width, paragraph), lines);
        probe.endRecording();
    }

    // A word wider than the caption breaks inside, its pieces on lines of their own within the width.
    void captionBreaksAWideWord()
    {
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        QVERIFY(probe.layOutOnRecorder(path(QStringLiteral("umbruch.pdf"))));
        QPainter *painter = probe.painter();
        painter->setFont(probe.m_smallFont);
        const int width = CWlPrintout::singleLineTextRect(painter, QStringLiteral("ab  cd")).width() + 2;
        const QStringList lines =
            probe.wrapCaptionParagraph(painter, width, QStringLiteral("ab Donaudampfschifffahrt cd"));
        // More than three lines means the two short words and at least two pieces of the long one.
        QVERIFY2(lines.size() > 3, qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.first(), QStringLiteral("ab"));
        QCOMPARE(lines.last(), QStringLiteral("cd"));
        // The lines between the first and the last join to the word again, without a hyphen and
        // without a lost letter.
        QCOMPARE(lines.mid(1, lines.size() - 2).join(QString()), QStringLiteral("Donaudampfschifffahrt"));
        for (const QString &line : lines)
            QVERIFY2(CWlPrintout::singleLineTextRect(painter, line).width() <= width, qPrintable(line));
        probe.endRecording();
    }

    void captionCutWithEllipsis_data()
    {
        QTest::addColumn<int>("boxLines");
        QTest::addColumn<QStringList>("drawn");
        // The mark takes the place of the fourth line, so a box for four shows three lines of the
        // caption.
        QTest::newRow("four lines") << 4 << QStringList{"Zeile 1", "Zeile 2", "Zeile 3", "usw..."};
        // A box for a single line still shows the first one, with the mark as a second text after
        // it.
        QTest::newRow("one line") << 1 << QStringList{"Zeile 1", "usw..."};
        // A caption that fits exactly must be printed without the mark.
        QTest::newRow("all seven") << 7
                                   << QStringList{"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4",
                                                  "Zeile 5", "Zeile 6", "Zeile 7"};
    }

    void captionCutWithEllipsis()
    {
        QFETCH(int, boxLines);
        QFETCH(QStringList, drawn);
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        QVERIFY(probe.layOutOnRecorder(path(QStringLiteral("text.pdf"))));
        probe.startFirstPage(true);
        probe.painter()->setFont(probe.m_smallFont);
        // Measures one line with the wrapping flags of the caption itself, so that the box below
        // fits a whole number of lines.
        const int h = ReportProbe::textRect(probe.painter(), QRect(0, 0, 1000, 0), QStringLiteral("Zeile 1"),
                                            CWlPrintoutReport::WrapFlags)
                          .height();
        // Lines overlap by one row.
        const QRect box(100, 200, 1000, boxLines * (h - 1) + 1);
        QStringList caption;
        for (int i = 1; i <= 7; ++i)
            caption << QStringLiteral("Zeile %1").arg(i);
        probe.drawPhotoCaption(probe.painter(), box, caption.join('\n'));
        // Compares all the recorded texts, so a line drawn after the mark would be noticed.
        QCOMPARE(probe.recorder()->textStrings(), drawn);
        probe.endRecording();
    }

    // Sixty defects do not fit on one page. The list has to go on without repeating its title or
    // losing a row at a break.
    void longDefectListCarriesOnAcrossPages()
    {
        Rows rows;
        // Three-digit numbers with an x at the end make each description a word that can be
        // counted in the text.
        for (int i = 1; i <= 60; ++i)
            rows << QVariantList{i, 1, 4, QStringLiteral("Mangelbeschreibung%1x").arg(i, 3, 10, QLatin1Char('0'))};
        projectfixture::insertRows(document(), "entry_progress", {"id", "entry_id", "type", "description"}, rows);
        tests::ScriptedDialogs dialogs;
        const QString pdf = printReport();
        const int count = tests::PdfText::pageCount(pdf);
        QVERIFY(count > 1);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), count);
        // Each page names its own number and the same total.
        for (int k = 0; k < count; ++k)
            QVERIFY(pages.at(k).contains(QStringLiteral("Seite %1/%2").arg(k + 1).arg(count)));
        const QString text = pages.join(' ');
        // The title stands at the start of the section alone; the pages that carry it on do not
        // repeat it.
        QCOMPARE(text.count("Mängel:"), 1);
        // A count of 1 finds both kinds of error at a page break, a row left out and a row printed
        // on both pages.
        for (int i = 1; i <= 60; ++i)
            QCOMPARE(text.count(QStringLiteral("Mangelbeschreibung%1x").arg(i, 3, 10, QLatin1Char('0'))), 1);
        QVERIFY(dialogs.calls().isEmpty());
    }
};

WL_TEST_MAIN(TestCWlPrintoutReportSequence)
#include "tst_cwlprintoutreport_sequence.moc"
