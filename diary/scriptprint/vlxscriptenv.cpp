/*
 * Gives each run a fresh script engine, installs the globals through which scripts reach the
 * program, and evaluates common.js ahead of the scripts picked by type, layout or name. A print
 * run first writes fontcreate.js, lets the scripts fill the print manager, then renders page by
 * page onto a printer or onto one picture per page. A file that fails is reported by signal and
 * the run goes on with the next. The print texts and the folder override are static, so all
 * instances share them.
 */
#include "diary/scriptprint/vlxscriptenv.h"

#include "diary/document/varianttoscriptvalue.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/printing/cwltexts.h"
#include "diary/printing/pdfviewer.h"
#include "diary/scriptprint/print/adapter/printqtadapter.h"
#include "diary/scriptprint/print/printmanager.h"
#include "diary/scriptprint/print/scriptenv/scriptprintmanager.h"
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"
#include "diary/scriptprint/vlxscriptguiapi.h"
#include "diary/scriptprint/vlxscriptioapi.h"
#include "platform/files/filenames.h"
#include "platform/files/filewrite.h"
#include "platform/files/programsidefolder.h"
#include "platform/ui/modaldialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QScriptContext>
#include <QScriptEngine>

#include <memory>

namespace {

// The printout texts of the last run: template → the user's wording.
QMap<QString, QString> &printTexts()
{
    // Shared by all engines: installTr refills it when a run starts, and scriptTr looks into it at
    // each call.
    static QMap<QString, QString> texts;
    return texts;
}

QString &scriptFolderOverride()
{
    // Empty means no override, and scriptFolder() falls back to the folder beside the program.
    static QString folder;
    return folder;
}

QString scriptPath(const QString &name)
{
    // The folder is asked for anew each time, so a changed override takes effect with the next
    // file.
    return QDir::cleanPath(VLXScriptEnv::scriptFolder() + QLatin1Char('/') + name);
}

// The scripts the program writes go beside the others, or into the user's data folder where those cannot be written.
QString generatedScriptFolder()
{
    return platform::files::ProgramSideFolder::writable(VLXScriptEnv::scriptFolder(), QStandardPaths::AppDataLocation,
                                                        QStringLiteral("Scripts"));
}

// The script function tr(text[, comment]). It looks up twice: the translators turn the text into a
// translation, and that translation, not the source text, is the key to the user's wording. Wrong
// arguments raise a script error.
QScriptValue scriptTr(QScriptContext *context, QScriptEngine *)
{
    const int count = context->argumentCount();
    if (count != 1 && count != 2)
        return context->throwError(VLXScriptEnv::tr("Ein oder zwei Parameter erwartet (%1)").arg(count));
    if (!context->argument(0).isString())
        return context->throwError(VLXScriptEnv::tr("Der erste Parameter muss ein String sein"));
    if (count == 2 && !context->argument(1).isString())
        return context->throwError(VLXScriptEnv::tr("Der zweite Parameter muss ein String sein"));

    // Qt 5's translators take UTF-8 keys; without a translation the key comes back as the argument.
    const QByteArray text = context->argument(0).toString().toUtf8();
    const QByteArray comment = count == 2 ? context->argument(1).toString().toUtf8() : QByteArray();
    // The bare pointers point into text and comment, so both must stay named variables until the
    // call returns.
    const QString translation = QCoreApplication::translate("Scripts", text.constData(),
                                                            count == 2 ? comment.constData() : nullptr);
    const QString wording = printTexts().value(translation);
    // An empty wording counts as none, so the translation shows instead.
    return wording.isEmpty() ? translation : wording;
}

// Fields 1 and 2 of the font list go into string literals: a quotation mark or backslash in them is escaped.
QByteArray quoted(QByteArray field)
{
    // Backslashes come first; the other way round, the ones just put before quotation marks would
    // be doubled.
    field.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + field + '"';
}

// Needs at least five fields, which createFontScript ensures. The third stands bare, as a number:
// f1,Arial,70,1,0 becomes print.manager.createFont("f1", "Arial", [print.flags.UNIT_LOMETRIC, 70],
// true, false);
QByteArray fontLine(const QList<QByteArray> &fields)
{
    // Only a leading 0 means false; an empty field or one that starts with a space gives true.
    auto flag = [](const QByteArray &field) { return field.startsWith('0') ? "false" : "true"; };
    return "  print.manager.createFont(" + quoted(fields[0]) + ", " + quoted(fields[1]) +
           ", [print.flags.UNIT_LOMETRIC, " + fields[2] + "], " + flag(fields[3]) + ", " + flag(fields[4]) +
           ");\n";
}

// The font list's lines without their line ends; reading stops at a line longer than 999 characters.
QList<QByteArray> fontListLines(QFile &list)
{
    QList<QByteArray> lines;
    while (!list.atEnd()) {
        QByteArray line = list.readLine();
        // The last line of a file may lack the line end, so it is cut only where present.
        if (line.endsWith('\n'))
            line.chop(1);
        // The lines collected before the overlong one are kept.
        if (line.size() > 999)
            break;
        lines << line;
    }
    return lines;
}

} // namespace

