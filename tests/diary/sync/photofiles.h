#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

// Picture files as cameras and other programs leave them.
namespace photofiles {

// A picture of the size with a few coloured areas, so that it is no uniform block.
QImage picture(int width, int height);
// Writes the picture as JPEG; with a capture text, an EXIF segment right after the start marker holds it
// as DateTimeOriginal ("2019:07:01 06:45:00"), the text written as it is. False when it cannot be written.
bool writeJpeg(const QString &path, const QImage &image, const QByteArray &captureText = QByteArray());
// The same with an EXIF segment that holds only the camera's make, no capture time.
bool writeJpegWithoutCaptureTime(const QString &path, const QImage &image);
// The same with an EXIF segment that holds only the orientation (1 to 8) in which to show the pixels.
bool writeJpegWithOrientation(const QString &path, const QImage &image, int orientation);
bool setModified(const QString &path, const QDateTime &time);

} // namespace photofiles
