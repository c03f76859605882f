// Every printout of the diary, made through the main window from a project whose texts are long, prints no text
// over another; where every text is one word too long for any column, each prints every word whole.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/report/staffinglines.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

using appfixture::documentOf;
using appfixture::formAction;
using appfixture::PrintAsks;

namespace {

// Words as a site report has them, a long compound among them.
const QStringList Words = {"Die",      "Abdichtung", "der",        "Grundstücksentwässerungsanlage", "am",
                           "östlichen", "Giebel",    "wurde",      "nach",                           "Rücksprache",
                           "mit",      "dem",        "Bauleiter",  "vollständig",                    "erneuert",
                           "und",      "abgenommen", "Restarbeiten", "folgen",                       "nächste",
                           "Woche",    "Pfeiler",    "Auflager",   "Stoffiberg",                     "Kaufleute",
                           "Brandschutzfläche"};

// Words whose letters a font may join into one glyph; the PDF's text holds them as typed. Every text ends with
// them.
const QStringList JoinableWords = {"Pfeiler", "Auflager", "fließen", "Stoffiberg", "Kaufleute", "fix",
                                   "Brandschutzfläche"};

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
bool keepsItsValue(const QString &column)
{
    static const QStringList kept = {"number", "persistent_document_ct", "document", "plz"};
    return kept.contains(column);
}

// A value for a column that may not be NULL, by its declared type; the text ones are made long afterwards.
QVariant plainValue(const QString &type)
{
    if (type.startsWith(QLatin1String("INTEGER")) || type.startsWith(QLatin1String("REAL")))
        return 0;
    if (type == QLatin1String("DATE"))
        return QStringLiteral("2024-05-06");
    if (type == QLatin1String("TIME"))
        return QStringLiteral("08:00:00");
    // Empty, not NULL.
    return QStringLiteral("");
}

struct Column {
    QString name;
    QString type;
    bool required;
};

QVector<Column> columnsOf(const QString &table)
{
    QVector<Column> columns;
    QSqlQuery info(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), VLXDocument::database());
    while (info.next()) {
        columns.append({info.value(1).toString(), info.value(2).toString().toUpper(),
                        info.value(3).toBool() && info.value(4).isNull()});
    }
    return columns;
}

// Rows of a table with the values given and a plain value in every other column that may not be NULL.
void insertRows(VLXDocument *document, const QString &table, const QVector<QVariantMap> &rows)
{
    const QVector<Column> columns = columnsOf(table);
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    QVector<QVariantList> values;
    for (const QVariantMap &row : rows) {
        QVariantList line;
        for (const Column &column : columns)
            line << row.value(column.name, column.required ? plainValue(column.type) : QVariant());
        values << line;
    }
    projectfixture::insertRows(document, table, names, values);
}

// The row with the values of extra added or replaced.
QVariantMap with(QVariantMap row, const QVariantMap &extra)
{
    for (auto value = extra.cbegin(); value != extra.cend(); ++value)
        row.insert(value.key(), value.value());
    return row;
}

// The id of the first staffing line; line i (from 1) counts 100 + i persons working i,25 hours. Each workforce
// row has two, so that its sums differ from its lines.
const int StaffingLineIds = 1501;

// The tall texts: the street and name of a company the reports name, and a staffing line's person type, each of 80
// lines "Hoch<kind><line>" with words after them, the person type's lines apart by line breaks. The company has no
// photos, whose captions end in "usw..." where they are too long.
const int TallLines = 80;
const QRegularExpression TallLineMark(QStringLiteral("^Hoch([A-C])(\\d{3})$"));

QString tallText(QChar kind, QChar separator)
{
    QStringList lines;
    for (int line = 1; line <= TallLines; ++line)
        lines << QStringLiteral("Hoch%1%2 Grundstücksentwässerungsanlage").arg(kind).arg(line, 3, 10, QLatin1Char('0'));
    return lines.join(separator);
}

