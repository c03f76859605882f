#pragma once

#include <QImage>
#include <QString>

// Cameras and phones store a picture's pixels as the sensor saw them and record in the EXIF orientation
// (1 to 8) how to turn them upright.

// The orientation a picture file's EXIF data records; 1, pixels as they stand, without EXIF data, without the
// entry or with a value outside 1 to 8.
int readExifOrientation(const QString &filePath);

// The picture turned and mirrored as the orientation asks, so that it stands upright; as it is for 1 and for
// values outside 1 to 8.
QImage uprightImage(const QImage &image, int orientation);
