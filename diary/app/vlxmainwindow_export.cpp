// The master-data export: a follow-up project file with the master data of the open document and none of its
// reports, built on a temporary file through a connection of its own and then opened in the document's place.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/foreignschemaobjects.h"
#include "diary/document/helpers.h"
#include "diary/document/savefailurebox.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "platform/files/filecopy.h"
#include "platform/files/filenames.h"
#include "platform/files/writability.h"
#include "platform/ui/messagebox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

using platform::files::FileCopy;
using platform::files::Writability;
using platform::ui::MessageBox;

namespace {

// The export has its own named connection beside the one VLXDocument::database() returns.
// addDatabase and removeDatabase must use the same name.
const char ExportConnection[] = "EXPORTDOC";
// The two keys link the files through their meta tables: exportedTo is written into the exported
// document and holds the target, exportedFrom is written into the new file and holds the path of
// its predecessor.
const QString ExportedToKey = QStringLiteral("exportedTo");
const QString ExportedFromKey = QStringLiteral("exportedFrom");

// The project row by its column names: a migrated file orders them otherwise than a new one.
const QStringList ProjectColumns = {
    "id", "name", "logo_image_id", "logo_align", "logo2_image_id", "logo2_align", "headline_left", "headline_center",
    "headline_right", "footer_left", "footer_center", "footer_right", "createdate", "entrycounter", "email_subject",
    "email_body", "display_empty_categories", "projectnumber", "projectaddress", "projectdescription",
    "show_projectname", "show_projectnumber", "show_headleft", "show_headcenter", "show_headright", "show_footerleft",
    "show_footercenter", "show_footerright", "show_projectaddress", "show_projectdescription", "show_address1",
    "show_address2", "show_address3", "address1", "address2", "address3",
};

// Leaves the query before its first row, so callers must call next(); false there means that no
// export has been recorded. The path is in column 1.
bool selectExportedTo(QSqlQuery &query)
{
    query.prepare(QStringLiteral("SELECT key, value FROM meta WHERE key=:key"));
    query.bindValue(QStringLiteral(":key"), ExportedToKey);
    return query.exec();
}

// Works on the connection the query was made with, which lets it serve both the new file and the
// open document. On false the caller reads the reason from the query's lastError().
bool insertMeta(QSqlQuery &query, const QString &key, const QVariant &value)
{
    query.prepare(QStringLiteral("INSERT INTO meta (key, value) VALUES (:key, :value)"));
    query.bindValue(QStringLiteral(":key"), key);
    query.bindValue(QStringLiteral(":value"), value);
    return query.exec();
}

} // namespace

