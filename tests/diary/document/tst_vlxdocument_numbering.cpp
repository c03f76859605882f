/*
 * Checks how VLXDocument takes report numbers apart, formats them by lock state and picks the
 * number of the next report. Each test gets a fresh document, fills it through projectfixture and
 * then compares two views of it: the model, which includes pending edits, and the file, read by
 * SQL. The two differ until the model is submitted, and several checks rest on that difference.
 * ScriptedDialogs has to stand ready, with its answer queued, before appendEntry() runs, because
 * the message boxes come up inside that call.
 */
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QTime>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// The leading space belongs to the suffix, so cutting it from "007 (Entwurf)" leaves "007" without
// a trailing blank.
const QString Draft = QStringLiteral(" (Entwurf)");

// Reports of the given numbers; a number without the draft suffix is a locked report.
QVector<projectfixture::Report> reportsNumbered(const QStringList &numbers)
{
    // The lock state follows from the text: "012a" becomes a locked report, "007 (Entwurf)" a
    // draft. The rows keep the order of the list, which matters where the first row sets the width
    // of new numbers.
    QVector<projectfixture::Report> reports;
    for (const QString &number : numbers)
        reports.append({number, !number.endsWith(Draft)});
    return reports;
}

// Reads the model rather than the file, so a row that is appended but not yet submitted is listed
// too. The count comes from rowCountFetched() because Qt's SQL models load long results in
// portions and rowCount() may cover only the rows loaded so far.
QStringList modelNumbers(VLXDocument *document)
{
    QStringList numbers;
    VLXAllEntryTableModel *model = document->modelEntryAll();
    for (int row = 0; row < rowCountFetched(model); ++row)
        numbers << model->value(row, QStringLiteral("number")).toString();
    return numbers;
}

// The counterpart of modelNumbers(): a pending row does not show here. Without ORDER BY, SQL
// promises no order, and the comparisons with fixed lists could fail by chance.
QStringList fileNumbers()
{
    QStringList numbers;
    for (const QVariant &number : queryColumn("SELECT number FROM entry ORDER BY id"))
        numbers << number.toString();
    return numbers;
}

} // namespace

// QtTest runs the private slots as tests; a slot ending in _data fills the table for the slot it
// is named after, which then runs once per table row.
class TestVLXDocumentNumbering : public QObject
{
    Q_OBJECT

private:
    // Made in init() and deleted in cleanup(), so it is valid only while a test function runs.
    VLXDocument *m_document = nullptr;

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Runs before every row of a data table as well, so numbers, counters and pending edits of one
    // row never reach the next.
    void init()
    {
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    // QtTest calls this after a failed comparison too, so the document is closed before the next
    // init() makes another.
    void cleanup()
    {
        m_document->closeDocument();
        delete m_document;
    }

    // The parts expected of a number: the count of leading digits, or -1 without any; those digits
    // with at most one letter directly behind them; their value; and that letter, or a null QChar.
    void numberParts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("value");
        QTest::addColumn<QChar>("letter");
        // The blank after the digits ends the number, so the "E" of the suffix is not taken for
        // its letter.
        QTest::newRow("draft") << "012 (Entwurf)" << 3 << "012" << 12 << QChar();
        QTest::newRow("draft with letter") << "012a (Entwurf)" << 3 << "012a" << 12 << QChar('a');
        QTest::newRow("locked with letter") << "012a" << 3 << "012a" << 12 << QChar('a');
        QTest::newRow("locked") << "012" << 3 << "012" << 12 << QChar();
        // Four digits and the letter "b" are kept, the "7" is dropped; the leading zeros count as
        // digits but leave the value at 12.
        QTest::newRow("anything after the letter goes") << "0012b7" << 4 << "0012b" << 12 << QChar('b');
        QTest::newRow("one digit") << "7" << 1 << "7" << 7 << QChar();
        QTest::newRow("empty") << "" << -1 << "" << 0 << QChar();
        // A letter counts only behind a digit, so the "S" is not reported as one.
        QTest::newRow("no leading digit") << "Sonder (Entwurf)" << -1 << "" << 0 << QChar();
    }

