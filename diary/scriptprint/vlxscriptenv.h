#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QScriptEngine;
class VLXDocument;

// Runs the script files of the script folder: the print scripts (to a printer, a PDF or preview pictures),
// the Pocket PC exchange, the photo albums and one named script. Every run has an engine of its own; every
// file that cannot be read and every uncaught exception is reported through scriptErrorOccured.
class VLXScriptEnv : public QObject
{
    Q_OBJECT

public:
    enum PrintMode { PrintToPrinter = 0, PrintToPdf = 1, PrintToChosenPdf = 2, PrintToPictures = 3 };

    explicit VLXScriptEnv(QObject *parent = nullptr);

    // False when the print or save dialog was cancelled or a PDF mode has no file name; true otherwise, also
    // after script errors. Mode 3 appends one picture file per page to pictures.
    bool runPrintScripts(int mode, int type, VLXDocument *document, const QList<int> &ids, QString pdfFileName,
                         QStringList *pictures, const QString &searchText, bool caseSensitive, bool wholeWord);
    bool runImportExportScripts(int deviceFamily, int type, VLXDocument *document, int entryId);
    // False for a layout outside 0 to 3 or a cancelled choice of the layout file.
    bool runPhotoAlbumScripts(VLXDocument *document, int layout);
    // Null when the scripts ran; else the path of the first file that cannot be opened, and nothing ran.
    QString runScript(VLXDocument *document, const QString &name, const QString &folder);
    // Writes "fontcreate.js" from "fonts.txt", or the built-in fonts without that list.
    void createFontScript();

    // "../Scripts" beside the program, cleaned.
    static QString scriptFolder();
    // Tests run the scripts of their own folder; an empty folder restores the program's.
    static void setScriptFolder(const QString &folder);

signals:
    void scriptErrorOccured(const QString &file, int linenumber, const QString &message);

private:
    void evaluateScriptFile(QScriptEngine &engine, const QString &name, const QString &folder = QString());
    static void installTr(QScriptEngine &engine);
    static void installTask(QScriptEngine &engine, const QList<int> &ids, int entryId);
    static void installGuiApi(QScriptEngine &engine);
    static void installIoApi(QScriptEngine &engine);
    // "tr" and "document", then "io" and "gui": what every run but the print run gets.
    static void installDialogGlobals(QScriptEngine &engine, VLXDocument *document);
    QString pdfSuggestion(int type, VLXDocument *document, const QList<int> &ids) const;
};