// The checks and questions come first, then the export into a temporary file, the save of the
// document, the copy to the target and finally the change to the new file. The target is not
// touched before the copy, so an earlier stop leaves an existing file there as it was.
void VLXMainWindow::on_actionExportMasterData_triggered()
{
    const QString path = document->filepath();
    const QString title = tr("Stammdaten Export");
    // The document's own file has to be writable too, because the export ends with a save that
    // records exportedTo in it.
    if (!Writability::isWritable(path)) {
        MessageBox::warning(this, title,
                            tr("Der Stammdaten Export kann für dieses Dokument nicht durchgeführt werden,\nda die "
                               "Datei %1 schreibgeschützt ist.")
                                .arg(QDir::toNativeSeparators(path)),
                            QMessageBox::Ok);
        return;
    }
    if (document->migrated()) {
        if (MessageBox::warning(this, title,
                                tr("Das Dokument wurde mit einer früheren Programmversion erstellt.\nUm den Stammdaten "
                                   "Export durchführen zu können, muss es jetzt im aktuellen Dateiformat gespeichert "
                                   "werden.\nSie können das Dokument dann nicht mehr mit füheren Programmversionen "
                                   "bearbeiten.\n\nVorgang fortsetzen?"),
                                QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
        // The user has agreed already; the document's save would ask again.
        document->setMigrated(false);
        const int saved = document->saveDocument(QString());
        // Setting the flag back makes the next attempt ask again, since the file is still in its
        // earlier format.
        if (saved != 0) {
            // A failed save has been reported by the document.
            document->setMigrated(true);
            return;
        }
    }
    bool exportedBefore = false;
    const QString earlierTarget = readMetaValue(exportedBefore);
    // The path shown is that of the first export, since markExportedTo does not replace it. Going
    // on is allowed.
    if (exportedBefore
        && MessageBox::question(this, tr("Hinweis"),
                                tr("Die Stammdaten dieser Datei wurden bereits exportiert nach %0.\nExport der "
                                   "Stammdaten fortsetzen?")
                                    .arg(QDir::toNativeSeparators(earlierTarget)))
               != QMessageBox::Yes)
        return;
    // This only asks for consent. The save itself follows after the export has succeeded.
    if (documentModified
        && MessageBox::question(this, tr("Hinweis"),
                                tr("Die Datei wird vor dem Exportieren der Stammdaten gespeichert!\nExport der "
                                   "Stammdaten fortsetzen?"))
               != QMessageBox::Yes)
        return;

    const QString target = VLXFileDialog::getSaveFileName(this, title, QString(), tr("Werklog (*.wl2)"), nullptr,
                                                          QFileDialog::Options(), VLXFileDialog::MasterDataExport);
    if (target.isEmpty())
        return;
    // The new file later replaces whatever is at the target, so choosing the open document would
    // overwrite it with a file that has none of its reports.
    if (platform::files::FileNames::sameFile(target, path)) {
        MessageBox::critical(this, tr("Fehler"), tr("Sie können nicht in die Originaldatei exportieren!"),
                             QMessageBox::Ok);
        return;
    }

    const QString tempFile = document->registerTempFile(QStringLiteral(""));
    bool exported = false;
    {
        // The inner block ends the life of this handle before removeDatabase is called. Qt
        // requires that no QSqlDatabase or query of a connection is still in use when it is
        // removed.
        QSqlDatabase exportDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ExportConnection));
        exportDatabase.setDatabaseName(tempFile);
        exported = exportMasterData(exportDatabase, target);
        // Closed before the file is copied or deleted, so that SQLite no longer holds it open.
        exportDatabase.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(ExportConnection));
    // The step that failed has already shown its message, so only the temporary file is left to
    // clear away.
    if (!exported) {
        QFile::remove(tempFile);
        return;
    }
    // Without the save the document would not keep "exportedTo"; the temporary file stays with the document.
    if (saveDocument(false, true) != 0)
        return;
    QString reason;
    // The outcome is kept until the temporary file has been removed, because a failed copy must
    // not leave that file behind.
    const bool copied = FileCopy::replace(tempFile, target, &reason);
    if (!copied)
        SaveFailureBox::show(this, target, reason);
    // The removal stands first in the condition so that it also runs after a failed copy. In
    // either case of failure the old document stays open.
    if (!QFile::remove(tempFile) || !copied)
        return;

    bool moveSync = false;
    // Asked while the old document is still open, since its synchronisation is switched off here
    // and that of the target can be switched on only once the target is open.
    if (isSyncFile(path)
        && MessageBox::question(this, tr("Dropbox Synchronisation"),
                                tr("Für die Datei\n%1\nist die Dropbox Synchronisation eingeschaltet.\n\nDropbox "
                                   "Synchronisation jetzt ausschalten und für Datei \n%2\neinschalten?")
                                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target)))
               == QMessageBox::Yes) {
        moveSync = true;
        disableDropboxSync();
    }
    closeDocument(false);
    // If the new file cannot be opened, the old document is already closed, so an empty one takes
    // its place.
    if (openDocument(target, true, true) != 0) {
        newDocument();
        return;
    }
    // The actions are set to the switched-on state only when enabling has succeeded.
    if (moveSync && enableDropboxSync())
        setDropboxSyncActions(true);
}

// The chain stops at the first step that fails. The handle is passed by value, but copies of a
// QSqlDatabase refer to the same connection, so what exportSchema opens is open for the later
// steps.
bool VLXMainWindow::exportMasterData(QSqlDatabase exportDatabase, const QString &exportPath)
{
    // "exportedTo" comes last: a failed export must not mark the document as exported.
    return exportSchema(exportDatabase) && exportMasterTables(exportDatabase) && exportNewEntry(exportDatabase)
           && markExportedTo(exportPath);
}

