#pragma once

#include <QCoreApplication>

class QWidget;
class VLXDocument;

// The box of a "+" whose new row the working copy refused: the disk's own reason where its disk fails, with what
// stays kept where and what a save as can still do; the unsubmitted report fields are kept first, so that the box
// names their place.
class NewRowRefusalBox
{
    Q_DECLARE_TR_FUNCTIONS(NewRowRefusalBox)

public:
    static void show(QWidget *parent, VLXDocument *document);
};