VLXScriptEnv::VLXScriptEnv(QObject *parent)
    : QObject(parent)
{
}

QString VLXScriptEnv::scriptFolder()
{
    if (!scriptFolderOverride().isEmpty())
        return QDir::cleanPath(scriptFolderOverride());
    // applicationDirPath() needs the application object, so this must not run before it exists.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Scripts/"));
}

void VLXScriptEnv::setScriptFolder(const QString &folder)
{
    scriptFolderOverride() = folder;
}

// Evaluates one file in the engine's global scope, so later files of the run see the functions and
// variables of earlier ones. Failures are only signalled, not returned; callers therefore continue
// with the next file.
void VLXScriptEnv::evaluateScriptFile(QScriptEngine &engine, const QString &name, const QString &folder)
{
    // A given folder is used as it is; without one the name is looked up in the script folder.
    const QString path = folder.isEmpty() ? scriptPath(name) : folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit scriptErrorOccured(path, 0, tr("Die Script-Datei %1 wurde nicht gefunden!").arg(path));
        return;
    }
    QByteArray bytes = file.readAll();
    // The script ends at its first zero byte; anything behind it is ignored.
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    // Each byte becomes one character. A script saved as UTF-8 would therefore show an umlaut as
    // two characters.
    engine.evaluate(QString::fromLatin1(bytes), QString(), 1);
    if (engine.hasUncaughtException()) {
        // Line, message and backtrace are read before clearExceptions() discards them.
        const int line = engine.uncaughtExceptionLineNumber();
        const QString message = engine.uncaughtException().toString() + QStringLiteral("\n\n") +
                                engine.uncaughtExceptionBacktrace().join(QLatin1Char('\n'));
        engine.clearExceptions();
        emit scriptErrorOccured(path, line, message);
    }
}

void VLXScriptEnv::installTr(QScriptEngine &engine)
{
    // The wordings are fetched once when the run starts, replacing those of the run before.
    printTexts().clear();
    engine.globalObject().setProperty(QStringLiteral("tr"), engine.newFunction(scriptTr));
    printTexts() = currentPrintTexts();
}

// Sets the global "task". Print runs pass their ids and -1 as entry_id; import and export runs
// pass an empty list and the one entry.
void VLXScriptEnv::installTask(QScriptEngine &engine, const QList<int> &ids, int entryId)
{
    QScriptValue task = engine.newObject();
    task.setProperty(QStringLiteral("entry_id"), entryId);
    QScriptValue entryIds = engine.newArray(uint(ids.size()));
    for (int i = 0; i < ids.size(); ++i)
        entryIds.setProperty(quint32(i), ids.at(i));
    task.setProperty(QStringLiteral("entry_ids"), entryIds);
    engine.globalObject().setProperty(QStringLiteral("task"), task);
}

