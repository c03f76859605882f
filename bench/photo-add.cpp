// bench-photo-add: "Ordner hinzufügen" of the photo window on a folder of 200 camera-sized JPEGs with EXIF
// capture dates, into a new document, against a bare QImageReader loop that decodes the same files and scales
// them to the same photo size in the same run. The measure is the photo rate.
//
// The photo window stores each picture scaled to the photo size (600 pixels) with a thumbnail, both as JPEG,
// reads the capture date and writes the photo row; the baseline does only the decoding and scaling, so the ratio
// is what all the rest costs on top of them.

#include "bench/benchmark.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/vlxdocument.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "platform/ui/consoledialogs.h"
#include "tests/diary/sync/photofiles.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>


namespace {

const int Repetitions = 3;
const int PhotoCount = 200;
// A small camera's picture.
const QSize PhotoSize(2048, 1536);
const int StoredSize = 600;

using bench::fail;
using bench::require;

// The folder dialog answers with the folder of photos.
class FolderAnswer : public platform::ui::ConsoleDialogs
{
public:
    QString folder;

    platform::ui::FileAnswer file(const platform::ui::FileRequest &) override { return {{folder}, QString()}; }
};

void writePhotos(const QString &folder)
{
    require(QDir().mkpath(folder), QStringLiteral("no folder ") + folder);
    const QImage picture = photofiles::picture(PhotoSize.width(), PhotoSize.height());
    for (int photo = 0; photo < PhotoCount; ++photo) {
        const QString name = QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(photo + 1, 4, 10, QLatin1Char('0'));
        const QByteArray taken = QStringLiteral("2026:03:%1 07:%2:00")
                                     .arg(1 + photo % 28, 2, 10, QLatin1Char('0'))
                                     .arg(photo % 60, 2, 10, QLatin1Char('0'))
                                     .toLatin1();
        require(photofiles::writeJpeg(name, picture, taken), QStringLiteral("cannot write ") + name);
    }
}

void openNewDocument(VLXDocument &document, VLXImageManagerWidget &photos)
{
    require(document.newDocument(), QStringLiteral("no new document"));
    photos.slotDocumentOpened(&document);
    photos.slot_entryWidget_currentRowChanged(0);
}

void addFolder(VLXImageManagerWidget &photos)
{
    auto *addFolderButton = photos.findChild<QToolButton *>(QStringLiteral("toolButtonAddFolder"));
    require(addFolderButton && addFolderButton->isEnabled(), QStringLiteral("the photo window takes no photos"));
    addFolderButton->click();
}

// The number of photos with a picture that the document held.
int closeDocument(VLXDocument &document, VLXImageManagerWidget &photos)
{
    QSqlQuery count(VLXDocument::database());
    require(count.exec(QStringLiteral("SELECT count(*) FROM entry_photo WHERE photo_image_id > 0")) && count.next(),
            QStringLiteral("photos not counted"));
    const int added = count.value(0).toInt();
    photos.slotDocumentClosed(&document);
    require(document.closeDocument(), QStringLiteral("cannot close the document"));
    return added;
}

void decodeAndScale(const QStringList &files)
{
    for (const QString &file : files) {
        QImageReader reader(file);
        const QImage image = reader.read();
        require(!image.isNull(), QStringLiteral("cannot read ") + file);
        const QImage scaled = image.scaled(StoredSize, StoredSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        require(scaled.width() == StoredSize, QStringLiteral("not scaled: ") + file);
    }
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    // The photos, settings and temporary files stay inside the run's folder.
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    FolderAnswer answer;
    answer.folder = folder.filePath(QStringLiteral("Fotos"));
    platform::ui::DialogProvider::install(&answer);
    writePhotos(answer.folder);
    QStringList files;
    for (const QString &name : QDir(answer.folder).entryList(QDir::Files, QDir::Name))
        files << QDir(answer.folder).filePath(name);
    QTextStream(stdout) << "bench-photo-add: " << PhotoCount << " JPEGs of " << PhotoSize.width() << " x "
                        << PhotoSize.height() << " to " << StoredSize << " pixels\n";

    VLXDocument document;
    VLXImageManagerWidget photos(1);
    // A hidden photo window reads no report's photos and takes none, as for its user.
    photos.show();
    QVector<qint64> addTimes, readerTimes;
    for (int run = 0; run < Repetitions; ++run) {
        openNewDocument(document, photos);
        addTimes << Benchmark::nanoseconds([&] { addFolder(photos); });
        const int added = closeDocument(document, photos);
        require(added == PhotoCount, QStringLiteral("%1 photos added").arg(added));
        readerTimes << Benchmark::nanoseconds([&] { decodeAndScale(files); });
    }
    Benchmark::printRates(QStringLiteral("photo folder added"), PhotoCount, addTimes,
                          QStringLiteral("bare QImageReader decode and scale"), readerTimes);
    return 0;
}
