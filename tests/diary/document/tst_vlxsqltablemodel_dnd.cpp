/*
 * Drives drag and drop on the document's table models through mimeData and dropMimeData, without a
 * view. A template project is written once, and a fresh copy of it is opened for each test and
 * each data row, so a drop in one leaves the next untouched. A typical test builds the drag data
 * from a source model, starts the signal spies, drops onto a target row and then compares the
 * database tables, the signals sent and the model's own values. The order matters: the spies and
 * the table snapshots have to be taken before the drop they are meant to observe.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>

#include <memory>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// The format that tells from which model a drag came. It travels beside the payload, which holds
// row numbers that mean nothing without their model.
const QString DragSourceFormat = QStringLiteral("application/x-werklog2-drag-source");

// Byte arrays as a data stream writes them: each a 32-bit big-endian length and its bytes.
QByteArray framed(const QList<QByteArray> &pieces)
{
    QByteArray bytes;
    for (const QByteArray &piece : pieces) {
        char length[4];
        // The length goes out in big-endian order whatever the host's byte order, so the expected
        // bytes are the same on each platform. For example, framed({"1", "1"}) gives ten bytes: 00
        // 00 00 01 31, twice.
        qToBigEndian<quint32>(quint32(piece.size()), length);
        bytes += QByteArray(length, 4) + piece;
    }
    return bytes;
}

// Every row of the report tables, as text, so that a refused drop can be shown to change nothing.
QStringList fileContents()
{
    QStringList rows;
    // These tables cover the models the refused drops aim at, plus the time rows, so one
    // comparison also catches a change in a table other than the target's.
    for (const char *table : {"entry_attendee", "entry_workforce", "entry_time_recording", "entry_progress",
                              "entry_photo", "company"}) {
        QSqlQuery query(VLXDocument::database());
        // Sorting by id fixes the order of the rows, so two snapshots differ only if the contents
        // do.
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
        while (query.next()) {
            QStringList values;
            for (int field = 0; field < query.record().count(); ++field)
                values << query.value(field).toString();
            // The table name leads each line, so that equal values in two tables can't be taken
            // for one another.
            rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// The signals through which a view follows a model.
class ViewSignals
{
public:
    // Counting starts with the construction, so create this right before the drop; signals sent
    // earlier, while the model was being read, are not seen.
    explicit ViewSignals(QAbstractItemModel *model)
        : m_reset(model, &QAbstractItemModel::modelReset)
        , m_inserted(model, &QAbstractItemModel::rowsInserted)
        , m_removed(model, &QAbstractItemModel::rowsRemoved)
        , m_changed(model, &QAbstractItemModel::dataChanged)
        , m_header(model, &QAbstractItemModel::headerDataChanged)
        , m_layout(model, &QAbstractItemModel::layoutChanged)
    {
    }
    int count() const
    {
        // One sum is enough because the tests expect zero: a single signal of one of these kinds
        // makes it fail.
        return m_reset.count() + m_inserted.count() + m_removed.count() + m_changed.count() + m_header.count()
               + m_layout.count();
    }

private:
    QSignalSpy m_reset, m_inserted, m_removed, m_changed, m_header, m_layout;
};

// The signals a drop sends when it is done.
class DropSignals
{
public:
    // setItemFocus is overloaded, once for a model index and once for a row and a column, so each
    // spy has to name its overload. Single-row drops are expected to use the first and photo drops
    // the second.
    explicit DropSignals(VLXSqlTableModel *model)
        : focusIndex(model, QOverload<QModelIndex>::of(&VLXSqlTableModel::setItemFocus))
        , focusCell(model, QOverload<int, int>::of(&VLXSqlTableModel::setItemFocus))
        , reselect(model, &VLXSqlTableModel::reselectRows)
        , hours(model, &VLXSqlTableModel::calculateHours4TimeRecording)
    {
    }
    // The total over all four spies. A test checks the signals it expects one by one and then
    // compares this sum, which proves that nothing else was sent.
    int count() const { return focusIndex.count() + focusCell.count() + reselect.count() + hours.count(); }

    // Public, because the tests also read the recorded arguments, such as the focus index or the
    // first row and size of a reselected block.
    QSignalSpy focusIndex, focusCell, reselect, hours;
};

} // namespace

// Each slot whose name ends in _data fills the table for the slot of the same name without that
// ending, and QFETCH reads the columns by name and type. A column renamed or retyped in one of the
// two must be changed in the other as well.
class TestVLXSqlTableModelDnd : public QObject
{
    Q_OBJECT

private:
    // The directory and the project files in it are deleted with the test object.
    QTemporaryDir m_dir;
    QString m_template;
    // Counts the project copies so that each gets a file name of its own.
    int m_runs = 0;
    std::unique_ptr<VLXDocument> m_document;

    // Two reports; the first has three attendees, three workforce rows with time rows, two delays, two
    // obstructions, four photos of type 1 and two of type 2. The second has one attendee and two delays.
    void setUpReports()
    {
        using projectfixture::insertRows;
        VLXDocument *document = m_document.get();
        projectfixture::setReports(document, {{"001 (Entwurf)"}, {"002 (Entwurf)"}});
        const QVariant null;
        // The ids here decide later expectations: report 1 holds 1 to 3 and report 2 holds 4, so a
        // move within report 1 must leave 4 alone.
        insertRows(document, "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                   {{1, 1, 2, "A"}, {2, 1, 2, "B"}, {3, 1, 3, "C"}, {4, 2, 2, "D"}});
        insertRows(document, "entry_workforce",
                   {"id", "entry_id", "company_id", "comment", "person_count", "person_type", "man_hours", "pos"},
                   {{11, 1, 4, "W1", 3, "Maurer", 24.0, 1},
                    {12, 1, 5, "W2", 2, "Zimmerer", 16.0, 2},
                    {13, 1, 6, "W3", 1, "Helfer", 8.0, 3}});
        // Workforce rows 11 and 13 each own a time row and 12 owns none. The time rows refer to
        // their owner by id, which is what the workforce move has to preserve.
        insertRows(document, "entry_time_recording",
                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "time_from", "time_to",
                    "breaks", "hours"},
                   {{21, 1, 11, 3, "Maurer", "07:00:00", "15:00:00", 30, 22.5},
                    {22, 1, 13, 1, "Helfer", "08:00:00", "12:00:00", 0, 4.0}});
        // Delays and obstructions share this table and are told apart by type, and their ids are
        // interleaved on purpose: row 1 of the delay model is id 33, not 32. A drop that confused
        // model rows with table rows would show up.
        insertRows(document, "entry_progress", {"id", "entry_id", "type", "description", "company_id", "date"},
                   {{31, 1, 1, "Verzug Nord", 4, "2024-05-10"},
                    {32, 1, 2, "Regen", null, null},
                    {33, 1, 1, "Verzug Süd", 5, "2024-05-20"},
                    {34, 1, 2, "Sturm", 4, "2024-05-21"},
                    {35, 2, 1, "Verzug West", 6, "2024-06-01"},
                    {36, 2, 1, "Verzug Ost", 4, "2024-06-02"}});
        // Positions start at 1 for each type separately, so both photo types have a position 1 and
        // a position 2.
        insertRows(document, "entry_photo",
                   {"id", "entry_id", "pos", "type", "photo_image_id", "caption", "comment", "date"},
                   {{41, 1, 1, 1, null, "P1", "", "2024-05-06"},
                    {42, 1, 2, 1, null, "P2", "", "2024-05-06"},
                    {43, 1, 3, 1, null, "P3", "", "2024-05-06"},
                    {44, 1, 4, 1, null, "P4", "", "2024-05-06"},
                    {45, 1, 1, 2, null, "M1", "", "2024-05-06"},
                    {46, 1, 2, 2, null, "M2", "", "2024-05-06"}});
    }

    void addPhotos(int count)
    {
        QVector<QVariantList> rows;
        // Starts at 5 because four photos of type 1 are already there. The ids are 50 + i, so
        // addPhotos(6) adds 55 and 56, clear of the existing 41 to 46; a count below 5 adds no
        // rows.
        for (int i = 5; i <= count; ++i)
            rows.append({40 + 10 + i, 1, i, 1, QVariant(), QStringLiteral("P%1").arg(i), "", "2024-05-06"});
        projectfixture::insertRows(m_document.get(), "entry_photo",
                                   {"id", "entry_id", "pos", "type", "photo_image_id", "caption", "comment", "date"},
                                   rows);
    }

    // Maps the names used in the data tables to models, since a data row is built before the
    // document of its test is open. The number passed on is the report's id. An unknown name gives
    // a null pointer, which the callers use unchecked, so a new name in a data table needs a
    // branch here.
    VLXSqlTableModel *model(const QString &name)
    {
        VLXDocument *document = m_document.get();
        if (name == QLatin1String("attendee"))
            return document->modelEntryAttendee(1);
        if (name == QLatin1String("attendee 2"))
            return document->modelEntryAttendee(2);
        if (name == QLatin1String("workforce"))
            return document->modelEntryWorkforce(1);
        if (name == QLatin1String("time recording"))
            return document->modelEntryTimeRecording(1);
        if (name == QLatin1String("delay"))
            return document->modelEntryDelay(1);
        if (name == QLatin1String("delay 2"))
            return document->modelEntryDelay(2);
        if (name == QLatin1String("obstruction"))
            return document->modelEntryObstruction(1);
        if (name == QLatin1String("photo"))
            return document->modelEntryPhoto1(1);
        if (name == QLatin1String("photo 2"))
            return document->modelEntryPhoto2(1);
        if (name == QLatin1String("company"))
            return document->modelCompany1();
        return nullptr;
    }

    // The drag of one row as a view starts it, with every cell of the row selected.
    static std::unique_ptr<QMimeData> dragRows(VLXSqlTableModel *source, const QList<int> &rows)
    {
        // Cells are listed row by row in the order of the given rows, not sorted. That order
        // reaches the payload, which lets a test drag {3, 2} as well as {2, 3}.
        QModelIndexList indexes;
        for (int row : rows) {
            for (int column = 0; column < source->columnCount(); ++column)
                indexes << source->index(row, column);
        }
        // mimeData hands its result over to the caller, so it is wrapped at once and freed when
        // the test ends.
        return std::unique_ptr<QMimeData>(source->mimeData(indexes));
    }

    // Drops onto an item the way a view does: row and column are -1 and the item hit is the
    // parent. A negative row stands for a drop on empty space and gives an invalid parent. The
    // field picks the cell that is hit, and with it the column in which the focus is expected
    // afterwards.
    static bool drop(VLXSqlTableModel *target, const QMimeData *data, Qt::DropAction action, int row,
                     const QString &field = QStringLiteral("id"))
    {
        const QModelIndex parent = row < 0 ? QModelIndex() : target->indexOf(row, field);
        return target->dropMimeData(data, action, -1, -1, parent);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // The spies record signal arguments as variants, so these argument types of
        // headerDataChanged and layoutChanged have to be registered before the first spy is made.
        qRegisterMetaType<Qt::Orientation>();
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();

        m_template = m_dir.filePath(QStringLiteral("Vorlage.wl2"));
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->newDocument());
        setUpReports();
        // The template is saved and closed here, before init copies it, so the copies start from a
        // finished file that no document holds open.
        QCOMPARE(m_document->saveDocument(m_template), 0);
        QVERIFY(m_document->closeDocument());
        m_document.reset();
    }

    void init()
    {
        // Each test works on a fresh copy of the project file.
        const QString file = m_dir.filePath(QStringLiteral("Haus%1.wl2").arg(++m_runs));
        // QFile::copy refuses to overwrite an existing file, which is why the names are numbered:
        // Haus1.wl2, Haus2.wl2 and so on, one for each data row as well.
        QVERIFY(QFile::copy(m_template, file));
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
    }

    // Runs after each data row, even if a check in the test failed, so the next init finds no
    // document still open.
    void cleanup()
    {
        m_document->closeDocument();
        m_document.reset();
    }

    void mimeTypesAndActions_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<int>("actions");

        QTest::newRow("workforce") << "workforce" << "application/vnd.werklog2.entry_workforce"
                                   << int(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("attendee") << "attendee" << "application/vnd.werklog2.entry_attendee"
                                  << int(Qt::CopyAction | Qt::MoveAction);
        // The MIME type is named after the table, so delays and obstructions have the same one.
        // The type carried in the payload has to keep them apart.
        QTest::newRow("delay") << "delay" << "application/vnd.werklog2.entry_progress"
                               << int(Qt::CopyAction | Qt::MoveAction);
        // Photos can be moved but not copied; a copy is covered among the ignored drops.
        QTest::newRow("photo") << "photo" << "application/vnd.werklog2.entry_photo" << int(Qt::MoveAction);
    }

    void mimeTypesAndActions()
    {
        QFETCH(QString, model);
        QFETCH(QString, mimeType);
        QFETCH(int, actions);

        QCOMPARE(this->model(model)->mimeTypes(), QStringList({mimeType}));
        QCOMPARE(int(this->model(model)->supportedDropActions()), actions);
    }

    void payloads_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("payload");

        // Attendees and workforce rows travel as one row number in plain decimal text, without a
        // length in front.
        QTest::newRow("attendee") << "attendee" << QList<int>{2} << QStringList{"comment"} << QByteArray("2");
        // Two rows are given but only that of the first index, 1, is in the payload: these models
        // drag a single row.
        QTest::newRow("attendee, first index") << "attendee" << QList<int>{1, 2} << QStringList{"comment", "id"}
                                               << QByteArray("1");
        QTest::newRow("workforce") << "workforce" << QList<int>{0} << QStringList{"comment"} << QByteArray("0");
        // The payload has two framed pieces, the row and the progress type. This is row 1 of type
        // 1; the obstruction below is row 0 of type 2.
        QTest::newRow("delay") << "delay" << QList<int>{1} << QStringList{"description"} << framed({"1", "1"});
        QTest::newRow("obstruction") << "obstruction" << QList<int>{0, 1} << QStringList{"company_id", "id"}
                                     << framed({"0", "2"});
        // A photo drag lists one framed row for each caption cell among the indexes and skips
        // other columns. Here cells 1 and 3 are captions, in rows 2 and 0, so the payload is 2, 0:
        // the order of the indexes, unsorted. Taking one column also keeps a fully selected row
        // from being listed once per cell.
        QTest::newRow("photos, caption cells in index order")
            << "photo" << QList<int>{2, 2, 0, 3} << QStringList{"caption", "comment", "caption", "pos"}
            << framed({"2", "0"});
        QTest::newRow("photos without a caption cell") << "photo" << QList<int>{1} << QStringList{"comment"}
                                                       << QByteArray();
    }

    void payloads()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, payload);

        VLXSqlTableModel *source = this->model(model);
        QModelIndexList indexes;
        // Rows and fields are paired by position, so both lists of a data row must be equally
        // long.
        for (int i = 0; i < rows.size(); ++i)
            indexes << source->indexOf(rows.at(i), fields.at(i));
        const std::unique_ptr<QMimeData> data(source->mimeData(indexes));
        QVERIFY(data);
        const QString mimeType = source->mimeTypes().first();
        QVERIFY(data->hasFormat(mimeType));
        QCOMPARE(data->data(mimeType), payload);
        // The source is attached even if the payload itself is empty, as for photos without a
        // caption cell.
        QVERIFY(!data->data(DragSourceFormat).isEmpty());
    }

    void dragSourceNamesTheModel()
    {
        const std::unique_ptr<QMimeData> first(dragRows(model("photo"), {0}));
        const std::unique_ptr<QMimeData> again(dragRows(model("photo"), {1}));
        const std::unique_ptr<QMimeData> other(dragRows(model("photo 2"), {0}));
        // Two drags from one model carry the same source whatever row they hold, while a model of
        // the same table for the other photo type carries a different one. Refusing foreign drags
        // rests on this difference.
        QCOMPARE(first->data(DragSourceFormat), again->data(DragSourceFormat));
        QVERIFY(first->data(DragSourceFormat) != other->data(DragSourceFormat));
        // Without indexes there is no drag data at all, rather than an empty object.
        QCOMPARE(model("attendee")->mimeData({}), nullptr);
    }

    void attendeeMove_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QVariantList>("comments");

        QTest::newRow("third onto first") << 2 << 0 << QVariantList{"1 C", "2 A", "3 B", "4 D"};
        // Each text is the id and the comment after the move. Row 0 goes onto row 2, so A takes id
        // 3, B moves up to 1 and C to 2. D belongs to the other report and keeps 4.
        QTest::newRow("first onto third") << 0 << 2 << QVariantList{"1 B", "2 C", "3 A", "4 D"};
        QTest::newRow("second onto first") << 1 << 0 << QVariantList{"1 B", "2 A", "3 C", "4 D"};
        QTest::newRow("second onto third") << 1 << 2 << QVariantList{"1 A", "2 C", "3 B", "4 D"};
    }

    void attendeeMove()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QVariantList, comments);

        VLXSqlTableModel *attendees = model("attendee");
        // Read before the move, because the check below compares against how far the drop itself
        // advances it.
        const int counter =
            queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'entry_attendee'").toInt();
        const std::unique_ptr<QMimeData> data = dragRows(attendees, {source});
        const ViewSignals view(attendees);
        const DropSignals done(attendees);
        // Cleared right before the drop, since the flag is global and could already be set; true
        // afterwards then has to come from the drop.
        documentModified = false;

        QVERIFY(drop(attendees, data.get(), Qt::MoveAction, target, QStringLiteral("comment")));
        // A change of the document, which closing without saving would lose.
        QVERIFY(documentModified);
        // Written at once; the moved row took the target's id and the rows between shifted by one.
        QCOMPARE(queryColumn("SELECT id || ' ' || comment FROM entry_attendee ORDER BY id"), comments);
        // C was the attendee with company 3, so the other fields must have travelled with the
        // comment and not just the text.
        QCOMPARE(queryValue("SELECT company_id FROM entry_attendee WHERE comment = 'C'").toInt(), 3);
        // The re-inserted row passed the id allocation: the counter moved on although its key was kept.
        QCOMPARE(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'entry_attendee'").toInt(),
                 counter + 1);
        // Views saw nothing of the work, only where the focus goes.
        QCOMPARE(view.count(), 0);
        QCOMPARE(done.focusIndex.count(), 1);
        // One focus signal and a total of one: no reselection and no recalculation of hours.
        QCOMPARE(done.count(), 1);
        const QModelIndex focus = done.focusIndex.first().first().value<QModelIndex>();
        QCOMPARE(focus.row(), target);
        QCOMPARE(focus.column(), attendees->fieldIndex(QStringLiteral("comment")));
        // Signals left blocked after a drop would cut the views off from later changes of the
        // model.
        QVERIFY(!attendees->signalsBlocked());
        // The expected texts are sorted by id, so entry number target is the row now at the
        // target, and mid(2) cuts off the id and the space: "1 C" becomes "C".
        QCOMPARE(attendees->value(target, QStringLiteral("comment")).toString(),
                 comments.at(target).toString().mid(2));

        // The ids stay unique: a new row takes a fresh one.
        const int row = m_document->appendEntryAttendee(1);
        QVERIFY(attendees->submitAllLogged());
        // Ids 1 to 4 are taken, so the new attendee needs a higher one; a number handed out twice
        // would collide with a moved row.
        QVERIFY(attendees->value(row, QStringLiteral("id")).toInt() > 4);
    }

    void workforceMoveKeepsIds_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QVariantList>("positions");
        QTest::addColumn<QStringList>("order");

        // Positions are listed as id and pos. Row 0 goes onto row 2: id 11 gets position 3, while
        // 12 and 13 move up to 1 and 2. Unlike attendees, the rows are reordered by pos and not by
        // exchanging ids.
        QTest::newRow("downwards") << 0 << 2 << QVariantList{"11 3", "12 1", "13 2"} << QStringList{"W2", "W3", "W1"};
        QTest::newRow("upwards") << 2 << 0 << QVariantList{"11 2", "12 3", "13 1"} << QStringList{"W3", "W1", "W2"};
    }

    void workforceMoveKeepsIds()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QVariantList, positions);
        QFETCH(QStringList, order);

        VLXSqlTableModel *workforce = model("workforce");
        const std::unique_ptr<QMimeData> data = dragRows(workforce, {source});
        const DropSignals done(workforce);
        QVERIFY(drop(workforce, data.get(), Qt::MoveAction, target));

        QCOMPARE(queryColumn("SELECT id || ' ' || pos FROM entry_workforce ORDER BY id"), positions);
        // Sorted by id, the contents are still W1, W2, W3, so each id kept its own data and only
        // the positions changed.
        QCOMPARE(queryColumn("SELECT comment || ' ' || person_count FROM entry_workforce ORDER BY id"),
                 QVariantList({"W1 3", "W2 2", "W3 1"}));
        // Time rows point at their workforce row by id. Had the ids moved with the order, the
        // mason's hours would now hang on another row.
        QCOMPARE(queryColumn("SELECT w.comment || ' ' || t.person_type FROM entry_time_recording t "
                             "JOIN entry_workforce w ON w.id = t.workforce_id ORDER BY t.id"),
                 QVariantList({"W1 Maurer", "W3 Helfer"}));
        QStringList rows;
        for (int row = 0; row < rowCountFetched(workforce); ++row)
            rows << workforce->value(row, QStringLiteral("comment")).toString();
        // The model itself must show the new order without being asked to reload by the test.
        QCOMPARE(rows, order);
        QCOMPARE(done.focusIndex.count(), 1);
        QCOMPARE(done.focusIndex.first().first().value<QModelIndex>().row(), target);
    }

    void copyDelayOntoDelay()
    {
        VLXSqlTableModel *delays = model("delay");
        const std::unique_ptr<QMimeData> data = dragRows(delays, {1});
        const ViewSignals view(delays);
        const DropSignals done(delays);

        QVERIFY(drop(delays, data.get(), Qt::CopyAction, 0, QStringLiteral("description")));
        // A copy overwrites the target instead of adding a row: id 31 takes the description,
        // company and date of 33 but keeps its id. The rows of report 2 are listed to show that
        // they stay as they were.
        QCOMPARE(queryColumn("SELECT id || ' ' || entry_id || ' ' || type || ' ' || description || ' ' || "
                             "company_id || ' ' || date FROM entry_progress WHERE type = 1 ORDER BY id"),
                 QVariantList({"31 1 1 Verzug Süd 5 2024-05-20", "33 1 1 Verzug Süd 5 2024-05-20",
                               "35 2 1 Verzug West 6 2024-06-01", "36 2 1 Verzug Ost 4 2024-06-02"}));
        QCOMPARE(view.count(), 0);
        QCOMPARE(done.focusIndex.count(), 1);
        QCOMPARE(done.focusIndex.first().first().value<QModelIndex>(), delays->indexOf(0, "description"));
        QCOMPARE(done.hours.count(), 0);
    }

    void copyWorkforceLeavesTheCounts()
    {
        VLXSqlTableModel *workforce = model("workforce");
        const std::unique_ptr<QMimeData> data = dragRows(workforce, {1});
        QVERIFY(drop(workforce, data.get(), Qt::CopyAction, 0));
        // Only company and comment are copied: id 11 becomes company 5 and W2, but keeps its 3
        // persons, trade, 24 hours and position 1.
        QCOMPARE(queryColumn("SELECT id || ' ' || company_id || ' ' || comment || ' ' || person_count || ' ' || "
                             "person_type || ' ' || man_hours || ' ' || pos FROM entry_workforce ORDER BY id"),
                 QVariantList({"11 5 W2 3 Maurer 24.0 1", "12 5 W2 2 Zimmerer 16.0 2", "13 6 W3 1 Helfer 8.0 3"}));
    }

    void copyTimeRecordingStaysPending()
    {
        VLXSqlTableModel *times = model("time recording");
        const QStringList before = fileContents();
        const std::unique_ptr<QMimeData> data = dragRows(times, {1});
        const DropSignals done(times);

        QVERIFY(drop(times, data.get(), Qt::CopyAction, 0, QStringLiteral("hours")));
        // The time-recording window sums up and submits itself.
        QCOMPARE(fileContents(), before);
        QCOMPARE(done.hours.count(), 1);
        QCOMPARE(done.focusIndex.count(), 1);
        QCOMPARE(times->value(0, QStringLiteral("person_type")).toString(), QStringLiteral("Helfer"));
        QCOMPARE(times->value(0, QStringLiteral("hours")).toDouble(), 4.0);
        // The copy leaves the id and the owning workforce row of the target alone; otherwise the
        // time would switch to workforce row 13.
        QCOMPARE(times->value(0, QStringLiteral("id")).toInt(), 21);
        QCOMPARE(times->value(0, QStringLiteral("workforce_id")).toInt(), 11);
        QVERIFY(times->submitAllLogged());
        // After the submit the break of 30 minutes has become 0 in the table too, taken from the
        // copied row.
        QCOMPARE(queryColumn("SELECT id || ' ' || workforce_id || ' ' || person_type || ' ' || breaks "
                             "FROM entry_time_recording ORDER BY id"),
                 QVariantList({"21 11 Helfer 0", "22 13 Helfer 0"}));
    }

    void refusedDrops_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("dragSource");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("target");
        // What dropMimeData returns. False is a refused drop, while true here means the drop was
        // accepted but deliberately without effect, as for the ignore and link actions.
        QTest::addColumn<bool>("result");

        const QString attendees = QStringLiteral("application/vnd.werklog2.entry_attendee");
        const QString progress = QStringLiteral("application/vnd.werklog2.entry_progress");
        const QString photos = QStringLiteral("application/vnd.werklog2.entry_photo");
        const int copy = Qt::CopyAction;
        const int move = Qt::MoveAction;

        QTest::newRow("ignore") << "attendee" << attendees << QByteArray("2") << "" << int(Qt::IgnoreAction) << 0
                                << true;
        QTest::newRow("link action") << "attendee" << attendees << QByteArray("2") << "" << int(Qt::LinkAction) << 0
                                     << true;
        QTest::newRow("another MIME type") << "attendee" << progress << QByteArray("2") << "" << copy << 0 << false;
        QTest::newRow("no target item") << "attendee" << attendees << QByteArray("2") << "" << move << -1 << false;
        QTest::newRow("copy onto itself") << "attendee" << attendees << QByteArray("1") << "" << copy << 1 << false;
        QTest::newRow("move onto itself") << "attendee" << attendees << QByteArray("1") << "" << move << 1 << false;
        // An empty text converts to the number 0, so the target is row 1: a payload misread as row
        // 0 would then move a row and be noticed. The same goes for the text that is not a number.
        QTest::newRow("empty payload") << "attendee" << attendees << QByteArray() << "" << move << 1 << false;
        QTest::newRow("not a number") << "attendee" << attendees << QByteArray("zwei") << "" << copy << 1 << false;
        QTest::newRow("copy of a row beyond the model")
            << "attendee" << attendees << QByteArray("7") << "" << copy << 0 << false;
        QTest::newRow("move of a row beyond the model")
            << "attendee" << attendees << QByteArray("7") << "" << move << 0 << false;
        // Row 1 exists among the obstructions too, so it is the type, 1 instead of 2, that must
        // cause the refusal and not the row number.
        QTest::newRow("copy of a delay onto an obstruction")
            << "obstruction" << progress << framed({"1", "1"}) << "" << copy << 0 << false;
        QTest::newRow("move of a delay onto an obstruction")
            << "obstruction" << progress << framed({"1", "1"}) << "" << move << 0 << false;
        QTest::newRow("delay onto an obstruction, from the delay model")
            << "obstruction" << progress << framed({"1", "1"}) << "delay" << copy << 0 << false;
        QTest::newRow("progress payload without its type")
            << "obstruction" << progress << framed({"1"}) << "" << copy << 0 << false;
        // Row 0 exists in the target as well, so the payload alone would be a valid move; the
        // source format is what gives the other report away.
        QTest::newRow("attendee of another report")
            << "attendee" << attendees << QByteArray("0") << "attendee 2" << move << 2 << false;
        QTest::newRow("copy of photos") << "photo" << photos << framed({"0"}) << "" << copy << 2 << true;
        QTest::newRow("photo payload without rows") << "photo" << photos << QByteArray() << "" << move << 2 << false;
        // The photo model has rows 0 to 3. Rows 4 and 5 lie side by side, so this reaches the
        // range check without being a block with a gap.
        QTest::newRow("photo rows beyond the model")
            << "photo" << photos << framed({"4", "5"}) << "" << move << 0 << false;
        QTest::newRow("photo row not a number") << "photo" << photos << framed({"1", "x"}) << "" << move << 0
                                                << false;
        QTest::newRow("table without drops") << "company" << "application/vnd.werklog2.company" << QByteArray("0")
                                             << "" << copy << 1 << true;
    }

    // Refused and ignored drops leave the file, the model and its signals as they were.
    void refusedDrops()
    {
        QFETCH(QString, model);
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, payload);
        QFETCH(QString, dragSource);
        QFETCH(int, action);
        QFETCH(int, target);
        QFETCH(bool, result);

        VLXSqlTableModel *targetModel = this->model(model);
        QMimeData data;
        // The data is put together by hand because a model would not produce most of these
        // payloads.
        data.setData(mimeType, payload);
        if (!dragSource.isEmpty()) {
            // Only the source format is taken from this real drag. Its own payload is dropped in
            // favour of the one from the data row, so row 0 has no meaning here.
            const std::unique_ptr<QMimeData> sourceDrag = dragRows(this->model(dragSource), {0});
            data.setData(DragSourceFormat, sourceDrag->data(DragSourceFormat));
        }
        const QStringList before = fileContents();
        const int rows = rowCountFetched(targetModel);
        const DropSignals done(targetModel);

        QCOMPARE(drop(targetModel, &data, Qt::DropAction(action), target), result);
        QCOMPARE(fileContents(), before);
        QCOMPARE(rowCountFetched(targetModel), rows);
        // An unchanged table is not enough: a refused drop must not leave edits waiting in the
        // model either, since a later submit would write them.
        QVERIFY(!targetModel->isDirty());
        QCOMPARE(done.count(), 0);
        QVERIFY(!targetModel->signalsBlocked());
    }

    // The three photo windows and the models of one table for different reports share a MIME type: a drag
    // from another model is refused. Without the source the payload's row is read as a row of the target.
    void dropFromAnotherModel()
    {
        VLXSqlTableModel *source = model("delay");
        VLXSqlTableModel *target = model("delay 2");
        const std::unique_ptr<QMimeData> data = dragRows(source, {1});
        const QStringList before = fileContents();
        // Refused although row 1 and type 1 would fit the target, because the source names the
        // model of the other report.
        QVERIFY(!drop(target, data.get(), Qt::CopyAction, 0));
        QCOMPARE(fileContents(), before);

        QMimeData withoutSource;
        withoutSource.setData(source->mimeTypes().first(), data->data(source->mimeTypes().first()));
        // Now row 1 is looked up in the target: Verzug Ost is copied over Verzug West, which keeps
        // id 35. Reading it from the first report would have given Verzug Süd.
        QVERIFY(drop(target, &withoutSource, Qt::CopyAction, 0));
        QCOMPARE(queryValue("SELECT entry_id || ' ' || description FROM entry_progress WHERE id = 35").toString(),
                 QStringLiteral("2 Verzug Ost"));
    }

    void photoMove_data()
    {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<QVariantList>("positions");
        // The row at which the moved block starts afterwards, which the focus and reselection
        // signals must report.
        QTest::addColumn<int>("first");

        // Dragged down, a block ends at the target row: two photos onto row 3 fill rows 2 and 3,
        // so it starts at 3 - 2 + 1 = 2 and the order is P3, P4, P1, P2.
        QTest::newRow("first two onto the fourth") << QList<int>{0, 1} << 3 << QVariantList{"P1 3", "P2 4", "P3 1", "P4 2"} << 2;
        // Dragged up, a block starts at the target row. The rows are given as 3, 2, yet P3 still
        // comes before P4: the block keeps the model's order, not that of the selection.
        QTest::newRow("last two onto the first") << QList<int>{3, 2} << 0 << QVariantList{"P1 3", "P2 4", "P3 1", "P4 2"} << 0;
        QTest::newRow("one upwards") << QList<int>{3} << 1 << QVariantList{"P1 1", "P2 3", "P3 4", "P4 2"} << 1;
        QTest::newRow("one downwards") << QList<int>{0} << 2 << QVariantList{"P1 3", "P2 1", "P3 2", "P4 4"} << 2;
        // Unlike for attendees, dropping a photo onto itself is accepted; positions stay and the
        // signals are still sent.
        QTest::newRow("onto itself") << QList<int>{1} << 1 << QVariantList{"P1 1", "P2 2", "P3 3", "P4 4"} << 1;
        // A target inside the dragged block moves nothing, and the block is reported at its old
        // start, row 1, not at the target.
        QTest::newRow("onto the block") << QList<int>{1, 2} << 2 << QVariantList{"P1 1", "P2 2", "P3 3", "P4 4"} << 1;
    }

    // Besides the stored positions this checks that the block's first photo is the one with the
    // lowest dragged row. Captions count from 1, so dragging {3, 2} must put P3, from row 2, at
    // the start.
    void photoMove()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, target);
        QFETCH(QVariantList, positions);
        QFETCH(int, first);

        VLXSqlTableModel *photos = model("photo");
        const std::unique_ptr<QMimeData> data = dragRows(photos, dragged);
        const ViewSignals view(photos);
        const DropSignals done(photos);

        QVERIFY(drop(photos, data.get(), Qt::MoveAction, target, QStringLiteral("caption")));
        QCOMPARE(queryColumn("SELECT caption || ' ' || pos FROM entry_photo WHERE type = 1 ORDER BY caption"),
                 positions);
        // The other photo window's rows keep their places.
        QCOMPARE(queryColumn("SELECT caption || ' ' || pos FROM entry_photo WHERE type = 2 ORDER BY caption"),
                 QVariantList({"M1 1", "M2 2"}));
        QCOMPARE(view.count(), 0);
        QCOMPARE(done.focusCell.count(), 1);
        QCOMPARE(done.focusCell.first(), QVariantList({first, photos->fieldIndex(QStringLiteral("caption"))}));
        QCOMPARE(done.reselect.count(), 1);
        // The arguments are the first row and the number of rows, so a view can select the whole
        // block again at its new place.
        QCOMPARE(done.reselect.first(), QVariantList({first, dragged.size()}));
        QCOMPARE(done.count(), 2);
        // The model shows the new order.
        QCOMPARE(photos->value(first, QStringLiteral("caption")).toString(),
                 QStringLiteral("P%1").arg(*std::min_element(dragged.cbegin(), dragged.cend()) + 1));
    }

    void photoBlockMustBeClosed()
    {
        // Added before the model is requested and before the snapshot, so the model has rows 0 to
        // 5 and the extra photos don't count as a change.
        addPhotos(6);
        VLXSqlTableModel *photos = model("photo");
        // Row 4 is left out between 3 and 5, so this is not one closed block.
        const std::unique_ptr<QMimeData> data = dragRows(photos, {2, 3, 5});
        const QStringList before = fileContents();
        const DropSignals done(photos);
        tests::ScriptedDialogs dialogs;
        // The answer has to be queued before the drop, which opens the message box and waits for
        // it.
        dialogs.answer(QMessageBox::Ok);

        QVERIFY(!drop(photos, data.get(), Qt::MoveAction, 0, QStringLiteral("caption")));
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.title, QStringLiteral("Drag&Drop-Fehler"));
        QCOMPARE(box.text, QStringLiteral("Sie können nur einzelne Bilder oder geschlossene Bereiche verschieben!"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.parent, nullptr);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(fileContents(), before);
        QCOMPARE(done.count(), 0);
        // The refusal leaves after a message box, and on that path too the model must be able to
        // signal again.
        QVERIFY(!photos->signalsBlocked());
    }

    void photoBlockFromAnotherPhotoWindow()
    {
        const std::unique_ptr<QMimeData> data = dragRows(model("photo 2"), {0, 1});
        const QStringList before = fileContents();
        // Rows 0 and 1 onto row 3 is a valid move within the first photo window, as tested above,
        // so the refusal has to come from the drag's source.
        QVERIFY(!drop(model("photo"), data.get(), Qt::MoveAction, 3, QStringLiteral("caption")));
        QCOMPARE(fileContents(), before);
    }
};

WL_TEST_MAIN(TestVLXSqlTableModelDnd)

#include "tst_vlxsqltablemodel_dnd.moc"