    void numberParts()
    {
        QFETCH(QString, number);
        QFETCH(int, digits);
        QFETCH(QString, base);
        QFETCH(int, value);
        QFETCH(QChar, letter);
        // The locked report "001" only provides row 0; its number is replaced in the model below.
        projectfixture::setReports(m_document, {{"001", true}});
        projectfixture::setPredecessorNumbers(m_document, {{number, "/alt/Haus.wl2"}});
        // The helpers read what the model holds, pending edits included.
        QVERIFY(m_document->modelEntryAll()->setValue(0, QStringLiteral("number"), number));

        // The static helper works on a text, the others on a row. All must agree, whether the
        // number stands in the document's own reports or, for externalEntryNumberText(), in the
        // predecessor list.
        QCOMPARE(VLXDocument::numberDigits(number), digits);
        QCOMPARE(m_document->entryNumberDigits(0), digits);
        QCOMPARE(m_document->entryNumberText(0), base);
        QCOMPARE(m_document->externalEntryNumberText(0), base);
        QCOMPARE(m_document->entryNumberValue(0), value);
        QCOMPARE(m_document->entryNumberLetter(0), letter);
    }

    void highestValueAndId()
    {
        // The highest number stands in the middle row and carries a letter: "012a" counts as 12,
        // so neither the last row nor a comparison of whole texts decides.
        projectfixture::setReports(m_document, reportsNumbered({"003", "012a", "007 (Entwurf)"}));
        QCOMPARE(m_document->maxEntryNumberValue(), 12);
        QCOMPARE(m_document->maxEntryId(), 3);
        // The result is the zero-based row, here 3 behind three reports. The new row is not
        // submitted yet, but the maxima already include it: value 13, id 4.
        QCOMPARE(m_document->appendEntry(), 3);
        QCOMPARE(m_document->maxEntryNumberValue(), 13);
        QCOMPARE(m_document->maxEntryId(), 4);
        // Without reports both maxima are 0 rather than -1, so the highest value plus one gives 1
        // for the first report.
        projectfixture::setReports(m_document, {});
        QCOMPARE(m_document->maxEntryNumberValue(), 0);
        QCOMPARE(m_document->maxEntryId(), 0);
    }

