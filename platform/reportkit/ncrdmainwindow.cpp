/*
 * Builds a small window around one command, shared by menu and toolbar, that picks a template file
 * and hands it to the system's editor. A report lent through setReport() gets the chosen path
 * before the file is opened, so that its next run reads that template. The file's folder is kept
 * as the starting point of the next dialog.
 */
#include "platform/reportkit/ncrdmainwindow.h"

#include "platform/reportkit/ncreport.h"
#include "platform/shell/shell.h"
#include "platform/ui/filedialog.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

NCRDMainWindow::NCRDMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    auto *open = new QAction(tr("Berichtsvorlage bearbeiten..."), this);
    open->setObjectName(QStringLiteral("actionOpenTemplate"));
    connect(open, &QAction::triggered, this, &NCRDMainWindow::openTemplate);
    auto *close = new QAction(tr("Schließen"), this);
    close->setObjectName(QStringLiteral("actionClose"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    QMenu *file = menuBar()->addMenu(tr("Datei"));
    file->addAction(open);
    file->addSeparator();
    file->addAction(close);
    addToolBar(tr("Berichtsvorlagen"))->addAction(open);
    auto *hint = new QLabel(tr("Berichtsvorlagen sind XML-Dateien. Wählen Sie \"Berichtsvorlage bearbeiten...\", "
                               "um eine Vorlage im Editor Ihres Systems zu öffnen."),
                            this);
    hint->setWordWrap(true);
    hint->setMargin(12);
    // The window's layout asks a wrapped text for no height at a width: at its smallest the hint keeps room for its
    // lines at a width of about forty characters.
    const int smallest = hint->fontMetrics().averageCharWidth() * 40 + 2 * hint->margin();
    // Word wrap and margin are set before this, since heightForWidth() depends on both. With
    // characters 7 pixels wide on average the width is 7 * 40 + 2 * 12 = 304.
    hint->setMinimumSize(smallest, hint->heightForWidth(smallest));
    setCentralWidget(hint);
    resize(600, 200);
}

void NCRDMainWindow::setReport(NCReport *report)
{
    // Only the pointer is kept: the report has to live as long as it is set here; null takes it
    // away.
    m_report = report;
}

NCReport *NCRDMainWindow::report() const
{
    return m_report;
}

void NCRDMainWindow::openTemplate()
{
    const QString path = platform::ui::FileDialog::getOpenFileName(this, tr("Berichtsvorlage auswählen"), m_folder,
                                                                   tr("Berichtsvorlage Dateien (*.xml)"));
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    // Without a report the template is still opened for editing.
    if (m_report)
        m_report->setReportFile(path);
    platform::shell::Shell::openFile(path);
}
