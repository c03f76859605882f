// The help commands: the help file of the interface language, the help page of an editor tab, the tips and
// the about box.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/vlxtipswidget.h"
#include "platform/help/htmlhelp.h"
#include "platform/system/startoptions.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {

// The folder lives in a function-local static, so it is built on the first call and needs no
// definition outside. The reference returned lets setProgramFolder write the same string that
// programFolder reads.
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString VLXMainWindow::programFolder()
{
    // An empty override means the folder of the running executable, so passing an empty string to
    // setProgramFolder brings that default back.
    const QString &folder = programFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void VLXMainWindow::setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString VLXMainWindow::helpFilePath()
{
    // German and Spanish get their own file, named by the part of the locale name before the
    // underscore: with "de_AT" the path ends in Help/de.chm. Other languages get en.chm, whose
    // path holds no placeholder and is returned as it is.
    const QLocale::Language language = QLocale().language();
    const bool translated = language == QLocale::German || language == QLocale::Spanish;
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(QDir(programFolder()).absoluteFilePath(
        translated ? QStringLiteral("../Help/%1.chm") : QStringLiteral("../Help/en.chm"))));
    return translated ? path.arg(QLocale().name().section(QLatin1Char('_'), 0, 0)) : path;
}

void VLXMainWindow::showHelp(const QString &page)
{
    QString topic = helpFilePath();
    // The test is for null, not for empty: a null page opens the help file alone, while
    // "/Astand.htm" gives "...de.chm::/Astand.htm".
    if (!page.isNull())
        topic += QStringLiteral("::") + page;
    platform::help::HtmlHelp::displayTopic(topic);
}

void VLXMainWindow::displayTip()
{
    platform::ui::ModalDialog::exec(tipsWidget);
}

void VLXMainWindow::on_actionHelpHints_triggered()
{
    displayTip();
}

void VLXMainWindow::on_actionHelpShowHelp_triggered()
{
    showHelp(QString());
}

void VLXMainWindow::on_actionHelpInfoDialog_triggered()
{
    platform::ui::MessageBox::about(this, tr("Info über Werklog"),
                                    tr("Werklog, das Bautagebuch\nVersion %1").arg(platform::system::StartOptions::version()));
}

void VLXMainWindow::on_widgetEntry_doOpenHelp(int index)
{
    // The order of this table ties a tab to its page. Tab indexes count from 1, so index 3 reads
    // pages[2], "/Astand.htm". An index outside 1 to 8 passes a null string, and the help opens
    // without a page. A new tab needs its entry here and a higher upper limit below.
    static const char *const pages[] = {"/Tagesdaten.htm", "/Anwesende.htm",     "/Astand.htm",
                                        "/Aktionen.htm",   "/Ausfhrung.htm",    "/Baustoffe.htm",
                                        "/Planlieferung.htm", "/Maschinen.htm"};
    showHelp(index >= 1 && index <= 8 ? QLatin1String(pages[index - 1]) : QString());
}