QStringList tallBlockStatements()
{
    return {QStringLiteral("UPDATE company SET street = '%1', company = '%2' WHERE id = 303")
                .arg(tallText(QLatin1Char('A'), QLatin1Char(' ')), tallText(QLatin1Char('B'), QLatin1Char(' '))),
            QStringLiteral("UPDATE entry_time_recording SET person_type = '%1' WHERE id = %2")
                .arg(tallText(QLatin1Char('C'), QLatin1Char('\n')))
                .arg(StaffingLineIds)};
}

// The texts the project is filled with: words, one long word each, or words with a few texts taller than a page.
enum class Texts { Words, LongWords, TallBlocks };

// The Greek letters of the long words, which no other text of the printouts holds, and the mark that opens each.
const QString GreekLetters = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψ");
const QChar WordMark(0x03C9); // ω
const int LongWordLength = 200;

// A word of 200 letters, different for each seed below 529: "ω", the seed in two letters, "ω" and letters drawn
// from the seed; no "ω" stands anywhere else, so that every piece of it is found wherever a printout breaks it.
QString longWord(int seed)
{
    const int base = GreekLetters.size();
    QString word = QString(WordMark) + GreekLetters.at(seed / base % base) + GreekLetters.at(seed % base) + WordMark;
    quint32 state = quint32(seed) * 2654435761u + 1u;
    while (word.size() < LongWordLength) {
        state = state * 1103515245u + 12345u;
        word += GreekLetters.at(int((state >> 16) % quint32(base)));
    }
    return word;
}

// Sets every text column of the report tables, the companies and the project to a text of its own: words, about
// as long as long texts are, or one long word.
QStringList textStatements(Texts texts)
{
    QStringList statements;
    int seed = 0;
    for (const QVariant &value :
         projectfixture::queryColumn(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                    "(name LIKE 'entry%' OR name IN ('company', 'vlx'))"))) {
        const QString table = value.toString();
        for (const Column &column : columnsOf(table)) {
            if (!(column.type.startsWith(QLatin1String("TEXT")) || column.type.startsWith(QLatin1String("VARCHAR")))
                || keepsItsValue(column.name))
                continue;
            if (texts == Texts::LongWords) {
                statements << QStringLiteral("UPDATE \"%1\" SET \"%2\" = '%3'")
                                  .arg(table, column.name, longWord(seed++));
                continue;
            }
            // Names and contact lines are shorter than descriptions, but still longer than usual.
            const int length = table == QLatin1String("company") ? 70 : 160;
            const QString text = longText(seed++, length) + QLatin1Char(' ') + JoinableWords.join(QLatin1Char(' '));
            // A staffing line's kind begins with the number of its line.
            const QString start = table == QLatin1String("entry_time_recording") && column.name == "person_type"
                                      ? QStringLiteral("'Kolonne' || substr('00' || (id - %1), -3) || ' ' || ")
                                            .arg(StaffingLineIds - 1)
                                      : QString();
            statements << QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3'%4 ' || id").arg(table, column.name, start, text);
        }
    }
    if (texts == Texts::TallBlocks)
        statements << tallBlockStatements();
    return statements;
}

// The faults of a PDF showing tall texts: a line of one printed fewer times than its first line, or a word
// outside its page.
QStringList tallTextFaults(const QString &pdf)
{
    QStringList faults;
    const QSizeF page = tests::PdfText::pageSize(pdf);
    QHash<QString, QVector<int>> shown;
    for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
        if (word.box.left() < 0 || word.box.top() < 0 || word.box.right() > page.width()
            || word.box.bottom() > page.height())
            faults << QStringLiteral("\"%1\" on page %2 outside the page").arg(word.text).arg(word.page);
        const QRegularExpressionMatch mark = TallLineMark.match(word.text);
        if (!mark.hasMatch())
            continue;
        QVector<int> &counts = shown[mark.captured(1)];
        counts.resize(TallLines + 1);
        ++counts[mark.captured(2).toInt()];
    }
    for (auto kind = shown.cbegin(); kind != shown.cend(); ++kind) {
        for (int line = 2; line <= TallLines; ++line) {
            if (kind.value().at(line) != kind.value().at(1))
                faults << QStringLiteral("Hoch%1%2 printed %3 times, its first line %4 times")
                              .arg(kind.key())
                              .arg(line, 3, 10, QLatin1Char('0'))
                              .arg(kind.value().at(line))
                              .arg(kind.value().at(1));
        }
    }
    return faults;
}

