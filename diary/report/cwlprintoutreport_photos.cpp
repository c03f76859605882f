// The photo pages of a report: reading and packing the photos, the page arrangements, pictures and captions.

#include "diary/report/cwlprintoutreport.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/picturereader.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwltexts.h"

#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

// The photo area below the report's page head, in device pixels.
struct CWlPrintoutReport::PhotoArea {
    int L;  // left
    int W;  // width
    int T;  // top
    int H;  // height
    int B;  // last row
    int G;  // gap: the width of "Xy"
    int g;  // half gap
    int lh; // line height
    int hl; // half line height
};

// One photo on its way through a page: loadPhotos fills picture and caption, an arrangement scales
// it, measures its caption and places both, and drawPhotos draws them. The sizes must be set
// before placing, since most positions are computed from them.
struct CWlPrintoutReport::LoadedPhoto {
    // The picture as stored, decoded once it is known how large it is printed.
    QByteArray picture;
    QString caption;
    // At most the printed size: a smaller picture is enlarged by the page.
    QImage image;
    // The place on the page in device pixels. Its size comes from scale and may be larger than the
    // image in pixels.
    QRect rect;
    // Its size comes from captionSize and may be smaller than the whole caption needs;
    // drawPhotoCaption then cuts the text off.
    QRect captionRect;

    int width() const { return rect.width(); }
    int height() const { return rect.height(); }
    // Every arrangement scales a photo before it measures the caption: a picture that does not decode has
    // neither size nor caption.
    void scale(int w, int h)
    {
        QSize printed;
        decodePhoto(picture, w, h, image, printed);
        rect.setSize(printed);
        if (image.isNull())
            caption.clear();
    }
    void placePhoto(int x, int y) { rect.moveTo(x, y); }
    void placeCaption(int x, int y) { captionRect.moveTo(x, y); }
};

namespace {

// trunc(v x f) in double precision.
int truncScaled(int v, double f)
{
    return int(double(v) * f);
}

// The larger width and height of two caption boxes, for both.
void shareCaptionSize(QRect &a, QRect &b)
{
    // Boxes of 300 x 40 and 280 x 60 both become 300 x 60.
    const QSize size(std::max(a.width(), b.width()), std::max(a.height(), b.height()));
    a.setSize(size);
    b.setSize(size);
}

} // namespace

// Fills the three id sets as well as photos. readPhoto takes the number of photos per type from
// these sets, so this has to run for the entry before its captions are read.
void CWlPrintoutReport::get_photo_idents(int entryId, PhotoMap &photos)
{
    m_progressPhotoIds.clear();
    m_defectPhotoIds.clear();
    m_obstructionPhotoIds.clear();
    static const QString sql =
        QStringLiteral("SELECT entry_photo.id, entry_photo.type, image.image_width, image.image_height "
                       "FROM entry_photo INNER JOIN image ON image.id = entry_photo.photo_image_id "
                       "WHERE entry_photo.entry_id = :entry_id ORDER BY entry_photo.type, entry_photo.pos");
    QSqlQuery query(VLXDocument::database());
    // Collected apart from photos, which is replaced at the end when the query ended without an
    // error and otherwise keeps its content.
    QMap<int, QList<CWlPhotoIdent>> read;
    if (query.prepare(sql)) {
        query.bindValue(QStringLiteral(":entry_id"), entryId);
        if (query.exec()) {
            while (query.next()) {
                CWlPhotoIdent photo;
                photo.id = query.value(0).toInt();
                photo.type = query.value(1).toInt();
                photo.width = query.value(2).toInt();
                photo.height = query.value(3).toInt();
                QSet<int> *ids = photo.type == 1   ? &m_progressPhotoIds
                                 : photo.type == 2 ? &m_defectPhotoIds
                                 : photo.type == 3 ? &m_obstructionPhotoIds
                                                   : nullptr;
                // A photo of another type has no set to be counted in and is left out of the photo
                // pages.
                if (!ids)
                    continue;
                ids->insert(photo.id);
                read[photo.type] << photo;
            }
        }
    }
    const QSqlError error = query.lastError();
    showSqlError(error, QStringLiteral("CWlPrintoutReport"), QStringLiteral("get_photo_idents"), __LINE__);
    if (error.type() == QSqlError::NoError)
        photos = read;
}

