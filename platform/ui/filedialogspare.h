#pragma once

#include "platform/ui/dialogrequests.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QFileDialog;

namespace platform::ui {

// A Qt file dialog built ahead for a window, once the window has not been repainted for a while, so that the next
// file dialog asked for over it shows without being built first. A spare is used once, as a dialog built when
// asked; the next one is built once the window is quiet again. Only where Qt shows its own file dialogs: a
// platform's native dialog is not built ahead.
class FileDialogSpare : public QObject
{
    Q_OBJECT

public:
    // From now on, for as long as the window lives.
    static void keepFor(QWidget *window);

    // The spare of the request's parent, showing what a dialog built for the request shows: its caption,
    // folder, chosen file and filters. Nullptr when there is none or it cannot stand in for that dialog; the
    // caller then builds one.
    static QFileDialog *take(const FileRequest &request);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FileDialogSpare(QWidget *window);

    void build();

    QWidget *m_window;
    QPointer<QFileDialog> m_spare;
    QTimer m_quiet;
};

} // namespace platform::ui
