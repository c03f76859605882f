#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The box of a file that could not be written, whether saved, exported or printed: its name and the system's
// reason. The old file of the name is still there as it was.
class SaveFailureBox
{
    Q_DECLARE_TR_FUNCTIONS(SaveFailureBox)

public:
    static void show(QWidget *parent, const QString &file, const QString &reason);
};
