/*
 * Edits one logo in memory and writes it to the database on request. The constructor reads the
 * picture's id and alignment from vlx and then the picture from image; inserting and removing go
 * through replacePicture, which changes only members. save_logo then acts on two ids: a nonzero
 * stored_image_id means that row stays in use, zero means the picture, if there is one, is new,
 * and a nonzero delete_image_id names the row to delete.
 */
#include "diary/printing/cwlprojectlogopanel.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/picturereader.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlconfig.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const QString LogoPanelClass = QStringLiteral("CWlProjectLogoPanel");
const QString LogoImageSizeKey = QStringLiteral("foto/imagesize");
// The side of the square box that thumbnails are fitted into: a 1200 by 600 picture gives 240 by
// 120.
constexpr int ThumbnailSide = 240;
constexpr int PictureMargin = 20;   // the room a picture gets is the scroll area less this each way

// Encodes the image in memory for the blob columns, at the highest quality to lose as little as
// possible. JPEG has no alpha channel, so transparency is not kept.
QByteArray logoJpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(100);
    writer.write(image);
    return bytes;
}

} // namespace

CWlProjectLogoPanel::CWlProjectLogoPanel(int logoIndex, QWidget *parent)
    : QWidget(parent)
    , scrollArea(new QScrollArea)
    , insertButton(new QPushButton(tr("Neues Logo einfügen")))
    , removeButton(new QPushButton(tr("Aktuelles Logo entfernen")))
    , leftButton(new QRadioButton(tr("Links")))
    , centreButton(new QRadioButton(tr("Zentriert")))
    , rightButton(new QRadioButton(tr("Rechts")))
    , logo_index(logoIndex)
{
    insertButton->setDefault(false);
    removeButton->setDefault(false);
    QPalette white = scrollArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    scrollArea->setPalette(white);
    scrollArea->setBackgroundRole(QPalette::Window);

    auto *editButtons = new QHBoxLayout;
    editButtons->addWidget(insertButton);
    editButtons->addWidget(removeButton);

    auto *alignment = new QHBoxLayout;
    alignment->addWidget(new QLabel(tr("Ausrichtung:")));
    for (QRadioButton *button : {leftButton, centreButton, rightButton}) {
        alignment->addStretch();
        alignment->addWidget(button);
    }
    alignment->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrollArea);
    layout->addLayout(editButtons);
    layout->addLayout(alignment);

    // When nothing can be read, the members keep their initial values: no picture, both ids 0 and
    // an alignment that shows as left.
    if (logo_index == 0)
        read_1_image();
    else
        read_2_image();
    // A tab never shown gets no resize event; OK must still store the alignment that was read.
    check_shown_align();

    connect(insertButton, &QPushButton::clicked, this, &CWlProjectLogoPanel::append_clicked);
    connect(removeButton, &QPushButton::clicked, this, &CWlProjectLogoPanel::delete_clicked);
}

CWlProjectLogoPanel::~CWlProjectLogoPanel() = default;

void CWlProjectLogoPanel::resizeEvent(QResizeEvent *event)
{
    freezeWidget(this);
    QWidget::resizeEvent(event);
    show_image();
    unfreezeWidget(this);
}

// The numbers are those stored in the align columns: 1 left, 2 centre, 3 right. Left is also the
// answer when no button is checked. The buttons share this panel as their parent, so Qt lets only
// one of them be checked at a time.
int CWlProjectLogoPanel::current_align() const
{
    if (centreButton->isChecked())
        return 2;
    if (rightButton->isChecked())
        return 3;
    return 1;
}

int CWlProjectLogoPanel::newPictureAlign() const
{
    return logo_index == 0 ? 1 : 3;
}

void CWlProjectLogoPanel::show_image()
{
    scrollArea->setUpdatesEnabled(false);
    auto *label = new QLabel;
    if (!picture.isNull()) {
        // A scroll area of 300 by 200 leaves 280 by 180. A picture of 560 by 180 is too wide and
        // is shown as 280 by 90, while one of 200 by 100 keeps its size. Only the shown copy is
        // scaled; picture itself stays as loaded for saving and for the next resize.
        const QSize room(scrollArea->width() - PictureMargin, scrollArea->height() - PictureMargin);
        const bool tooLarge = picture.width() > room.width() || picture.height() > room.height();
        label->setPixmap(QPixmap::fromImage(
            tooLarge ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture));
    }
    // Replaces and deletes the previous label. Without a picture the new label is empty, which
    // clears the view.
    scrollArea->setWidget(label);
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    check_shown_align();
    scrollArea->setUpdatesEnabled(true);
}