// The long words of a PDF as it drew them: how many it shows whole, and each one cut or piece of none. A word may
// be broken into pieces, and other words may stand between them (the page furniture at a page break, the cells
// of a row beside it); a photo caption may end in a cut marked "usw...".
struct LongWordsShown {
    int whole = 0;
    QStringList faults;
};

LongWordsShown longWordsShown(const QString &pdf)
{
    LongWordsShown shown;
    // The words begun and not yet whole, each with what it still lacks.
    QVector<QPair<QString, QString>> open;
    for (const QString &token :
         tests::PdfText::drawnText(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token.contains(QStringLiteral("usw...")) || token.contains(QChar(0x2026))) {
            if (!open.isEmpty())
                open.removeLast();
            continue;
        }
        QString piece;
        for (const QChar c : token) {
            if (c == WordMark || GreekLetters.contains(c))
                piece += c;
        }
        if (piece.isEmpty())
            continue;
        if (piece.startsWith(WordMark)) {
            const int base = GreekLetters.size();
            const QString word =
                longWord(GreekLetters.indexOf(piece.mid(1, 1)) * base + GreekLetters.indexOf(piece.mid(2, 1)));
            if (!word.startsWith(piece))
                shown.faults << QStringLiteral("not the start of a word: %1").arg(piece);
            else
                open.append({word, word.mid(piece.size())});
        } else {
            int index = int(open.size()) - 1;
            while (index >= 0 && !open.at(index).second.startsWith(piece))
                --index;
            if (index < 0) {
                shown.faults << QStringLiteral("a piece of no word begun: %1").arg(piece);
                continue;
            }
            open[index].second.remove(0, piece.size());
        }
        for (int i = int(open.size()) - 1; i >= 0; --i) {
            if (open.at(i).second.isEmpty()) {
                open.removeAt(i);
                ++shown.whole;
            }
        }
    }
    for (const auto &word : qAsConst(open))
        shown.faults << QStringLiteral("%1... cut, %2 letters missing").arg(word.first.left(4)).arg(word.second.size());
    return shown;
}

// The lines of each page in the order they were drawn, without the page furniture: the lines every page of a
// document of more than one page shows, their digits aside.
QVector<QStringList> bodyLinesOfPages(const QString &pdf)
{
    QVector<QStringList> pages;
    for (const QString &page : tests::PdfText::drawnText(pdf).split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        pages << lines;
    }
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    if (pages.size() < 2)
        return pages;
    const auto withoutDigits = [](QString line) { return line.replace(QRegularExpression(QStringLiteral("\\d")), "#"); };
    QHash<QString, int> pagesShowing;
    for (const QStringList &lines : qAsConst(pages)) {
        QSet<QString> shown;
        for (const QString &line : lines)
            shown.insert(withoutDigits(line));
        for (const QString &line : qAsConst(shown))
            ++pagesShowing[line];
    }
    for (QStringList &lines : pages) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const QString &line) {
                                       return pagesShowing.value(withoutDigits(line)) == pages.size();
                                   }),
                    lines.end());
    }
    return pages;
}

// The pages that end in a heading while the printout goes on: a line ending in ":", or the defect list's title,
// followed on its page only by the counts a heading adds ("12 Personen", "(siehe Fotos)").
QStringList headingsLastOnPage(const QVector<QStringList> &pages)
{
    static const QRegularExpression heading(QStringLiteral("^(\\D.*:|Mängelliste)$"));
    static const QRegularExpression addition(QStringLiteral("^([\\d.,]+ (Personen|Mannstunden)|\\(siehe Fotos\\))$"));
    QStringList faults;
    for (int page = 0; page + 1 < pages.size(); ++page) {
        int last = int(pages.at(page).size()) - 1;
        while (last > 0 && addition.match(pages.at(page).at(last)).hasMatch())
            --last;
        if (last >= 0 && heading.match(pages.at(page).at(last)).hasMatch())
            faults << QStringLiteral("page %1 ends with \"%2\"").arg(page + 1).arg(pages.at(page).at(last));
    }
    return faults;
}

} // namespace