// Fills pages greedily in the given order and moves no photo forward to close a gap. The code
// tells which shapes a page holds and so how it is drawn: below 10 it starts with a landscape
// photo, from 10 on with a portrait one. A landscape and two portraits go 1, 3, 5 and share a
// page; four portraits go 10, 11, 13, 15. Two landscapes followed by a portrait stop at 2, and the
// portrait opens the next page with code 10.
QList<CWlPrintoutReport::PhotoPage> CWlPrintoutReport::packPhotoPages(const QList<CWlPhotoIdent> &photos)
{
    QList<PhotoPage> pages;
    int next = 0;
    // Moves next forward, so the shape of a photo has to be looked up before it is taken.
    const auto take = [&](PhotoPage &page, int code) {
        page.photos << photos.at(next++);
        page.code = code;
    };
    while (next < photos.size()) {
        PhotoPage page;
        take(page, photos.at(next).isLandscape() ? 1 : 10);
        // The codes that may take another photo, and the code a landscape and a portrait give; 0 declines.
        static const struct {
            int from;
            int landscape;
            int portrait;
        } steps[] = {{1, 2, 3}, {10, 12, 11}, {2, 4, 0}, {3, 0, 5}, {11, 14, 13}, {13, 0, 15}};
        bool open = true;
        while (open && next < photos.size()) {
            // Stays false when the photo is declined or the page is full, which ends the page. A
            // declined photo is not consumed and becomes the first of the next page.
            open = false;
            for (const auto &step : steps) {
                if (step.from != page.code)
                    continue;
                const bool landscape = photos.at(next).isLandscape();
                const int code = landscape ? step.landscape : step.portrait;
                if (code != 0) {
                    // These codes must match the rows of steps beyond the two starting codes. A
                    // code with a row but missing here would close its page too early.
                    take(page, code);
                    // Codes that leave room for a further photo keep the page open.
                    open = code == 2 || code == 3 || code == 11 || code == 13;
                }
                // Each code has one row in steps. Without the break, the new page code could match
                // a later row in the same round and take a photo past the end of the list.
                break;
            }
        }
        pages << page;
    }
    return pages;
}

void CWlPrintoutReport::printPhotoPages(QPainter *painter, const PhotoMap &photos)
{
    if (photos.isEmpty())
        return;
    QList<CWlPhotoIdent> sequence;
    // The map runs in key order, so the types follow each other as 1, 2, 3. They are packed as one
    // sequence, and the last photos of one type can share a page with the first of the next.
    for (const QList<CWlPhotoIdent> &ofType : photos)
        sequence << ofType;
    for (const PhotoPage &page : packPhotoPages(sequence)) {
        // The page is started in the counting pass too, so photo pages are counted without reading
        // or decoding a picture.
        nextPage(painter);
        if (!m_drawing || stoppedByUser())
            continue;
        if (page.code < 10)
            drawLandscapeFirstPhotoPage(painter, page.code, page.photos);
        else
            drawPortraitFirstPhotoPage(painter, page.code, page.photos);
    }
}

CWlPrintoutReport::PhotoArea CWlPrintoutReport::photoArea(QPainter *painter) const
{
    // Every caption is measured, wrapped and drawn in the small font.
    painter->setFont(m_smallFont);
    // The values follow the order of the fields in PhotoArea; a field moved there has to move here
    // as well.
    return {marginLeft,     contentWidth, bodyTop + m_photoHeadHeight, bodyHeight - m_photoHeadHeight, bodyBottom,
            m_xyWidth,      m_halfXyWidth, m_lineHeight,               m_halfLineHeight};
}