// Opens the connection and creates the empty tables in a transaction of its own. The later steps
// rely on both the open connection and the committed schema.
bool VLXMainWindow::exportSchema(QSqlDatabase &exportDatabase)
{
    if (!exportDatabase.open()) {
        showExportFailed();
        return false;
    }
    ForeignSchemaObjects::distrust(exportDatabase);
    // In this mode SQLite keeps its file lock after a transaction ends, instead of releasing and
    // taking it again between the transactions of the export. It is set before the first of them.
    QSqlQuery(exportDatabase).exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    if (!exportDatabase.transaction()) {
        showExportFailed();
        return false;
    }
    if (!VLXDocument::createSchema(exportDatabase) || !exportDatabase.commit()) {
        showSqlError(exportDatabase.lastError());
        return false;
    }
    return true;
}

// Fills the new file in one transaction. A failing step returns before the commit, so none of
// these rows are kept, and on_actionExportMasterData_triggered deletes the temporary file.
bool VLXMainWindow::exportMasterTables(QSqlDatabase &exportDatabase)
{
    // Adds the general message to a failed copy. copyTableRows reports SQL errors itself but
    // returns false without a word for a table it does not know.
    const auto copied = [this, &exportDatabase](const QString &table, const QString &condition) {
        if (copyTableRows(exportDatabase, table, condition))
            return true;
        showExportFailed();
        return false;
    };
    if (!exportDatabase.transaction()) {
        showExportFailed();
        return false;
    }
    // id_generator is copied here with the counters of the document; exportNewEntry later relies
    // on that row when it updates the counter for entry.
    if (!copied(QStringLiteral("id_generator"), QString()) || !exportMetaRows(exportDatabase)
        || !copied(QStringLiteral("addresslist"), QString()) || !copied(QStringLiteral("addresslist_item"), QString())
        || !exportProjectRow(exportDatabase)
        // The frozen copies that locked reports name stay behind with the reports.
        || !copied(QStringLiteral("company"), QStringLiteral("WHERE category > 0")) || !exportLogos(exportDatabase)
        || !exportEntryNumbers(exportDatabase))
        return false;

    QSqlQuery exportedFrom(exportDatabase);
    // Added separately because exportMetaRows leaves this key out. A document that is itself an
    // export thus hands on its own path and not that of its predecessor.
    if (!insertMeta(exportedFrom, ExportedFromKey, document->filepath())) {
        showSqlError(exportedFrom.lastError());
        return false;
    }
    if (!exportDatabase.commit()) {
        showSqlError(exportDatabase.lastError());
        return false;
    }
    return true;
}

// Copies the meta rows except the two export keys: the new file has not been exported yet, and its
// exportedFrom is written afterwards by exportMasterTables.
bool VLXMainWindow::exportMetaRows(QSqlDatabase &exportDatabase)
{
    QSqlQuery source(VLXDocument::database());
    source.prepare(QStringLiteral("SELECT key, value FROM meta WHERE key <> :key1 AND key <> :key2"));
    source.bindValue(QStringLiteral(":key1"), ExportedToKey);
    source.bindValue(QStringLiteral(":key2"), ExportedFromKey);
    if (!source.exec()) {
        showSqlError(source.lastError());
        return false;
    }
    QSqlQuery target(exportDatabase);
    // Failed rows are counted instead of ending the loop, so the user sees the error of each one.
    // A single failure is still enough to fail the export.
    int failures = 0;
    while (source.next()) {
        const QString key = source.value(0).toString();
        // The file version is set to 0.2 whatever the document says; the other values are taken
        // over as read.
        const QVariant value = key == QLatin1String("fileversion") ? QVariant(QStringLiteral("0.2")) : source.value(1);
        if (!insertMeta(target, key, value)) {
            showSqlError(target.lastError());
            ++failures;
        }
    }
    if (failures > 0) {
        showExportFailed();
        return false;
    }
    return true;
}

