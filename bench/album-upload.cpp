// bench-album-upload: the photo-album upload of a report with 200 photos to the loopback FTP server (album
// built by the upload script, target folder created, page and photo files sent), against the curl command line
// uploading the same files over one connection (active mode) in the same run. The measure is the time of one
// whole upload.

#include "bench/benchmark.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/sync/vlxftphandler.h"
#include "diary/sync/vlxphotoalbumuploaddialog.h"
#include "platform/ui/consoledialogs.h"
#include "tests/diary/sync/photofiles.h"
#include "tests/support/loopbackserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>

namespace {

// An odd number, so the median is the time of a run that took place, not the mean of two.
const int Repetitions = 3;
const int PhotoCount = 200;
const QSize PhotoSize(1600, 1200);

using bench::fail;
using bench::require;

// Every question answered Yes, the success dialog closed at once; anything else ends the benchmark.
class UploadAnswers : public platform::ui::ConsoleDialogs
{
public:
    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
        // A box that offers no Yes cannot be agreed to, so its text ends the benchmark instead of
        // being answered.
        if (!(request.buttons & QMessageBox::Yes))
            fail(QStringLiteral("box: ") + request.text);
        platform::ui::MessageAnswer answer;
        answer.button = QMessageBox::Yes;
        return answer;
    }
    // Returns without an event loop, so no dialog can hold up the timed upload. The upload
    // dialog's own result, which uploadAlbum reads, is not touched by this answer.
    int exec(QDialog *) override { return QDialog::Rejected; }
};

// Attaches the photos to one entry before anything is timed. The picture is generated once and
// written under each name, so the files have equal content while the document gets an image for
// each.
void addPhotos(VLXDocument &document, const QString &folder)
{
    require(QDir().mkpath(folder), QStringLiteral("no folder ") + folder);
    const QImage picture = photofiles::picture(PhotoSize.width(), PhotoSize.height());
    // Takes the entry in row 0, so the document must have been created before this call.
    const int entryId = document.modelEntryAll()->value(0, QStringLiteral("id")).toInt();
    for (int photo = 0; photo < PhotoCount; ++photo) {
        // Counted from 1 with four digits: photo 0 becomes IMG_0001.jpg and photo 199 becomes
        // IMG_0200.jpg.
        const QString name = QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(photo + 1, 4, 10, QLatin1Char('0'));
        require(photofiles::writeJpeg(name, picture), QStringLiteral("cannot write ") + name);
        const int image = document.createImage(name);
        require(image > 0, QStringLiteral("no image of ") + name);
        document.appendEntryPhoto1(entryId, QDate(2026, 3, 1), QStringLiteral("Foto %1").arg(photo + 1), image);
    }
    // The rows are submitted together after the loop; a failure ends the program before any upload
    // is measured.
    require(document.modelEntryPhoto1(entryId)->submitAllLogged(), QStringLiteral("photos not stored"));
}

// Starts the upload by calling the dialog's slot directly and keeps processing events until it has
// ended. Acceptance is the only success: when the button is enabled again without it, the upload
// counts as failed.
void uploadAlbum(VLXPhotoAlbumUploadDialog &dialog, const QString &target)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("filename_"))->setText(target);
    dialog.upload_clicked();
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("upload_"));
    while (!button->isEnabled() && dialog.result() != QDialog::Accepted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    require(dialog.result() == QDialog::Accepted, QStringLiteral("upload failed: ") + target);
}

// In active mode: the curl command line waits a whole second for each passive data connection it opens after
// the first (its wait on the connect is not woken), which made the baseline take minutes and run into its limit.
void curlUpload(const QStringList &files, quint16 port, const QString &folder)
{
    QProcess curl;
    // The braces are curl's own list syntax, so one -T sends all the files in turn; a path
    // containing a comma or a brace would be taken apart. The slash at the end of the URL makes
    // curl keep each file's name.
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--ftp-create-dirs"),
                QStringLiteral("--ftp-port"), QStringLiteral("127.0.0.1"), QStringLiteral("-u"),
                QStringLiteral("werklog:geheim"), QStringLiteral("-T"),
                QLatin1Char('{') + files.join(QLatin1Char(',')) + QLatin1Char('}'),
                QStringLiteral("ftp://127.0.0.1:%1/%2/").arg(port).arg(folder)});
    require(curl.waitForFinished(120000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0,
            QStringLiteral("curl failed: ") + QString::fromLocal8Bit(curl.readAllStandardError()));
}

} // namespace