// Gives one element per photo of the page, in the same order. The arrangements address photos by
// index according to the page code, so none may be left out.
QVector<CWlPrintoutReport::LoadedPhoto> CWlPrintoutReport::loadPhotos(const QList<CWlPhotoIdent> &page)
{
    QVector<LoadedPhoto> loaded;
    for (const CWlPhotoIdent &ident : page) {
        LoadedPhoto photo;
        // Decoded into the memory of the last page's picture in its place, when the sizes agree.
        if (loaded.size() < m_photoImages.size())
            photo.image = std::move(m_photoImages[loaded.size()]);
        CWlTextCell items;
        // If reading fails, the picture stays empty and does not decode. The photo then keeps its
        // index but has size 0 and no caption.
        readPhoto(ident.id, photo.picture, items);
        photo.caption = joinCaptionItems(items);
        loaded << photo;
    }
    return loaded;
}

// The painter must already have the caption font, which photoArea sets. Three lines of 20 pixels
// give 1 + 3 x 19 = 58. A caption higher than maxHeight is limited to it, and drawPhotoCaption
// ends it with a mark.
QSize CWlPrintoutReport::captionSize(QPainter *painter, const QString &caption, int width, int maxHeight)
{
    if (caption.isEmpty())
        return QSize(0, 0);
    // Each line overlaps the one above by a pixel, as drawn; the width stays the one the lines were wrapped at.
    int height = 1;
    for (const QString &line : captionLines(painter, width, caption))
        height += captionLineRect(painter, QRect(0, 0, width, 0), line, 0).height() - 1;
    return QSize(width, std::min(height, maxHeight));
}

void CWlPrintoutReport::drawLandscapeFirstPhotoPage(QPainter *painter, int code, const QList<CWlPhotoIdent> &page)
{
    QVector<LoadedPhoto> p = loadPhotos(page);
    const PhotoArea a = photoArea(painter);
    const auto measure = [&](LoadedPhoto &photo, int width, int maxHeight) {
        photo.captionRect.setSize(captionSize(painter, photo.caption, width, maxHeight));
    };
    // The caption right of photo 1 of codes 3 and 5, its bottom a row above the photo's.
    const auto captionBesideFirst = [&]() {
        // Uses the printed size of photo 1, so it may be called after p[0] is scaled and not
        // before.
        measure(p[0], a.W - p[0].width() - a.g, p[0].height());
        p[0].placeCaption(a.L + p[0].width() + a.g - 1, a.T + p[0].height() - p[0].captionRect.height() - 1);
    };

    if (code == 3) {
        // Code 3 is a landscape above a portrait. With W = 1005, g = 10, H = 1400 and lh = 20 the
        // landscape gets at most trunc(995 x 0.7) = 696 by (1400 - 60) / 2 = 670.
        p[0].scale(truncScaled(a.W - a.g, 0.7), (a.H - 3 * a.lh) >> 1);
        p[0].placePhoto(a.L, a.T);
        captionBesideFirst();
        // The portrait gets the height that the first photo really left, less three lines. If that
        // one came out 500 high in an area of 1400 with lines of 20, up to 840 remain.
        p[1].scale((a.W - a.g) >> 1, a.H - p[0].height() - 3 * a.lh);
        p[1].placePhoto(a.L, a.B - p[1].height());
        measure(p[1], a.W - p[1].width() - a.g, p[1].height());
        p[1].placeCaption(a.L + p[1].width() + a.g - 1, p[1].rect.y() + p[1].height() - p[1].captionRect.height() - 1);
    } else if (code == 5) {
        p[0].scale(truncScaled(a.W - a.g, 0.7), (a.H - a.lh) >> 1);
        p[0].placePhoto(a.L, a.T);
        captionBesideFirst();
        // Code 5 has two portraits side by side below the landscape. R is the height for them and
        // their captions: with H = 1400, lh = 20, hl = 10 and a first photo 690 high, R is 650.
        // The photos get trunc(640 x 0.9) = 576 of it and the captions at most 650 - 576 - 10 =
        // 64.
        const int R = a.H - p[0].height() - 3 * a.lh;
        const int bw = (a.W - a.G) >> 1;
        const int bh = truncScaled(R - a.hl, 0.9);
        for (int k : {1, 2}) {
            p[k].scale(bw, bh);
            measure(p[k], bw, R - bh - a.hl);
        }
        // With a common caption height both photos end on the same row, even when one caption is
        // shorter.
        shareCaptionSize(p[1].captionRect, p[2].captionRect);
        const int ch = p[1].captionRect.height();
        // This row is built from the bottom up: the captions are placed first, because the photos
        // take their position from them.
        p[1].placeCaption(a.L, a.B - ch - a.hl);
        p[2].placeCaption(a.L + a.W - p[2].width(), a.B - ch - a.hl);
        p[1].placePhoto(a.L, p[1].captionRect.y() - a.hl - p[1].height());
        p[2].placePhoto(a.L + a.W - p[2].width(), p[2].captionRect.y() - a.hl - p[2].height());
    } else {
        // Codes 1, 2 and 4 are one to three landscapes in a column, so the number of photos is
        // enough to arrange them. Three photos in a height of 1400 with lines of 20 get at most
        // (1400 - 40) / 3 = 453 each.
        const int n = p.size();
        const int bw = truncScaled(a.W - a.g, 0.7);
        const int bh = (a.H - (n - 1) * a.lh) / n;
        int uw = 0;
        int uh = 0;
        for (LoadedPhoto &photo : p) {
            photo.scale(bw, bh);
            // The widest and the tallest photo set a common cell. It gives the captions one left
            // edge and spaces the rows evenly when the photos differ in proportion.
            uw = std::max(uw, photo.width());
            uh = std::max(uh, photo.height());
        }
        p[0].placePhoto(a.L, a.T);
        if (n >= 2)
            p[n - 1].placePhoto(a.L, a.B - uh + 1);
        // The middle photo shares the spare height between the gaps above and below it. With H =
        // 1400, lh = 20 and uh = 400, 160 are spare, so it starts 400 + 20 + 80 = 500 below the
        // top.
        if (n == 3)
            p[1].placePhoto(a.L, a.T + uh + a.lh + (a.H - 3 * uh - 2 * a.lh) / 2);
        for (LoadedPhoto &photo : p) {
            measure(photo, a.W - p[0].width() - a.g, photo.height());
            photo.placeCaption(photo.rect.x() + uw + a.g, photo.rect.y() + photo.height() - photo.captionRect.height());
        }
    }
    drawPhotos(painter, p);
}

