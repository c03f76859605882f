#pragma once

#include <QByteArray>

// Small files that declare huge pictures, as someone may send them, and the memory a test process takes.
namespace picturebombs {

// An RGB PNG of zeros, a few megabytes for gigabytes of pixels; interlaced, its decoder needs the whole picture.
QByteArray png(int width, int height, bool interlaced);
// A grey JPEG whose header declares the size; libjpeg makes up the missing rows. Progressive, its decoder keeps
// the whole picture's coefficients.
QByteArray jpeg(int width, int height, bool progressive);
// A BMP header declaring the size, without pixels.
QByteArray bmp(int width, int height);

// Forgets the process's peak memory, so that peakGrowthMb tells what was taken since.
void resetPeak();
// How many megabytes the peak resident memory lies above the memory at resetPeak.
qint64 peakGrowthMb();

} // namespace picturebombs
