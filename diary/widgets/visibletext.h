#pragma once

class QString;

// What a field shows of a text pasted or dropped into it, which is what it stores: other programs' line ends become
// line feeds; control characters other than tab and line feed, and the object characters that stand for
// pictures, are left out.
QString visibleText(const QString &text);