// Uses the same list of names for reading and writing, so the order of the columns in either table
// does not matter. A new column of vlx reaches exported files only when it is added to
// ProjectColumns.
bool VLXMainWindow::exportProjectRow(QSqlDatabase &exportDatabase)
{
    const QString columns = ProjectColumns.join(QStringLiteral(", "));
    QSqlQuery source(VLXDocument::database());
    if (!source.exec(QStringLiteral("SELECT %1 FROM vlx").arg(columns))) {
        showSqlError(source.lastError());
        return false;
    }
    QSqlQuery target(exportDatabase);
    // The template supplies the colon of the first placeholder and the join those of the rest: the
    // columns id and name give (id, name) VALUES (:id, :name).
    const QString insert = QStringLiteral("INSERT INTO vlx (%1) VALUES (:%2)")
                               .arg(columns, ProjectColumns.join(QStringLiteral(", :")));
    while (source.next()) {
        if (!target.prepare(insert)) {
            showSqlError(target.lastError());
            return false;
        }
        // The index fits both sides because the SELECT was built from the same list in the same
        // order.
        for (int column = 0; column < ProjectColumns.size(); ++column)
            target.bindValue(QLatin1Char(':') + ProjectColumns.at(column), source.value(column));
        if (!target.exec()) {
            showSqlError(target.lastError());
            return false;
        }
    }
    return true;
}

// Carries over only the pictures the project row uses as logos; the other rows of image are not
// copied.
bool VLXMainWindow::exportLogos(QSqlDatabase &exportDatabase)
{
    QList<int> exported;
    for (const QString &column : {QStringLiteral("logo_image_id"), QStringLiteral("logo2_image_id")}) {
        QSqlQuery logo(VLXDocument::database());
        if (!logo.exec(QStringLiteral("SELECT %1 FROM vlx").arg(column))) {
            showSqlError(logo.lastError());
            return false;
        }
        // A missing row and a NULL both end up as 0, which the next check treats as no logo. With
        // 7 in both columns, the first pass copies picture 7 and the second skips it.
        const int id = logo.next() ? logo.value(0).toInt() : 0;
        // Both logos may show the same picture, which the new file holds once.
        if (id <= 0 || exported.contains(id))
            continue;
        if (!exportImage(exportDatabase, id))
            return false;
        exported << id;
    }
    return true;
}

// Copies one picture with its thumbnail under its old id, so that logo_image_id and logo2_image_id
// in the copied project row still point to it.
bool VLXMainWindow::exportImage(QSqlDatabase &exportDatabase, int id)
{
    QSqlQuery metadata(VLXDocument::database());
    metadata.prepare(QStringLiteral("SELECT image_ct, image_width, image_height, thumbnail_ct, thumbnail_width, "
                                    "thumbnail_height FROM image WHERE id=:id"));
    metadata.bindValue(QStringLiteral(":id"), id);
    if (!metadata.exec()) {
        showSqlError(metadata.lastError());
        return false;
    }
    // A logo whose picture is gone has none to carry.
    if (!metadata.next())
        return true;
    QSqlQuery insert(exportDatabase);
    insert.prepare(QStringLiteral("INSERT INTO image (id, image, image_ct, image_width, image_height, thumbnail, "
                                  "thumbnail_ct, thumbnail_width, thumbnail_height) VALUES (:id, :image, :image_ct, "
                                  ":image_width, :image_height, :thumbnail, :thumbnail_ct, :thumbnail_width, "
                                  ":thumbnail_height)"));
    insert.bindValue(QStringLiteral(":id"), id);
    // Both pictures come from the document by id, while types and sizes come from the metadata
    // query, whose column order the indexes 0 to 5 follow.
    insert.bindValue(QStringLiteral(":image"), document->imageData(id));
    insert.bindValue(QStringLiteral(":image_ct"), metadata.value(0).toString());
    insert.bindValue(QStringLiteral(":image_width"), metadata.value(1).toInt());
    insert.bindValue(QStringLiteral(":image_height"), metadata.value(2).toInt());
    insert.bindValue(QStringLiteral(":thumbnail"), document->thumbnailData(id));
    insert.bindValue(QStringLiteral(":thumbnail_ct"), metadata.value(3).toString());
    insert.bindValue(QStringLiteral(":thumbnail_width"), metadata.value(4).toInt());
    insert.bindValue(QStringLiteral(":thumbnail_height"), metadata.value(5).toInt());
    if (!insert.exec()) {
        showSqlError(insert.lastError());
        return false;
    }
    return true;
}

