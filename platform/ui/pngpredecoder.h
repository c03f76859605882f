#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace platform::ui {

// Decodes PNG pictures of the resources on a thread of its own before they are first shown: a window's icons
// are made with the window, and drawn at its first paint, when the window's thread has enough else to do. The
// icon engine asks for its pictures ahead (decodeAhead), the resource image reader takes them (decoded). A picture
// whose turn has not come yet is decoded by the thread that asks for it; one being decoded is waited for.
class PngPredecoder
{
public:
    static void decodeAhead(const QString &resourcePath);
    // The picture, if it was asked for ahead; a picture stays decoded for further icons of the same file.
    static std::optional<QImage> decoded(const QString &resourcePath);
};

} // namespace platform::ui