void CWlProjectLogoPanel::check_shown_align()
{
    (shown_align == 2 ? centreButton : shown_align == 3 ? rightButton : leftButton)->setChecked(true);
}

void CWlProjectLogoPanel::append_clicked()
{
    CWlConfig *config = CWlConfig::instance();
    const QString file = platform::ui::FileDialog::getOpenFileName(
        this, tr("Logo auswählen"), QDir::toNativeSeparators(config->logoDirectory()),
        tr("Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"));
    if (file.isEmpty())
        return;
    // Kept also when the dialog is cancelled afterwards.
    config->setLogoDirectory(QFileInfo(file).absolutePath());
    PictureReader reader(file);
    const QImage loaded = reader.read();
    // A refused file is reported with its reason. The null test after it also catches files that
    // give no picture, and the current logo then stays.
    if (reader.isRefused())
        platform::ui::MessageBox::warning(this, tr("Logo auswählen"), reader.refusal());
    if (loaded.isNull())
        return;
    replacePicture(loaded);
}

void CWlProjectLogoPanel::delete_clicked()
{
    // With no picture there is nothing to remove, and the alignment is left alone.
    if (!picture.isNull())
        replacePicture(QImage());
}

void CWlProjectLogoPanel::replacePicture(const QImage &image)
{
    picture = image;
    // The row read at opening goes when OK stores the change, so that no picture is left unnamed.
    if (stored_image_id != 0)
        delete_image_id = stored_image_id;
    // Cleared only after the id has been copied. If row 7 was read, the first replacement marks 7
    // for deletion; a second one finds 0 here and leaves that mark in place. Zero also tells
    // save_logo to store the picture as a new row.
    stored_image_id = 0;
    // Every replacement, removal included, returns the alignment to this logo's starting side.
    shown_align = newPictureAlign();
    show_image();
}

bool CWlProjectLogoPanel::read_1_image()
{
    return read_stored_logo(QStringLiteral("SELECT logo_image_id,logo_align FROM vlx"), QStringLiteral("logo_image_id"),
                            QStringLiteral("logo_align"), QStringLiteral("read_1_image"));
}

bool CWlProjectLogoPanel::read_2_image()
{
    return read_stored_logo(QStringLiteral("SELECT logo2_image_id,logo2_align FROM vlx"),
                            QStringLiteral("logo2_image_id"), QStringLiteral("logo2_align"),
                            QStringLiteral("read_2_image"));
}

bool CWlProjectLogoPanel::read_stored_logo(const QString &sql, const QString &idColumn, const QString &alignColumn,
                                           const QString &functionName)
{
    QSqlQuery query(VLXDocument::database());
    if (query.exec(sql) && query.next()) {
        // Columns are looked up by name, so idColumn and alignColumn must match the names selected
        // in sql. A NULL id or alignment reads as 0.
        const QSqlRecord record = query.record();
        return read_image(query.value(record.indexOf(idColumn)).toInt(),
                          query.value(record.indexOf(alignColumn)).toInt());
    }
    showSqlError(query.lastError(), LogoPanelClass, functionName, __LINE__);
    return false;
}

bool CWlProjectLogoPanel::read_image(int id, int align)
{
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("SELECT image FROM image WHERE id=:id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (query.exec() && query.next()) {
        const QImage loaded = PictureReader(query.value(0).toByteArray()).read();
        // The members are set together and only once the picture has been decoded, so a nonzero
        // stored_image_id always comes with a picture.
        if (!loaded.isNull()) {
            stored_image_id = id;
            shown_align = align;
            picture = loaded;
            return true;
        }
    }
    showSqlError(query.lastError(), LogoPanelClass, QStringLiteral("read_image"), __LINE__);
    return false;
}