void VLXScriptEnv::installGuiApi(QScriptEngine &engine)
{
    QScriptValue gui = engine.newObject();
    // With script ownership the engine deletes the object, at the latest when it goes itself, so
    // nothing here may delete it.
    gui.setProperty(QStringLiteral("api"), engine.newQObject(new VLXScriptGuiAPI, QScriptEngine::ScriptOwnership));
    gui.setProperty(QStringLiteral("flags"),
                    print::scriptenv::newConstants(engine, {{"Ok", QMessageBox::Ok},
                                                            {"Cancel", QMessageBox::Cancel},
                                                            {"Yes", QMessageBox::Yes},
                                                            {"No", QMessageBox::No}}));
    engine.globalObject().setProperty(QStringLiteral("gui"), gui);
}

void VLXScriptEnv::installIoApi(QScriptEngine &engine)
{
    QScriptValue io = engine.newObject();
    // The engine owns this object too. The streams opened through it are its children, so text
    // they still buffer is written out when it is deleted.
    io.setProperty(QStringLiteral("api"), engine.newQObject(new VLXScriptIoAPI, QScriptEngine::ScriptOwnership));
    io.setProperty(QStringLiteral("flags"),
                   print::scriptenv::newConstants(engine, {{"ReadOnly", QIODevice::ReadOnly},
                                                           {"WriteOnly", QIODevice::WriteOnly},
                                                           {"ReadWrite", QIODevice::ReadWrite},
                                                           {"Append", QIODevice::Append},
                                                           {"Truncate", QIODevice::Truncate},
                                                           {"Text", QIODevice::Text}}));
    engine.globalObject().setProperty(QStringLiteral("io"), io);
}

void VLXScriptEnv::installDialogGlobals(QScriptEngine &engine, VLXDocument *document)
{
    installTr(engine);
    document->registerScriptObject(&engine);
    installIoApi(engine);
    installGuiApi(engine);
}

// Suggests a file name from the project's name and the kind of printout. A type outside 0 to 3, or
// a report none of whose ids is in the entry table, gets the project's name alone.
QString VLXScriptEnv::pdfSuggestion(int type, VLXDocument *document, const QList<int> &ids) const
{
    using platform::files::FileNames;
    const QString project = FileNames::fromText(document->modelVlx()->valueById(1, QStringLiteral("name")).toString());
    switch (type) {
    case 0:
    case 1:
        for (int id : ids) {
            VLXAllEntryTableModel *entries = document->modelEntryAll();
            // The first id with a row decides: for ids 7 and 9 with only 9 in the table, the name
            // carries the number of entry 9. Both texts go into one arg call, so a "%2" within the
            // project's name is not taken for the placeholder.
            if (entries->rowById(id) != -1)
                return tr("%1 - Bericht %2.pdf")
                    .arg(project, FileNames::fromText(entries->valueById(id, QStringLiteral("number")).toString()));
        }
        break;
    case 2:
        return tr("%1 - Formular.pdf").arg(project);
    case 3:
        return tr("%1 - Firmenliste.pdf").arg(project);
    }
    return tr("%1.pdf").arg(project);
}