// Hands on the numbers the document had from its own predecessors and adds those of its reports.
// With 12 inherited numbers and 30 reports the new file gets 42 rows, and its own export would
// pass these on in turn.
bool VLXMainWindow::exportEntryNumbers(QSqlDatabase &exportDatabase)
{
    if (!copyTableRows(exportDatabase, QStringLiteral("external_entry_number"), QString())) {
        showExportFailed();
        return false;
    }
    // The new file checks its report numbers against those of every predecessor.
    QSqlQuery numbers(VLXDocument::database());
    if (!numbers.exec(QStringLiteral("SELECT number FROM entry"))) {
        showSqlError(numbers.lastError());
        return false;
    }
    QSqlQuery insert(exportDatabase);
    while (numbers.next()) {
        insert.prepare(QStringLiteral("INSERT INTO external_entry_number (number, filepath) VALUES (:number, :filepath)"));
        insert.bindValue(QStringLiteral(":number"), numbers.value(0));
        // The number is stored with the path of the document it comes from, while the rows copied
        // above keep the paths they had.
        insert.bindValue(QStringLiteral(":filepath"), document->filepath());
        if (!insert.exec()) {
            showSqlError(insert.lastError());
            return false;
        }
    }
    return true;
}

// Gives the new file its first report, a draft that continues the numbering of the document. It
// runs in its own transaction after the master data has been committed, because the id_generator
// rows must already be there.
bool VLXMainWindow::exportNewEntry(QSqlDatabase &exportDatabase)
{
    const int highestNumber = document->maxEntryNumberValue();
    if (!exportDatabase.transaction()) {
        showExportFailed();
        return false;
    }

    // The new report takes the next id of the predecessor, and the counter moves on to it.
    const QString entryTable = QStringLiteral("entry");
    QSqlQuery counter(VLXDocument::database());
    counter.prepare(QStringLiteral("SELECT id_table, id_counter FROM id_generator WHERE id_table = :tablename"));
    counter.bindValue(QStringLiteral(":tablename"), entryTable);
    // False both when the query fails and when there is no row for entry; either way the ids start
    // at 1.
    const bool counted = counter.exec() && counter.next();
    // A counter of 57 gives the report id 58, and 58 is then written as the new counter. Without a
    // row, both the id and the counter become 1.
    const qlonglong id = counted ? counter.value(1).toLongLong() + 1 : 1;
    QSqlQuery write(exportDatabase);
    // The counter is read from the document but written to the new file. The UPDATE finds its row
    // there because exportMasterTables has copied the whole id_generator table.
    if (counted) {
        write.prepare(QStringLiteral("UPDATE id_generator SET id_counter = :newid WHERE id_table = :tablename"));
        write.bindValue(QStringLiteral(":newid"), id);
    } else {
        write.prepare(QStringLiteral("INSERT INTO id_generator (id_table, id_counter) VALUES (:tablename, 1)"));
    }
    write.bindValue(QStringLiteral(":tablename"), entryTable);
    if (!write.exec()) {
        showSqlError(write.lastError());
        return false;
    }

    const QString empty = QStringLiteral("");
    QSqlQuery insert(exportDatabase);
    insert.prepare(QStringLiteral(
        "INSERT INTO entry (id, locked, persistent_document, persistent_document_ct, number, inspection_date, "
        "inspection_time_from, inspection_time_to, env_time, env_weather1, env_weather2, env_weather3, "
        "env_temperature, env_humidity, progress, deficiencies, tests, interventions, special_incidents, "
        "construction_material_sample, notice, print_notice, print_telephone_notice) VALUES (:id, 0, :empty, :empty, "
        ":number, :date, :time, :time, :time, :empty, :empty, :empty, :empty, :empty, :empty, :empty, :empty, "
        ":empty, :empty, 0, :empty, 0, 0)"));
    insert.bindValue(QStringLiteral(":id"), id);
    insert.bindValue(QStringLiteral(":empty"), empty);
    // The number is padded with zeros to at least three digits: a highest number of 41 gives "042
    // (Entwurf)", while 1233 gives "1234 (Entwurf)".
    insert.bindValue(QStringLiteral(":number"),
                     tr("%0 (Entwurf)").arg(highestNumber + 1, 3, 10, QLatin1Char('0')));
    insert.bindValue(QStringLiteral(":date"), QDate::currentDate());
    // One bound value fills each place where its name stands in the statement, so from, to and
    // env_time start out with the same time.
    insert.bindValue(QStringLiteral(":time"), storedForm(QTime::currentTime()));
    if (!insert.exec()) {
        showSqlError(insert.lastError());
        return false;
    }
    if (!exportDatabase.commit()) {
        showSqlError(exportDatabase.lastError());
        return false;
    }
    return true;
}