void CWlPrintoutReport::drawPortraitFirstPhotoPage(QPainter *painter, int code, const QList<CWlPhotoIdent> &page)
{
    QVector<LoadedPhoto> p = loadPhotos(page);
    const PhotoArea a = photoArea(painter);
    const auto measure = [&](LoadedPhoto &photo, int width, int maxHeight) {
        photo.captionRect.setSize(captionSize(painter, photo.caption, width, maxHeight));
    };
    // The caption right of its photo, bottoms aligned.
    const auto captionBeside = [&](LoadedPhoto &photo, int bottomGap) {
        // The photo must be scaled and placed before this, since both the width left for the
        // caption and its position come from the photo's rectangle.
        measure(photo, a.W - photo.width() - a.g, photo.height());
        photo.placeCaption(photo.rect.x() + photo.width() + a.g,
                           photo.rect.y() + photo.height() - photo.captionRect.height() - bottomGap);
    };

    if (code == 12) {
        // Code 12 is a portrait above a landscape. The landscape is scaled first although it
        // stands below, because the portrait gets the height it leaves.
        p[1].scale(truncScaled(a.W - a.g, 0.7), (a.H - a.lh) >> 1);
        p[0].scale((a.W - a.g) >> 1, a.H - p[1].height() - 3 * a.lh);
        p[0].placePhoto(a.L, a.T);
        p[1].placePhoto(a.L, a.B - p[1].height() + 1);
        captionBeside(p[0], 0);
        captionBeside(p[1], 0);
    } else if (code == 14) {
        // Code 14 has two portraits above a landscape. Again the lower photo is scaled first, and
        // R is what remains for the upper row with its captions.
        p[2].scale(truncScaled(a.W - a.g, 0.7), (a.H - 3 * a.lh) >> 1);
        const int R = a.H - p[2].height() - 3 * a.lh;
        for (int k : {0, 1}) {
            p[k].scale((a.W - a.G) >> 1, truncScaled(R - a.hl, 0.9));
            // The caption gets what the photo's real height leaves of R, so a photo that is
            // limited by its width leaves more room for its text.
            measure(p[k], (a.W - a.G) >> 1, R - p[k].height() - a.hl);
        }
        p[0].placePhoto(a.L, a.T);
        p[1].placePhoto(a.L + a.W - p[1].width() - 1, a.T);
        for (int k : {0, 1})
            p[k].placeCaption(p[k].rect.x(), a.T + p[k].height() + a.hl - 1);
        p[2].placePhoto(a.L, a.B - p[2].height());
        measure(p[2], a.W - p[2].width() - a.g, p[2].height());
        p[2].placeCaption(a.L + p[2].width() + a.g, a.B - p[2].captionRect.height() - 1);
    } else {
        // Codes 10, 11, 13 and 15 are one to four portraits in a grid of two columns and two rows.
        // With H = 1430, lh = 20 and hl = 10, a row is e = 700 high; a photo gets at most
        // trunc(690 x 0.85) = 586 and its caption at most 700 - 10 - 586 = 104.
        const int bw = (a.W - a.G) >> 1;
        const int e = (a.H - a.lh - a.hl) >> 1;
        const int bh = truncScaled(e - a.hl, 0.85);
        for (LoadedPhoto &photo : p) {
            photo.scale(bw, bh);
            measure(photo, photo.width(), e - a.hl - bh);
        }
        // Pairs the photos of one row, 0 with 1 and 2 with 3. A photo alone in its row keeps its
        // own caption size.
        for (int k = 0; k + 1 < p.size(); k += 2)
            shareCaptionSize(p[k].captionRect, p[k + 1].captionRect);
        for (int k = 0; k < p.size(); ++k) {
            LoadedPhoto &photo = p[k];
            // Even indexes stand at the left edge, odd ones end at the right edge.
            const int x = k % 2 == 0 ? a.L : a.L + a.W - photo.width() - 1;
            if (k < 2) {
                photo.placePhoto(x, a.T);
                photo.placeCaption(x, a.T + photo.height() + a.hl - 1);
            } else {
                // The second row is built upwards from the bottom of the area, so the caption is
                // placed before the photo that stands on it. The first row above is built
                // downwards from the top.
                photo.placeCaption(x, a.B - photo.captionRect.height());
                photo.placePhoto(x, photo.captionRect.y() - photo.height() - a.hl);
            }
        }
    }
    drawPhotos(painter, p);
}

