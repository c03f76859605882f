#pragma once

#include <QDateTime>
#include <QString>

// The capture time (DateTimeOriginal) of a picture file's EXIF data; invalid without EXIF data, without the
// entry, or when its text is no "yyyy:MM:dd hh:mm:ss".
QDateTime readExifDate(const QString &filePath);