// Settles the output device first, so that a cancelled dialog ends the run before any script
// starts. Then the scripts describe the printout, the manager prepares it, and the pages are
// rendered. In mode PrintToPictures, pictures must not be null.
bool VLXScriptEnv::runPrintScripts(int mode, int type, VLXDocument *document, const QList<int> &ids,
                                   QString pdfFileName, QStringList *pictures, const QString &searchText,
                                   bool caseSensitive, bool wholeWord)
{
    // Exactly one of the two gets created; whether picture is set tells the modes apart further
    // down.
    std::unique_ptr<QPicture> picture;
    std::unique_ptr<QPrinter> printer;
    if (mode == PrintToPictures) {
        picture = std::make_unique<QPicture>();
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Full page puts the origin at the edge of the paper instead of at the printer's margins.
        printer->setFullPage(true);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
    }

    if (mode == PrintToChosenPdf)
        pdfFileName = VLXFileDialog::getSaveFileName(nullptr, tr("PDF erzeugen"), pdfSuggestion(type, document, ids),
                                                     tr("PDF (*.pdf)"), nullptr, {}, VLXFileDialog::NoPurpose);
    if (mode == PrintToPdf || mode == PrintToChosenPdf) {
        // Empty when the caller gave no name or the save dialog was cancelled.
        if (pdfFileName.isEmpty())
            return false;
        printer->setOutputFileName(pdfFileName);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else if (mode == PrintToPrinter) {
        printer->setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(printer.get());
        if (platform::ui::ModalDialog::exec(&dialog) != QDialog::Accepted)
            return false;
    }

    // Stores the current picture in a temporary file registered with the document. Called once per
    // finished page, it keeps pictures in page order.
    auto savePicture = [&] {
        const QString name = document->registerTempFile(QStringLiteral("pic"));
        picture->save(name);
        pictures->append(name);
    };

    {
        // The block makes the engine, adapter and manager go before the last picture is saved and
        // the printer is destroyed. Within it they go in reverse order, so the manager can still
        // use the adapter, and the adapter its device.
        QScriptEngine engine;
        markPrintingEngine(&engine);
        installTr(engine);
        document->registerScriptObject(&engine);
        QPaintDevice &device = picture ? static_cast<QPaintDevice &>(*picture) : *printer;
        print::adapter::PrintQTAdapter adapter(device);
        print::PrintManager manager(adapter);
        print::scriptenv::registerScriptObjects(&engine, &manager);
        installTask(engine, ids, -1);
        // Only a null text is left out; an empty one that is not null is still passed on.
        if (!searchText.isNull())
            manager.setHighlightText(searchText);
        manager.setHighlightCaseSensitive(caseSensitive);
        manager.setHighlightWholeWord(wholeWord);

        // Written anew for each print run and before its evaluation below, so changes to fonts.txt
        // take effect with the next printout.
        createFontScript();
        evaluateScriptFile(engine, QStringLiteral("common.js"));
        // Read from the folder createFontScript writes to, which may differ from the script
        // folder. It only defines createFonts(); no font exists until a script calls that.
        evaluateScriptFile(engine, QStringLiteral("fontcreate.js"), generatedScriptFolder());
        evaluateScriptFile(engine, QStringLiteral("print-common.js"));
        // Indexed by type; 0 and 1 share one script. Any other type runs the common scripts alone,
        // and whatever pages they produced are still rendered.
        static const char *const typeScripts[] = {"print-entries.js", "print-entries.js", "print-emptyform.js",
                                                  "print-companylist.js"};
        if (type >= 0 && type < 4)
            evaluateScriptFile(engine, QLatin1String(typeScripts[type]));

        // Must follow the last script, since pageCount() is read right after it.
        manager.prepare();
        for (unsigned page = 0; page < manager.pageCount(); ++page) {
            // Changing pages before each page but the first avoids a blank one at the end: three
            // pages need two changes.
            if (page > 0) {
                if (picture) {
                    auto next = std::make_unique<QPicture>();
                    // The adapter moves on to the new picture before the old one is saved and
                    // freed, so it is not left with a device that is gone.
                    adapter.setPaintDevice(*next);
                    savePicture();
                    picture = std::move(next);
                } else {
                    printer->newPage();
                }
            }
            manager.renderPage(page);
        }
        // The manager ends painting here, before the adapter and the engine go.
    }

    // The loop saves a picture only when another page follows, so the last one is still to be
    // saved.
    if (picture)
        savePicture();
    // The printer goes first, so that it has let go of the PDF file when the viewer opens it.
    printer.reset();
    if (mode == PrintToChosenPdf)
        PdfViewer::open(pdfFileName);
    return true;
}

// The result is true for every combination. An unknown device family or type runs just the two
// common scripts.
bool VLXScriptEnv::runImportExportScripts(int deviceFamily, int type, VLXDocument *document, int entryId)
{
    QScriptEngine engine;
    installDialogGlobals(engine, document);
    installTask(engine, {}, entryId);
    evaluateScriptFile(engine, QStringLiteral("common.js"));
    evaluateScriptFile(engine, QStringLiteral("importexport-common.js"));
    // Keyed by type; type 1 has no script.
    static const QMap<int, QString> pocketPcScripts{{0, QStringLiteral("import-pocketpc-entry.js")},
                                                    {2, QStringLiteral("export-pocketpc-entry.js")},
                                                    {3, QStringLiteral("export-pocketpc-companylist.js")}};
    if (deviceFamily == 1 && pocketPcScripts.contains(type))
        evaluateScriptFile(engine, pocketPcScripts.value(type));
    return true;
}

bool VLXScriptEnv::runPhotoAlbumScripts(VLXDocument *document, int layout)
{
    static const char *const layoutScripts[] = {"photoalbum-tab.js", "photoalbum.js", "photoalbum-ot.js"};
    // Guards the table index: 0 to 2 pick a script from the table, 3 lets the user choose a file.
    if (layout < 0 || layout > 3)
        return false;
    QString folder;
    QString name;
    if (layout == 3) {
        // With slashes as the only separators, the split below finds the end of the folder.
        const QString path = QDir::fromNativeSeparators(
            VLXFileDialog::getOpenFileName(nullptr, tr("Layout-Datei auswählen"), scriptFolder(),
                                           tr("Fotoalbum Layout Dateien (*.js)"), nullptr, {},
                                           VLXFileDialog::NoPurpose));
        if (path.isEmpty())
            return false;
        // evaluateScriptFile joins the parts again with a slash: "D:/Album/my.js" gives the folder
        // "D:/Album" and the name "my.js". For the built-in layouts the folder stays empty, which
        // means the script folder.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        folder = path.left(slash);
        name = path.mid(slash + 1);
    } else {
        name = QLatin1String(layoutScripts[layout]);
    }

    QScriptEngine engine;
    installDialogGlobals(engine, document);
    evaluateScriptFile(engine, QStringLiteral("common.js"));
    evaluateScriptFile(engine, name, folder);
    return true;
}

QString VLXScriptEnv::runScript(VLXDocument *document, const QString &name, const QString &folder)
{
    const QString common = scriptFolder() + QStringLiteral("/common.js");
    const QString script = (folder.isEmpty() ? scriptFolder() : folder) + QLatin1Char('/') + name;
    // Opening is only a test here; evaluateScriptFile reads the files again. As common.js comes
    // first, its path is returned when both fail.
    for (const QString &path : {common, script}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return path;
    }

    QScriptEngine engine;
    installDialogGlobals(engine, document);
    evaluateScriptFile(engine, QStringLiteral("common.js"));
    evaluateScriptFile(engine, name, folder);
    return QString();
}

void VLXScriptEnv::createFontScript()
{
    QFile list(scriptPath(QStringLiteral("fonts.txt")));
    // Text mode turns CR LF into LF, so no carriage return sticks to the last field.
    const bool haveList = list.open(QIODevice::ReadOnly | QIODevice::Text);

    QList<QList<QByteArray>> fonts;
    if (haveList) {
        for (const QByteArray &line : fontListLines(list)) {
            if (line.isEmpty() || line.startsWith(';'))
                continue;
            const QList<QByteArray> fields = line.split(',');
            // Shorter lines are dropped without a message, and fields after the fifth are cut off.
            // Fields are not trimmed, so spaces around a comma become part of them.
            if (fields.size() >= 5)
                fonts << fields.mid(0, 5);
        }
    } else {
        // In the field order of fonts.txt: name, font name, size, bold, italic. They stand in only
        // when the file cannot be opened; an empty fonts.txt gives a createFonts() without fonts.
        fonts = {{"f1", "Arial", "70", "1", "0"}, {"f2", "Arial", "37", "0", "0"}, {"f2b", "Arial", "37", "1", "0"},
                 {"f3", "Arial", "41", "1", "0"}, {"f4", "Arial", "20", "0", "0"}, {"f5", "Arial", "30", "0", "0"}};
    }

    QByteArray text = " function createFonts() { \n";
    for (const QList<QByteArray> &fields : fonts)
        text += fontLine(fields);
    text += "}\n";
    // Replaced whole, so that a crash never leaves a script cut short.
    platform::files::FileWrite::replace(generatedScriptFolder() + QStringLiteral("/fontcreate.js"), text);
}