// Meant to be called once per panel: the id of a newly inserted row is not kept in
// stored_image_id, so another call would insert the picture again.
bool CWlProjectLogoPanel::save_logo()
{
    QSqlDatabase database = VLXDocument::database();
    if (!database.transaction()) {
        showSqlError(database.lastError(), LogoPanelClass, QStringLiteral("save_logo"), __LINE__);
        return false;
    }
    // The deletion runs inside the transaction, so a later failure brings the old row back.
    bool saved = delete_old_image(delete_image_id);
    if (saved) {
        // A stored picture neither removed nor replaced stays the logo as it is; only its alignment changes.
        const int id = stored_image_id != 0 ? stored_image_id : append_new_image(picture);
        // A kept row 7 is written again with the chosen alignment, and a new picture with the id
        // of its insert. No picture gives id 0 and alignment 0, which clears the link. An id of -1
        // means the insert failed and leaves vlx untouched.
        saved = id != -1 && update_vlx(id, id != 0 ? current_align() : 0);
    }
    if (saved) {
        if (database.commit()) {
            // Set only after the commit, so a failed save does not mark the document as changed.
            documentModified = true;
            return true;
        }
        showSqlError(database.lastError(), LogoPanelClass, QStringLiteral("save_logo"), __LINE__);
    }
    // Reached from every failed step, a failed commit included, so that no transaction stays open.
    database.rollback();
    return false;
}

bool CWlProjectLogoPanel::delete_old_image(int id)
{
    // Zero means no row was marked, which counts as success so that saving goes on.
    if (id == 0)
        return true;
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("DELETE FROM image WHERE id=:image_id"));
    query.bindValue(QStringLiteral(":image_id"), id);
    if (query.exec())
        return true;
    showSqlError(query.lastError(), LogoPanelClass, QStringLiteral("delete_old_image"), __LINE__);
    return false;
}

int CWlProjectLogoPanel::append_new_image(const QImage &image)
{
    if (image.isNull())
        return 0;
    // With a limit of 800, a picture of 1600 by 1200 is stored as 800 by 600, and one of 640 by
    // 480 keeps its size.
    const int limit = QSettings().value(LogoImageSizeKey, CWlConfig::defaultImageSize()).toInt();
    // Reduced to the limit, never enlarged; the thumbnail always fills its box.
    const QImage stored = image.width() > limit || image.height() > limit
                              ? image.scaled(limit, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : image;
    // Made from the full picture and not from the reduced one, so it is scaled only once.
    const QImage thumbnail = image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral(
        "INSERT INTO image (image,image_ct,image_width,image_height,thumbnail,thumbnail_ct,thumbnail_width,"
        "thumbnail_height) VALUES (:image,:image_ct,:image_width,:image_height,:thumbnail,:thumbnail_ct,"
        ":thumbnail_width,:thumbnail_height)"));
    const QString jpeg = QStringLiteral("image/jpeg");
    query.bindValue(QStringLiteral(":image"), logoJpegBytes(stored));
    query.bindValue(QStringLiteral(":image_ct"), jpeg);
    // The sizes are taken from the scaled images, so that they describe the bytes stored beside
    // them.
    query.bindValue(QStringLiteral(":image_width"), stored.width());
    query.bindValue(QStringLiteral(":image_height"), stored.height());
    query.bindValue(QStringLiteral(":thumbnail"), logoJpegBytes(thumbnail));
    query.bindValue(QStringLiteral(":thumbnail_ct"), jpeg);
    query.bindValue(QStringLiteral(":thumbnail_width"), thumbnail.width());
    query.bindValue(QStringLiteral(":thumbnail_height"), thumbnail.height());
    if (query.exec())
        return query.lastInsertId().toInt();
    showSqlError(query.lastError(), LogoPanelClass, QStringLiteral("append_new_image"), __LINE__);
    return -1;
}

bool CWlProjectLogoPanel::update_vlx(int id, int align)
{
    // Neither this update nor the reading queries have a WHERE clause, so the code relies on vlx
    // holding a single project row. The test of logo_index must match the one in the constructor,
    // or a logo would be read from one pair of columns and written to the other.
    QSqlQuery query(VLXDocument::database());
    query.prepare(logo_index == 0 ? QStringLiteral("UPDATE vlx SET logo_image_id=:image_id,logo_align=:align")
                                  : QStringLiteral("UPDATE vlx SET logo2_image_id=:image_id,logo2_align=:align"));
    query.bindValue(QStringLiteral(":image_id"), id);
    query.bindValue(QStringLiteral(":align"), align);
    if (query.exec())
        return true;
    showSqlError(query.lastError(), LogoPanelClass, QStringLiteral("update_vlx"), __LINE__);
    return false;
}
