#pragma once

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
    // An empty folder has no logo. Once the logo file opens the page's top moves down by 350,
    // also when the file cannot be read as a bitmap.
    static void Draw(ReportPainter &painter, const CBaukostenDoc &doc, CDib &logo, const QString &installFolder,
                     const CString &title);

private:
    static void DrawLogo(ReportPainter &painter, CDib &logo, const QString &installFolder);
};