class TestLongTextPrintouts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Texts m_texts = Texts::Words;
    std::unique_ptr<VLXMainWindow> m_window;

    VLXDocument *document() const { return documentOf(m_window.get()); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void trigger(const char *action) { formAction(m_window.get(), action)->trigger(); }

    // Two reports with three rows of every kind (photos two of each kind), a row naming a company, one a person and
    // one neither, and every text long.
    void fillProject()
    {
        VLXDocument *doc = document();
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString pictureFile = path(QStringLiteral("foto.png"));
        QVERIFY(picture.save(pictureFile));
        const int image = doc->createImage(pictureFile);
        QVERIFY(image > 0);

        projectfixture::setReports(doc, {{QStringLiteral("001"), false, QDate(2024, 5, 6)},
                                         {QStringLiteral("002"), false, QDate(2024, 5, 7)}});
        QVector<QVariantMap> companies;
        for (int id = 1; id <= 4; ++id)
            companies << QVariantMap{{"id", 300 + id}, {"category", id <= 2 ? 1 : 2}};
        projectfixture::execute(doc, {"DELETE FROM company"});
        insertRows(doc, QStringLiteral("company"), companies);
        // Company ids apart from the staffing lines' counts and sums.
        const auto companyOf = [](int row) { return row % 3 == 0 ? QVariant() : QVariant(300 + row % 4 + 1); };

        int id = 1000;
        QHash<QString, QVector<QVariantMap>> rows;
        for (int entry = 1; entry <= 2; ++entry) {
            for (int row = 0; row < 3; ++row) {
                const QVariantMap common{{"id", ++id}, {"entry_id", entry}, {"company_id", companyOf(row)}};
                for (const char *table : {"entry_attendee", "entry_constructionmeasure", "entry_constructionmaterial",
                                          "entry_scheduleddelivery", "entry_telephone_notice", "entry_concern"})
                    rows[QLatin1String(table)] << common;
                rows[QStringLiteral("entry_equipment")]
                    << with(common, {{"operating_time", 480}, {"downtime", 75},
                                                  {"entry_time", "07:00:00"}, {"exit_time", "15:00:00"}});
                rows[QStringLiteral("entry_workforce")]
                    << with(common, {{"pos", row + 1}, {"person_count", 4}, {"man_hours", 35}});
                for (int line = 2 * (id - 1001) + 1; line <= 2 * (id - 1000); ++line) {
                    rows[QStringLiteral("entry_time_recording")]
                        << QVariantMap{{"id", StaffingLineIds - 1 + line}, {"entry_id", entry}, {"workforce_id", id},
                                       {"person_count", 100 + line}, {"time_from", "07:00:00"},
                                       {"time_to", "16:30:00"}, {"breaks", 45}, {"hours", line + 0.25}};
                }
                for (int type = 1; type <= 4; ++type) {
                    rows[QStringLiteral("entry_progress")]
                        << with(common, {{"id", id * 10 + type}, {"type", type}, {"date", "2024-05-20"}});
                }
                for (int type = 1; type <= 2; ++type)
                    rows[QStringLiteral("entry_task")] << with(common, {{"id", id * 10 + type}, {"type", type}});
                for (int type = 1; row < 2 && type <= 3; ++type) {
                    rows[QStringLiteral("entry_photo")]
                        << with(common, {{"id", id * 10 + type}, {"type", type}, {"pos", row + 1},
                                                      {"photo_image_id", image}});
                }
            }
        }
        for (auto table = rows.cbegin(); table != rows.cend(); ++table)
            insertRows(doc, table.key(), table.value());
        QStringList statements = textStatements(Texts::Words);
        statements << "UPDATE entry_constructionmaterial SET quantity = 12.5"
                   << "UPDATE entry SET print_notice = 1, print_telephone_notice = 1"
                   << "UPDATE vlx SET display_empty_categories = 1, show_projectname = 1, show_projectnumber = 1, "
                      "show_headleft = 1, show_headcenter = 1, show_headright = 1, show_footerleft = 1, "
                      "show_footercenter = 1, show_footerright = 1, show_projectaddress = 1, "
                      "show_projectdescription = 1";
        projectfixture::execute(doc, statements);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
        appfixture::clearSettings();
        // The project data sheet the build puts beside the program.
        QSettings().setValue(QStringLiteral("Reports/stdReportDir"),
                             qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/reports"));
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
        QTest::addColumn<int>("texts");
        QTest::addColumn<bool>("showsTexts"); // any text of the project
        QTest::addColumn<int>("staffingLines"); // the staffing lines it shows, from the first on
        QTest::addColumn<bool>("headingsOverRows"); // the empty form's headings stand over lines to write on
        // Texts taller than a page go to the list printouts with blocks; the daily report, which shows the company
        // in every section, would take dozens of pages for them, and its rows are tried on their own.
        const QStringList withBlocks{"actionTimeRecordingPDF", "actionEquipmentPDF", "actionCompanyListPDF"};
        for (const Texts texts : {Texts::Words, Texts::LongWords, Texts::TallBlocks}) {
            const QString kind = texts == Texts::LongWords    ? QStringLiteral(" long words")
                                 : texts == Texts::TallBlocks ? QStringLiteral(" tall blocks")
                                                              : QString();
            const auto row = [&](const QString &name, const QString &command, int asks, bool showsTexts = true,
                                 int staffingLines = 0, bool headingsOverRows = true) {
                if (texts == Texts::TallBlocks && !withBlocks.contains(name))
                    return;
                QTest::newRow(qPrintable(name + kind))
                    << command << asks << int(texts) << showsTexts << staffingLines << headingsOverRows;
            };
            // The current report is the first, with six staffing lines.
            row("actionFilePDFCurEntry", "actionFilePDFCurEntry", int(PrintAsks::File), true, 6);
            for (const char *list : {"actionMangelListePDF", "actionObstructionListPDF", "actionDelayListPDF",
                                     "actionDirectiveListPDF", "actionAuxiliaryServiceListPDF",
                                     "actionMaterialListPDF", "actionMeasureListPDF", "actionDeliveryListPDF",
                                     "actionEquipmentPDF"})
                row(list, list, int(PrintAsks::ListDialog));
            row("actionTimeRecordingPDF", "actionTimeRecordingPDF", int(PrintAsks::ListDialog), true, 12);
            row("actionCompanyListPDF", "actionCompanyListPDF", int(PrintAsks::File));
            row("actionFilePrintEmptyEntry", "actionFilePrintEmptyEntry", int(PrintAsks::Printer), true, 0, false);
            row("actionProjektdatenblatt2PDF", "actionProjektdatenblatt2PDF", int(PrintAsks::File));
            // The print scripts' report shows in the search's preview; their form and company list are there too.
            row("script Bautagesbericht", QString(), 0);
            row("script Formblatt", QString(), 2, false);
            row("script Firmenliste", QString(), 3);
        }
    }

    void noTextPrintsOverAnother()
    {
        QFETCH(QString, command);
        QFETCH(int, asks);
        QFETCH(int, texts);
        QFETCH(bool, showsTexts);
        QFETCH(int, staffingLines);
        QFETCH(bool, headingsOverRows);
        if (texts != int(m_texts)) {
            m_texts = Texts(texts);
            projectfixture::execute(document(), textStatements(m_texts));
        }
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        if (command.isEmpty()) {
            VLXScriptEnv env;
            const int entry = document()->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
            QVERIFY(env.runPrintScripts(VLXScriptEnv::PrintToPdf, asks, document(), {entry}, pdf, nullptr, QString(),
                                        false, false));
        } else {
            appfixture::printToPdf(m_window.get(), command.toLatin1().constData(), PrintAsks(asks), dialogs, pdf);
        }
        QVERIFY2(tests::PdfText::pageCount(pdf) > 0, qPrintable(pdf));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        if (m_texts == Texts::Words && showsTexts) {
            const QString text = tests::PdfText::text(pdf);
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[\\x{FB00}-\\x{FB06}]"))),
                     "ligature glyphs in the text");
            for (const QString &word : JoinableWords) {
                QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))),
                         qPrintable(word + QStringLiteral(" not found in:\n") + text.left(2000)));
            }
            QVERIFY2(!text.contains(QChar(0x2026)), "a text cut with \"…\"");
        }
        if (headingsOverRows) {
            const QStringList headings = headingsLastOnPage(bodyLinesOfPages(pdf));
            QVERIFY2(headings.isEmpty(), qPrintable(headings.join(QLatin1Char('\n'))));
        }
        if (m_texts == Texts::Words && staffingLines > 0) {
            const QString apart = reporttests::staffingLineApart(reporttests::pagesOfWords(pdf), staffingLines);
            QVERIFY2(apart.isEmpty(), qPrintable(apart));
        }
        if (m_texts == Texts::TallBlocks) {
            const QStringList faults = tallTextFaults(pdf);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 6).join(QLatin1Char('\n'))));
        }
        if (m_texts == Texts::LongWords) {
            const LongWordsShown shown = longWordsShown(pdf);
            QVERIFY2(shown.faults.isEmpty(), qPrintable(shown.faults.mid(0, 6).join(QLatin1Char('\n'))));
            QCOMPARE(shown.whole > 0, showsTexts);
        }
    }

    // The project data sheet prints a text longer than its box whole in its lines, moving the fields below it down
    // and going on on the next page where it does not fit; between the pages stand only the footer and the header.
    void projectDataSheetPrintsTextsWhole_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");
        QTest::newRow("number") << "projectnumber" << 600;
        QTest::newRow("address") << "projectaddress" << 1500;
        QTest::newRow("description") << "projectdescription" << 2500;
        QTest::newRow("head line") << "headline_left" << 700;
    }

    void projectDataSheetPrintsTextsWhole()
    {
        QFETCH(QString, column);
        QFETCH(int, length);
        const QString text = longText(length, length) + QLatin1Char(' ') + JoinableWords.join(QLatin1Char(' '));
        projectfixture::execute(document(), {QStringLiteral("UPDATE vlx SET %1 = '%2'").arg(column, text)});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path(QStringLiteral("Projektdatenblatt %1.pdf").arg(column));
        dialogs.answerFile(pdf);
        trigger("actionProjektdatenblatt2PDF");
        projectfixture::execute(document(), textStatements(m_texts));

        // Each page drawn as the heading, the body and the footer, which names the project where it is ticked.
        QSqlQuery project(VLXDocument::database());
        QVERIFY(project.exec(QStringLiteral("SELECT name, show_projectname FROM vlx WHERE id = 1")) && project.next());
        const QString footer = project.value(1).toBool() ? project.value(0).toString().simplified() : QString();
        QStringList bodies;
        for (QString page : tests::PdfText::drawnText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
            page = page.simplified();
            if (page.startsWith(QStringLiteral("Projektdatenblatt")))
                page.remove(0, int(qstrlen("Projektdatenblatt")));
            if (!footer.isEmpty() && page.endsWith(footer))
                page.chop(footer.size());
            bodies << page.trimmed();
        }
        QVERIFY2(bodies.join(QLatin1Char(' ')).contains(text.simplified()), qPrintable(tests::PdfText::drawnText(pdf)));
        QVERIFY(!tests::PdfText::text(pdf).contains(QChar(0x2026)));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }
};

WL_TEST_MAIN(TestLongTextPrintouts)
#include "tst_longtextprintouts.moc"