// Sets up the isolated environment, the server and the document once, then times both uploads in
// each repetition. Every run writes to folders of its own, so creating the target folder is part
// of each measured time.
int main(int argc, char **argv)
{
    // Qt resources linked in from a static library do not register themselves reliably, so this is
    // done before the document is created.
    Q_INIT_RESOURCE(vlxdatabase);
    QTemporaryDir folder;
    // QApplication reads the platform variable while it is constructed, so the isolation has to
    // come first. The folder is declared before the application and therefore outlives it.
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    UploadAnswers answers;
    // The provider keeps working with a local of main, which is declared before the document and
    // the dialogs and so outlives them.
    platform::ui::DialogProvider::install(&answers);

    const QString serverRoot = folder.filePath(QStringLiteral("server"));
    require(QDir().mkpath(serverRoot), QStringLiteral("no server folder"));
    tests::LoopbackServer server;
    require(server.start(tests::LoopbackServer::Ftp, serverRoot),
            QStringLiteral("no FTP server: ") + server.errorText());
    // Has to follow the start, which gives the server its port, and precede the first upload.
    VLXFtpHandler::setPortForTesting(server.port());

    VLXDocument document;
    require(document.newDocument(), QStringLiteral("no new document"));
    addPhotos(document, folder.filePath(QStringLiteral("Fotos")));
    QTextStream(stdout) << "bench-album-upload: " << PhotoCount << " photos of " << PhotoSize.width() << " x "
                        << PhotoSize.height() << " with thumbnails to the loopback FTP server\n";

    QVector<qint64> uploadTimes, curlTimes;
    for (int run = 0; run < Repetitions; ++run) {
        // A new dialog for each run, so no earlier result can end the waiting loop at once.
        // Creating it and filling in the login fields stay outside the measured time.
        VLXPhotoAlbumUploadDialog dialog(nullptr, &document);
        dialog.findChild<QLineEdit *>(QStringLiteral("host_"))->setText(QStringLiteral("127.0.0.1"));
        dialog.findChild<QLineEdit *>(QStringLiteral("userID_"))->setText(QStringLiteral("werklog"));
        dialog.findChild<QLineEdit *>(QStringLiteral("password_"))->setText(QStringLiteral("geheim"));
        const QString target = QStringLiteral("run%1/album.html").arg(run);
        uploadTimes << Benchmark::nanoseconds([&] { uploadAlbum(dialog, target); });

        // Gathered after the timed upload from the document's temporary files, so that curl sends
        // the same page and images.
        QStringList files{document.lastTempFile()};
        for (const QFileInfo &photo : QDir(document.tempFolder()).entryInfoList(QDir::Files))
            files << photo.absoluteFilePath();
        // The page lies one folder higher, hence one file less: with 401 names in the list, 400
        // images must have arrived.
        require(QDir(serverRoot + QStringLiteral("/run%1/album_images").arg(run)).entryList(QDir::Files).size()
                    == files.size() - 1,
                QStringLiteral("photos missing on the server"));
        const QString curlFolder = QStringLiteral("curl%1").arg(run);
        // Follows directly on the album upload of the same run, so a slow change in the machine's
        // load affects both lists of times.
        curlTimes << Benchmark::nanoseconds([&] { curlUpload(files, server.port(), curlFolder); });
        // Curl puts everything into one folder, so here the page is counted too.
        require(QDir(serverRoot + QLatin1Char('/') + curlFolder).entryList(QDir::Files).size() == files.size(),
                QStringLiteral("files missing after curl"));
    }
    Benchmark::printTimes(QStringLiteral("album uploaded"), uploadTimes, QStringLiteral("curl -T of the same files"),
                          curlTimes);
    return 0;
}