// Draws the arranged photos and then takes their images away: afterwards the elements must not be
// drawn again.
void CWlPrintoutReport::drawPhotos(QPainter *painter, QVector<LoadedPhoto> &photos)
{
    for (const LoadedPhoto &photo : qAsConst(photos)) {
        clipToPage(painter);
        if (!photo.image.isNull()) {
            // A picture smaller than its place is enlarged smoothly, as printing it larger would.
            painter->save();
            // The hint is set between save and restore so that it does not stay on the painter for
            // the caption and the next photos.
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(photo.rect, photo.image);
            painter->restore();
        }
        drawPhotoCaption(painter, photo.captionRect, photo.caption);
    }
    // Hands the images over to the next call of loadPhotos, which offers their memory to the
    // decoder. Shrinking the vector frees the images of a longer page before.
    m_photoImages.resize(photos.size());
    for (int k = 0; k < photos.size(); ++k)
        m_photoImages[k] = std::move(photos[k].image);
}

bool CWlPrintoutReport::decodePhoto(const QByteArray &picture, int w, int h, QImage &image, QSize &printedSize)
{
    PictureReader reader(picture);
    // A picture larger than its place is decoded straight to the size QImage::scaled would give.
    if (!reader.read(&image, QSize(w, h))) {
        image = QImage();
        printedSize = QSize(0, 0);
        return false;
    }
    // The size is computed from the reader's size and not from the image, which may be smaller
    // than its place. A picture of 4000 x 3000 in 696 x 670 is printed as 696 x 522. One of 1000 x
    // 1 in 300 x 200 would come out 0 high and is raised to 1.
    printedSize = reader.size().scaled(w, h, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return true;
}

// Gives the picture in its full size, unlike decodePhoto. image and items change only on success,
// and the caption items are appended to those already there.
bool CWlPrintoutReport::get_photo(int photoId, QImage &image, CWlTextCell &items)
{
    QByteArray picture;
    CWlTextCell read;
    if (!readPhoto(photoId, picture, read))
        return false;
    const QImage decoded = PictureReader(picture).read();
    if (decoded.isNull())
        return false;
    image = decoded;
    items << read;
    return true;
}

// Returns true when a row was found, even if its picture cannot be decoded. The inner join of the
// first query drops a photo without a matching company, so a second query looks for it.
bool CWlPrintoutReport::readPhoto(int photoId, QByteArray &picture, CWlTextCell &items)
{
    static const QString withCompany = QStringLiteral(
        "SELECT entry_photo.pos, entry_photo.type, entry_photo.caption, entry_photo.date, entry_photo.comment, "
        "company.type AS ftype, company.firstname, company.lastname, company.company, company.street, company.plz, "
        "company.city, company.telephone, company.telefax, company.mobile, company.email, image.image "
        "FROM entry_photo INNER JOIN company ON company.id = entry_photo.company_id "
        "INNER JOIN image ON image.id = entry_photo.photo_image_id WHERE entry_photo.id = :id");
    // Covers a photo with no company id as well as one whose id has no company row. It excludes
    // the photos the first query finds.
    static const QString withoutCompany = QStringLiteral(
        "SELECT entry_photo.pos, entry_photo.type, entry_photo.caption, entry_photo.date, entry_photo.comment, "
        "image.image FROM entry_photo INNER JOIN image ON image.id = entry_photo.photo_image_id "
        "WHERE entry_photo.id = :id AND (entry_photo.company_id IS NULL OR NOT EXISTS "
        "(SELECT 1 FROM company WHERE company.id = entry_photo.company_id))");

    const CWlTexts *texts = CWlTexts::instance();
    QSqlQuery query(VLXDocument::database());
    const auto read = [&](const QString &sql, bool company, int line) {
        bool found = false;
        if (query.prepare(sql)) {
            query.bindValue(QStringLiteral(":id"), photoId);
            if (query.exec() && query.next()) {
                found = true;
                const QSqlRecord record = query.record();
                const int pos = query.value(QStringLiteral("pos")).toInt();
                const int type = query.value(QStringLiteral("type")).toInt();
                QString companyLine;
                if (company) {
                    QVector<int> positions = companyFieldPositions(record);
                    // The photo's own type already uses the column name type, so the query returns
                    // the company's as ftype, and its position has to be set by hand.
                    positions[0] = record.indexOf(QStringLiteral("ftype"));
                    companyLine = formatCompanyOutput1FromMap(companyRecord(query, positions), true);
                }
                picture = query.value(QStringLiteral("image")).toByteArray();
                // The set that holds the photo gives the total of its type for %2. A photo in
                // neither of the first two is counted with the third.
                const QSet<int> *ids = m_progressPhotoIds.contains(photoId) ? &m_progressPhotoIds
                                       : m_defectPhotoIds.contains(photoId) ? &m_defectPhotoIds
                                                                            : &m_obstructionPhotoIds;
                // The texts 34, 35 and 36 belong to the types 1, 2 and 3. For another type the
                // picture is delivered without caption items.
                if (type >= 1 && type <= 3) {
                    items << CWlTextItem(texts->text(33 + type)
                                             .replace(QLatin1String("%1"), QString::number(pos))
                                             .replace(QLatin1String("%2"), QString::number(ids->size())));
                    items << CWlTextItem(LongText::printed(query.value(QStringLiteral("caption")).toString()).trimmed());
                    // The items are appended in the order they are printed: heading, caption,
                    // date, company, comment. The company item is left out when there is none.
                    items << CWlTextItem(printText(
                        37, dateWithWeekday(query.value(QStringLiteral("date")).toString().trimmed())));
                    if (company)
                        items << CWlTextItem(companyLine);
                    items << CWlTextItem(LongText::printed(query.value(QStringLiteral("comment")).toString()).trimmed());
                }
            }
        }
        showSqlError(query.lastError(), QStringLiteral("CWlPrintoutReport"), QStringLiteral("get_photo"), line);
        return found;
    };
    // The second query also runs when the first one fails, not just when it finds no row.
    if (read(withCompany, true, __LINE__))
        return true;
    return read(withoutCompany, false, __LINE__);
}

QString CWlPrintoutReport::joinCaptionItems(const CWlTextCell &items)
{
    QStringList texts;
    for (const CWlTextItem &item : items)
        texts << item.text();
    // Trimming removes the blank lines that empty items leave at the start and the end.
    return texts.join(QLatin1Char('\n')).trimmed();
}

void CWlPrintoutReport::drawPhotoCaption(QPainter *painter, const QRect &box, const QString &text)
{
    // The text is wrapped anew at the width of the box, which may be larger than the one it was
    // measured at once shareCaptionSize has run.
    const QStringList lines = captionLines(painter, box.width(), text);
    const auto lineRect = [&](int k, int y) { return captionLineRect(painter, box, lines.at(k), y); };
    int y = box.y();
    for (int k = 0; k < lines.size(); ++k) {
        // Looks up to two lines ahead before drawing, because the mark for omitted text needs a
        // line of its own and must be decided while that line is still free.
        const QRect current = lineRect(k, y);
        QRect next;
        QRect after;
        if (k + 1 < lines.size()) {
            next = lineRect(k + 1, y + current.height() - 1);
            if (k + 2 < lines.size())
                after = lineRect(k + 2, next.y() + next.height() - 1);
        }
        drawClippedText(painter, current, lines.at(k), WrapFlags);
        y += current.height() - 1;
        const bool nextOutside = k + 1 < lines.size() && !box.contains(next);
        const bool afterOutside = k + 2 < lines.size() && !box.contains(after);
        // The mark replaces the last line that fits as soon as the one after it does not. Of five
        // lines in a box for three, two are drawn and the mark takes the third row; exactly three
        // lines are drawn in full. The first line is drawn whether it fits or not.
        if (nextOutside || afterOutside) {
            const QString more = tr("usw...");
            QRect moreRect = singleLineTextRect(painter, more);
            moreRect.moveTo(box.x(), y);
            drawSingleLineText(painter, moreRect, more);
            return;
        }
    }
}

QStringList CWlPrintoutReport::captionLines(QPainter *painter, int width, const QString &caption)
{
    QStringList lines;
    for (const QString &paragraph : caption.split(QLatin1Char('\n')))
        lines << wrapCaptionParagraph(painter, width, paragraph);
    return lines;
}

QRect CWlPrintoutReport::captionLineRect(QPainter *painter, const QRect &box, const QString &line, int top)
{
    // The rectangle passed in has no height; the height comes from measuring the line. captionSize
    // and drawPhotoCaption both use this, so their line positions agree.
    return textRect(painter, QRect(box.x(), top, box.width(), 0), line, WrapFlags);
}

// Fills each line with as many words as fit. With room for nine equally wide characters, "one two
// three four" becomes "one two", "three" and "four".
QStringList CWlPrintoutReport::wrapCaptionParagraph(QPainter *painter, int width, const QString &paragraph)
{
    QStringList lines;
    QString current;
    const auto widthOf = [painter](const QString &text) { return singleLineTextRect(painter, text).width(); };
    for (const QString &word : paragraph.split(QLatin1Char(' '))) {
        // A word too wide for a line of its own is broken by wrappedLines. The line begun before
        // it is closed first to keep the order, and the next word starts a new line.
        if (widthOf(word) > width) {
            if (!current.isEmpty())
                lines << current;
            lines << wrappedLines(painter, word, width);
            current.clear();
            continue;
        }
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (widthOf(candidate) > width) {
            // current cannot be empty here: with an empty one the candidate is the word alone,
            // which has just been found to fit.
            lines << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    // An empty paragraph adds no line, so empty items in the middle of a caption leave no blank
    // line either.
    if (!current.isEmpty())
        lines << current;
    return lines;
}