// The last step of the export, and the only one that writes to the open document instead of the
// new file.
bool VLXMainWindow::markExportedTo(const QString &exportPath)
{
    // Written straight into the working copy; the save after the export brings it into the file. An earlier
    // export keeps its target.
    QSqlQuery lookup(VLXDocument::database());
    if (!selectExportedTo(lookup)) {
        showSqlError(lookup.lastError());
        return false;
    }
    // An existing row counts as success, so a repeated export goes on. After exports to A and then
    // to B the row still names A, and readMetaValue returns A.
    if (lookup.next())
        return true;
    QSqlQuery insert(VLXDocument::database());
    if (!insertMeta(insert, ExportedToKey, exportPath)) {
        showSqlError(insert.lastError());
        return false;
    }
    return true;
}

// Copies the rows of one table from the document to the new file. table and condition become part
// of the SQL text as they are, so callers must pass only fixed text from the code; an empty
// condition copies the whole table.
bool VLXMainWindow::copyTableRows(QSqlDatabase exportDatabase, const QString &table, const QString &condition)
{
    if (table.isEmpty())
        return false;
    // The count sets the number of placeholders and of values bound per row, so it has to match
    // the table in both files.
    const int columnCount = tableColumnCount(table);
    if (columnCount < 1)
        return false;
    QSqlQuery source(VLXDocument::database());
    if (!source.prepare(QStringLiteral("SELECT * FROM ") + table + QLatin1Char(' ') + condition) || !source.exec()) {
        showSqlError(source.lastError());
        return false;
    }
    // Values are bound as read, never written into the statement: texts of the user stay data, NULL stays NULL.
    // The statement names no columns, so both tables must have them in the same order.
    QSqlQuery insert(exportDatabase);
    // Three columns give "?, ?, ?, ", and cutting the last two characters leaves "?, ?, ?".
    const QString placeholders = QStringLiteral("?, ").repeated(columnCount).chopped(2);
    // Prepared once and run for each row; binding by position replaces the values of the row
    // before.
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 VALUES ( %2 )").arg(table, placeholders))) {
        showSqlError(insert.lastError());
        return false;
    }
    while (source.next()) {
        for (int column = 0; column < columnCount; ++column)
            insert.bindValue(column, source.value(column));
        if (!insert.exec()) {
            showSqlError(insert.lastError());
            return false;
        }
    }
    return true;
}

// Takes the count from the table definitions of VLXDocument, not from the result of a query. An
// unknown table gives -1, which copyTableRows turns into a failure.
int VLXMainWindow::tableColumnCount(const QString &table)
{
    const VLXDocument::TableDefinitions definitions = VLXDocument::readTableDefinitions();
    const auto found = definitions.constFind(table);
    return found == definitions.constEnd() ? -1 : found->size();
}

// Reads only the exportedTo value. found stays false both when there is no row and when the query
// fails, so after a failed query, which is reported here, the export goes on as if it were the
// first.
QString VLXMainWindow::readMetaValue(bool &found)
{
    found = false;
    QSqlQuery query(VLXDocument::database());
    if (!selectExportedTo(query)) {
        showSqlError(query.lastError());
        return QString();
    }
    if (!query.next())
        return QString();
    found = true;
    return query.value(1).toString();
}

void VLXMainWindow::showSqlError(const QSqlError &error)
{
    MessageBox::warning(nullptr, tr("SQL Error"), error.text(), QMessageBox::Ok);
}

// The general message for failures that have no SQL error to show, or that follow one already
// shown.
void VLXMainWindow::showExportFailed()
{
    MessageBox::critical(this, tr("Fehler"), tr("Export-Datenbank konnte nicht erstellt werden!"), QMessageBox::Ok);
}