    void displayNumber_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("locked loses the suffix") << true << "007 (Entwurf)" << "007";
        QTest::newRow("locked keeps its letter") << true << "007a (Entwurf)" << "007a";
        // The suffix goes behind the letter, not between it and the digits.
        QTest::newRow("draft gains the suffix") << false << "007a" << "007a (Entwurf)";
        QTest::newRow("draft with suffix stays") << false << "007 (Entwurf)" << "007 (Entwurf)";
        QTest::newRow("locked without suffix stays") << true << "007" << "007";
        // Cut back to its digits, such a number would be emptied.
        QTest::newRow("locked without digits stays") << true << "Sonder (Entwurf)" << "Sonder (Entwurf)";
        // Numbers of another form, as imports bring them, lose nothing but the suffix.
        QTest::newRow("locked year and number stays") << true << "2024/17" << "2024/17";
        QTest::newRow("locked number with a remark stays") << true << "012 Nachtrag" << "012 Nachtrag";
        // A draft gains the suffix only if its number is digits with an optional letter; "007a" is
        // of that form, "012 Nachtrag" is not.
        QTest::newRow("draft number with a remark stays") << false << "012 Nachtrag" << "012 Nachtrag";
    }

    void displayNumber()
    {
        QFETCH(bool, locked);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // No data row stores or expects "001 (Entwurf)", so the last check notices any write to
        // the file.
        projectfixture::setReports(m_document, {{"001 (Entwurf)", false}});
        VLXAllEntryTableModel *model = m_document->modelEntryAll();
        QVERIFY(model->setValue(0, QStringLiteral("locked"), locked ? 1 : 0));
        QVERIFY(model->setValue(0, QStringLiteral("number"), stored));
        m_document->updateDisplayNumber(0);
        QCOMPARE(model->value(0, QStringLiteral("number")).toString(), expected);
        // Only the model changes.
        QCOMPARE(fileNumbers(), QStringList({"001 (Entwurf)"}));
    }

    void appendEntry_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("afterwards");
        QTest::addColumn<QString>("created");
        QTest::addColumn<int>("widenedTo"); // 0: no widening

        // The highest value is 0 here, and without a first row to copy the width from, three
        // digits are used.
        QTest::newRow("no reports") << QStringList() << QStringList() << "001 (Entwurf)" << 0;
        QTest::newRow("highest 998") << QStringList{"001", "998 (Entwurf)"} << QStringList{"001", "998 (Entwurf)"}
                                     << "999 (Entwurf)" << 0;
        // 999 + 1 = 1000 does not fit the three digits of the first row, so each existing number
        // gets a zero in front, while letters and suffixes stay: "012a" becomes "0012a".
        QTest::newRow("highest 999 widens to four")
            << QStringList{"001", "012a", "999 (Entwurf)"} << QStringList{"0001", "0012a", "0999 (Entwurf)"}
            << "1000 (Entwurf)" << 4;
        // 9999 + 1 = 10000 fits the five digits of "00001", so nothing is rewritten and no notice
        // appears.
        QTest::newRow("first row with five digits") << QStringList{"00001 (Entwurf)", "09999"}
                                                    << QStringList{"00001 (Entwurf)", "09999"} << "10000 (Entwurf)" << 0;
        QTest::newRow("highest 9999 widens to five") << QStringList{"0001", "9999"} << QStringList{"00001", "09999"}
                                                     << "10000 (Entwurf)" << 5;
        // The width comes from the first row, not from the report with the highest value: 5 + 1 =
        // 6 is written as "0006", and "005" keeps its three digits.
        QTest::newRow("width of the first row") << QStringList{"0001", "005"} << QStringList{"0001", "005"}
                                                << "0006 (Entwurf)" << 0;
        // "041b" counts as 41 although it is not in the last row; the next number is 042, without
        // a letter.
        QTest::newRow("highest anywhere") << QStringList{"003", "041b", "002"} << QStringList{"003", "041b", "002"}
                                          << "042 (Entwurf)" << 0;
        // One zero per number, whatever the width: widening keys on the first row alone.
        QTest::newRow("widening adds one zero each") << QStringList{"01", "999"} << QStringList{"001", "0999"}
                                                     << "1000 (Entwurf)" << 4;
    }

    void appendEntry()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, afterwards);
        QFETCH(QString, created);
        QFETCH(int, widenedTo);
        projectfixture::setReports(m_document, reportsNumbered(numbers));
        // The starting value, so that the 2 found later shows one step per appended report.
        QCOMPARE(queryValue("SELECT entrycounter FROM vlx"), QVariant(1));

        tests::ScriptedDialogs dialogs;
        // Stored to the second.
        const QTime now = QTime::currentTime();
        // Cuts the milliseconds off: a report made at 10:15:30.700 is stored as 10:15:30, which
        // would count as earlier than the uncut time.
        const QTime before(now.hour(), now.minute(), now.second());
        const int row = m_document->appendEntry();
        QCOMPARE(row, numbers.size());

        VLXAllEntryTableModel *model = m_document->modelEntryAll();
        QCOMPARE(modelNumbers(m_document), afterwards + QStringList(created));
        // Ids start at 1 and rows at 0, so the id is one above the row.
        QCOMPARE(model->value(row, QStringLiteral("id")).toInt(), numbers.size() + 1);
        QCOMPARE(model->value(row, QStringLiteral("locked")), QVariant(0));
        QCOMPARE(model->value(row, QStringLiteral("inspection_date")), QVariant(QDate::currentDate()));
        QVERIFY(model->value(row, QStringLiteral("inspection_time_from")).toTime() >= before);
        QCOMPARE(model->value(row, QStringLiteral("print_notice")), QVariant(true));
        QCOMPARE(model->value(row, QStringLiteral("print_telephone_notice")), QVariant(true));
        QCOMPARE(model->value(row, QStringLiteral("construction_material_sample")), QVariant(false));
        QVERIFY(model->value(row, QStringLiteral("persistent_document")).isNull());
        // Qt's table model heads an inserted row with "*" until it is submitted, which shows that
        // the report is still pending.
        QCOMPARE(model->headerData(row, Qt::Vertical).toString(), QStringLiteral("*"));

        // The counter is stored at once; a widening rewrites the file's numbers; the new report waits for its
        // caller's submission.
        QCOMPARE(queryValue("SELECT entrycounter FROM vlx"), QVariant(2));
        QCOMPARE(fileNumbers(), afterwards);

        if (widenedTo == 0) {
            QCOMPARE(dialogs.calls().size(), 0);
        } else {
            QCOMPARE(dialogs.calls().size(), 1);
            const tests::RecordedDialog notice = dialogs.last();
            QCOMPARE(notice.kind, tests::RecordedDialog::Notice);
            QVERIFY(notice.message.parent == nullptr);
            // The notice has no button and expects no answer, which is why none was queued above.
            QCOMPARE(notice.message.buttons, QMessageBox::StandardButtons(QMessageBox::NoButton));
            QCOMPARE(notice.message.title, QStringLiteral("Umstellung der Datenbank"));
            QCOMPARE(notice.message.text,
                     QStringLiteral("Der Baubericht Nr. %1 wird angelegt. Die Datenbank wird jetzt auf %2-stellige "
                                    "Berichtsnummern umgestellt.\nDieser Vorgang kann einige Minuten dauern.")
                         .arg(widenedTo == 4 ? "1000" : "10000")
                         .arg(widenedTo));
        }

        // Takes the part of the caller: only this submission brings the new report into the file.
        QVERIFY(model->submitAllLogged());
        QCOMPARE(fileNumbers(), afterwards + QStringList(created));
        QCOMPARE(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'entry'"), QVariant(numbers.size() + 1));
    }

    void refusedAfter99999()
    {
        // 99999 + 1 = 100000 would need six digits. The first row already has five, so the refusal
        // comes from the limit and not from a widening.
        projectfixture::setReports(m_document, reportsNumbered({"00001", "99999 (Entwurf)"}));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(m_document->appendEntry(), -1);
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.parent == nullptr);
        QCOMPARE(box.title, QStringLiteral("Bauberichtnummer ungültig "));
        QCOMPARE(box.text, QStringLiteral("Sie können keinen Baubericht mit einer Bauberichtnummer größer 99999 anlegen.\n"
                                          "Reduzieren Sie die höchste Bauberichtnummer oder legen Sie eine neue Datei an."));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(modelNumbers(m_document), QStringList({"00001", "99999 (Entwurf)"}));
        // The refusal must leave no trace: no row, no pending edit in either model and the counter
        // still at 1. A leftover edit would reach the file with the next submission.
        QVERIFY(!m_document->modelEntryAll()->isDirty());
        QVERIFY(!m_document->modelVlx()->isDirty());
        QCOMPARE(queryValue("SELECT entrycounter FROM vlx"), QVariant(1));
    }

    // Every row runs against the reports 001 and 011, so the number to be given is 012 each time
    // and only the predecessor list varies.
    void predecessorNumbers_data()
    {
        QTest::addColumn<QStringList>("predecessors"); // number and path, by turns
        QTest::addColumn<int>("answer");                // QMessageBox button; NoButton: no question expected
        QTest::addColumn<QString>("asked");             // the number the question shows
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("created");           // empty: refused

        // For the comparison 012 is padded to the predecessor's four digits, and the question
        // shows this padded form; the report made after a yes is still "012 (Entwurf)".
        QTest::newRow("longer predecessor number, no") << QStringList{"0012", "/alt/Haus.wl2"} << int(QMessageBox::No)
                                                       << "0012" << "/alt/Haus.wl2" << "";
        QTest::newRow("longer predecessor number, yes") << QStringList{"0012", "/alt/Haus.wl2"} << int(QMessageBox::Yes)
                                                        << "0012" << "/alt/Haus.wl2" << "012 (Entwurf)";
        // Here the predecessor's number is the shorter one: "12" matches 012, and the question
        // shows three digits.
        QTest::newRow("shorter predecessor number") << QStringList{"12", "/alt/A.wl2"} << int(QMessageBox::Yes) << "012"
                                                    << "/alt/A.wl2" << "012 (Entwurf)";
        // The draft suffix plays no part in the match, so a predecessor's draft occupies its
        // number too.
        QTest::newRow("predecessor draft") << QStringList{"012 (Entwurf)", "/alt/A.wl2"} << int(QMessageBox::No) << "012"
                                           << "/alt/A.wl2" << "";
        // The letter is part of the compared text, so "012a" leaves 012 free although both have
        // the value 12.
        QTest::newRow("letter never matches") << QStringList{"012a", "/alt/A.wl2"} << int(QMessageBox::NoButton) << ""
                                              << "" << "012 (Entwurf)";
        QTest::newRow("other numbers") << QStringList{"011", "/alt/A.wl2", "013", "/alt/A.wl2"}
                                       << int(QMessageBox::NoButton) << "" << "" << "012 (Entwurf)";
        // The candidate keeps the zeros an earlier row gave it.
        QTest::newRow("candidate stays widened") << QStringList{"00013", "/alt/A.wl2", "012", "/alt/B.wl2"}
                                                 << int(QMessageBox::Yes) << "00012" << "/alt/B.wl2" << "012 (Entwurf)";
    }

    void predecessorNumbers()
    {
        QFETCH(QStringList, predecessors);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QString, path);
        QFETCH(QString, created);
        QVector<QPair<QString, QString>> rows;
        // Turns the flat list into pairs of number and path, two entries per step.
        for (int i = 0; i + 1 < predecessors.size(); i += 2)
            rows.append({predecessors.at(i), predecessors.at(i + 1)});
        projectfixture::setPredecessorNumbers(m_document, rows);
        projectfixture::setReports(m_document, reportsNumbered({"001", "011 (Entwurf)"}));

        tests::ScriptedDialogs dialogs;
        // An answer is queued only where a question is due; in the other rows the check below
        // expects no dialog at all.
        if (answer != QMessageBox::NoButton)
            dialogs.answer(QMessageBox::StandardButton(answer));
        const int row = m_document->appendEntry();

        if (answer == QMessageBox::NoButton) {
            QCOMPARE(dialogs.calls().size(), 0);
        } else {
            QCOMPARE(dialogs.calls().size(), 1);
            const platform::ui::MessageRequest box = dialogs.last().message;
            QCOMPARE(box.icon, QMessageBox::Question);
            QVERIFY(box.parent == nullptr);
            QCOMPARE(box.title, QStringLiteral("Warnung"));
            QCOMPARE(box.text, QStringLiteral("Die Nummer %1 ist bereits in der Vorgänger-Datei %2 vergeben!\n"
                                              "Nummer trotzdem vergeben?")
                                   .arg(asked, path));
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
            QCOMPARE(box.defaultButton, QMessageBox::NoButton);
        }
        // An empty "created" stands for the answer no: the result is -1, and neither the reports
        // nor the counter may have changed.
        if (created.isEmpty()) {
            QCOMPARE(row, -1);
            QCOMPARE(modelNumbers(m_document), QStringList({"001", "011 (Entwurf)"}));
            QCOMPARE(queryValue("SELECT entrycounter FROM vlx"), QVariant(1));
        } else {
            QCOMPARE(row, 2);
            QCOMPARE(m_document->modelEntryAll()->value(row, QStringLiteral("number")), QVariant(created));
            QCOMPARE(queryValue("SELECT entrycounter FROM vlx"), QVariant(2));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it;
// without that its meta-object would be missing at link time.
WL_TEST_MAIN(TestVLXDocumentNumbering)
#include "tst_vlxdocument_numbering.moc"
