#pragma once

#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/cstring.h"

#include <QString>

class CBaukostenDoc;
class CDib;
class ReportPainter;

// The top of every report page: the logo "Logo.bmp" from the program folder, when there is one,
// the report title and the project lines.
class ReportHeader
{
public:
    // From the baseline of the project name to that of the place; a text needing more lines takes this for each.
    static constexpr int lineStep = 76;

    // An empty folder has no logo. Once the logo file opens the page's top moves down by 350,
    // also when the file cannot be read as a bitmap. Each project text takes at most `textLines` lines, moving
    // what follows down; 0 leaves the project texts out.
    static void Draw(ReportPainter &painter, const CBaukostenDoc &doc, CDib &logo, const QString &installFolder,
                     const CString &title, int textLines);
    // The lines from the project name's baseline to the page's foot, below a logo.
    static int LinesOnAPage(const CRect &drawingRect);

private:
    static void DrawLogo(ReportPainter &painter, CDib &logo, const QString &installFolder);
};
