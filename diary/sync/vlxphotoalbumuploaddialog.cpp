/*
 * Builds an album page with a layout script and puts it with its photos on an FTP server.
 * upload_clicked() checks the fields, runs the script and starts the transfer; from there the FTP
 * handler's signals drive the run: the target path is entered folder by folder, the directory is
 * listed, name clashes are settled, the image folder is made if needed and the files are sent.
 * slot_ftpDone() reports the outcome. The slots share the run state in the members, and the upload
 * button stays disabled during a run, which is also how the close button recognises one.
 */
#include "diary/sync/vlxphotoalbumuploaddialog.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "diary/sync/vlxftphandler.h"
#include "diary/sync/vlxphotoalbumdialog.h"
#include "diary/sync/vlxphotoalbumuploadsuccessdialog.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

using platform::ui::MessageBox;

namespace {

// The index is the entry in the layout box: 0, 1 and 2 are these scripts, while 3 is a script of
// the user's own choice and has no name here.
const char *const uploadScripts[] = {"photoalbum-tab.upload.js", "photoalbum.upload.js", "photoalbum-ot.upload.js"};

// Hidden files count too, subfolders do not. The byte total and the uploads both take their files
// from here, so the percentage refers to the same selection that is sent. An empty folder name
// would list the current directory, which is why upload_clicked() ends the run before that can
// happen.
QFileInfoList photoFiles(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
}

// A labelled field in the next row of the grid.
void addRow(QGridLayout *grid, const QString &labelName, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setObjectName(labelName);
    // Read once for both widgets: adding the label already raises the row count, so a second call
    // would put the field one row lower.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(field, row, 1, Qt::AlignTop);
}

// The host as the web server answers for it: a port typed for FTP is not the web server's.
QString withoutPort(QString host)
{
    // With a scheme the search starts behind "://", so that the scheme's own colon is not taken
    // for the one before a port.
    const int scheme = host.indexOf(QLatin1String("://"));
    const int start = scheme < 0 ? 0 : scheme + 3;
    int end = host.indexOf(QLatin1Char('/'), start);
    if (end < 0)
        end = host.size();
    const int colon = host.lastIndexOf(QLatin1Char(':'), end - 1);
    if (colon < start || colon + 1 == end)
        return host;
    // Only digits up to the end make a port; anything else behind the colon leaves the host
    // untouched.
    for (int i = colon + 1; i < end; ++i) {
        if (!host.at(i).isDigit())
            return host;
    }
    return host.remove(colon, end - colon);
}

} // namespace

VLXPhotoAlbumUploadDialog::VLXPhotoAlbumUploadDialog(QWidget *parent, VLXDocument *document)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_document(document)
{
    // The form has to exist before init(), which fills its widgets and connects them.
    buildForm();
    init();
}

VLXPhotoAlbumUploadDialog::~VLXPhotoAlbumUploadDialog()
{
    // The handler goes while the labels and buttons that its slots use still exist; the base class
    // destroys the child widgets only after this body.
    delete m_ftpHandler;
}

// Creates and places the widgets; the layout entries, stored values and connections follow in
// init(). Widgets created without a parent get one when their layout is installed in the dialog or
// a frame, which then owns and deletes them.
void VLXPhotoAlbumUploadDialog::buildForm()
{
    setWindowTitle(tr("Fotoalbum hochladen"));
    setWindowIcon(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-fotoalbum-net.png")));
    resize(460, 400);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto *layoutFrame = new QFrame;
    layoutFrame->setObjectName(QStringLiteral("frame_2"));
    auto *layoutGrid = new QGridLayout(layoutFrame);
    fotoLayout_ = new QComboBox;
    fotoLayout_->setObjectName(QStringLiteral("fotoLayout_"));
    addRow(layoutGrid, QStringLiteral("lblFotoLayout_"), tr("Fotoalbum-Layout:"), fotoLayout_);

    auto *accessFrame = new QFrame;
    accessFrame->setObjectName(QStringLiteral("frame"));
    accessFrame->setFrameShape(QFrame::StyledPanel);
    auto *accessGrid = new QGridLayout(accessFrame);
    host_ = new QLineEdit;
    host_->setObjectName(QStringLiteral("host_"));
    userID_ = new QLineEdit;
    userID_->setObjectName(QStringLiteral("userID_"));
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("password_"));
    password_->setEchoMode(QLineEdit::Password);
    filename_ = new QLineEdit;
    filename_->setObjectName(QStringLiteral("filename_"));
    addRow(accessGrid, QStringLiteral("lblHost"), tr("Host"), host_);
    addRow(accessGrid, QStringLiteral("lblUserID"), tr("User-ID"), userID_);
    addRow(accessGrid, QStringLiteral("lblPassword"), tr("Passwort"), password_);
    addRow(accessGrid, QStringLiteral("lblFilename"), tr("Ziel-Dateiname \n(inkl. Pfad)"), filename_);
    auto *hint = new QLabel(tr("z.B.: server/projekte/projekt-1/fotos.html"));
    hint->setObjectName(QStringLiteral("lblFilename_2"));
    rememberPassword_ = new QCheckBox(tr("Passwort speichern"));
    rememberPassword_->setObjectName(QStringLiteral("rememberPassword_"));
    accessGrid->addWidget(hint, accessGrid->rowCount(), 1);
    accessGrid->addWidget(rememberPassword_, accessGrid->rowCount(), 1);
    accessGrid->setColumnStretch(1, 1);
    // An extra row below the last one takes the spare height, so the fields stay together at the
    // top.
    accessGrid->setRowStretch(accessGrid->rowCount(), 1);

    progressBar_ = new QProgressBar;
    progressBar_->setObjectName(QStringLiteral("progressBar_"));
    progressBar_->setFormat(QStringLiteral("%p%"));
    progressBar_->setTextVisible(false);
    progressBar_->setValue(0);
    lblProgressBar_ = new QLabel;
    lblProgressBar_->setObjectName(QStringLiteral("lblProgressBar_"));
    QFont bold = lblProgressBar_->font();
    bold.setPointSize(10);
    bold.setBold(true);
    lblProgressBar_->setFont(bold);
    lblProgressBar_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    lblProgressBar_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    upload_ = new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")),
                              tr("Hochladen"));
    upload_->setObjectName(QStringLiteral("upload_"));
    closeDialog_ = new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")),
                                   tr("Beenden"));
    closeDialog_->setObjectName(QStringLiteral("closeDialog_"));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch();
    buttons->addWidget(upload_);
    buttons->addWidget(closeDialog_);

    grid->addWidget(layoutFrame, 0, 0);
    grid->addWidget(accessFrame, 1, 0);
    grid->addWidget(progressBar_, 2, 0);
    grid->addWidget(lblProgressBar_, 3, 0);
    grid->addLayout(buttons, 4, 0);
}

// The layout entries must be in the box before loadSettings() runs, because it selects one of them
// and derives the script path from the resulting index.
void VLXPhotoAlbumUploadDialog::init()
{
    connect(upload_, &QPushButton::clicked, this, &VLXPhotoAlbumUploadDialog::upload_clicked);
    connect(closeDialog_, &QPushButton::clicked, this, &VLXPhotoAlbumUploadDialog::closeDialog_clicked);
    fotoLayout_->addItems({tr("Foto-Tabelle mit Texten"), tr("Foto-Spalte mit Texten"),
                           tr("Foto-Spalte nur mit Foto-Kommentaren"), tr("Eigenes Layout wählen")});
    fotoLayout_->setSizePolicy(QSizePolicy::Expanding, fotoLayout_->sizePolicy().verticalPolicy());

    m_ftpHandler = new VLXFtpHandler(this);
    VLXFtpHandler *handler = m_ftpHandler;
    connect(handler, &VLXFtpHandler::ftpConnectStarted, this, &VLXPhotoAlbumUploadDialog::slot_ftpConnectStarted);
    connect(handler, &VLXFtpHandler::ftpLoginStarted, this, &VLXPhotoAlbumUploadDialog::slot_ftpLoginStarted);
    connect(handler, &VLXFtpHandler::ftpListStarted, this, &VLXPhotoAlbumUploadDialog::slot_ftpListStarted);
    connect(handler, &VLXFtpHandler::ftpPutStarted, this, &VLXPhotoAlbumUploadDialog::slot_ftpPutStarted);
    connect(handler, &VLXFtpHandler::ftpConnectFinished, this, &VLXPhotoAlbumUploadDialog::slot_ftpConnectFinished);
    connect(handler, &VLXFtpHandler::ftpLoginFinished, this, &VLXPhotoAlbumUploadDialog::slot_ftpLoginFinished);
    connect(handler, &VLXFtpHandler::ftpListFinished, this, &VLXPhotoAlbumUploadDialog::slot_ftpListFinished);
    connect(handler, &VLXFtpHandler::ftpPutFinished, this, &VLXPhotoAlbumUploadDialog::slot_ftpPutFinished);
    connect(handler, &VLXFtpHandler::ftpChangeDirFinished, this,
            &VLXPhotoAlbumUploadDialog::slot_ftpChangeDirFinished);
    connect(handler, &VLXFtpHandler::ftpMakeDirFinished, this, &VLXPhotoAlbumUploadDialog::slot_ftpMakeDirFinished);
    connect(handler, &VLXFtpHandler::ftpError, this, &VLXPhotoAlbumUploadDialog::slot_ftpError);
    connect(handler, &VLXFtpHandler::ftpDone, this, &VLXPhotoAlbumUploadDialog::slot_ftpDone);
    connect(handler, &VLXFtpHandler::ftpProgress, this, &VLXPhotoAlbumUploadDialog::slot_ftpProgress);

    m_aborted = false;
    m_pathPhase = false;
    m_askBeforeCreating = true;
    progressBar_->reset();
    progressBar_->hide();
    upload_->setEnabled(true);
    loadSettings();
    // activated() fires on the user's choice and not on setCurrentIndex(), so restoring entry 3
    // opens no file dialog. It also fires when the same entry is picked again, which lets the user
    // choose another script.
    connect(fotoLayout_, QOverload<int>::of(&QComboBox::activated), this,
            &VLXPhotoAlbumUploadDialog::fotoLayoutSelection);
}

// The index goes into the array unchecked, so callers must make sure that it is 0, 1 or 2.
QString VLXPhotoAlbumUploadDialog::builtInLayout(int index) const
{
    return QDir::cleanPath(VLXScriptEnv::scriptFolder() + QLatin1Char('/') + QLatin1String(uploadScripts[index]));
}

void VLXPhotoAlbumUploadDialog::loadSettings()
{
    QSettings settings;
    fotoLayout_->setCurrentIndex(settings.value(QStringLiteral("PhotoAlbumUploadDialog/Layout-Index"), 0).toInt());
    host_->setText(settings.value(QStringLiteral("PhotoAlbumUploadDialog/Host")).toString());
    userID_->setText(settings.value(QStringLiteral("PhotoAlbumUploadDialog/User-ID")).toString());
    password_->setText(settings.value(QStringLiteral("PhotoAlbumUploadDialog/LIP")).toString());
    filename_->setText(settings.value(QStringLiteral("PhotoAlbumUploadDialog/Filename")).toString());
    rememberPassword_->setChecked(settings.value(QStringLiteral("PhotoAlbumUploadDialog/remember"), false).toBool());
    // Read back from the box and not from the settings: a stored index without an entry gives -1
    // here, the script path stays empty and the next upload asks for a layout. For 0 to 2 the path
    // is worked out anew from the current script folder; only 3 uses the stored path.
    const int index = fotoLayout_->currentIndex();
    if (index >= 0 && index <= 2)
        m_layoutScript = builtInLayout(index);
    else if (index == 3)
        m_layoutScript = settings.value(QStringLiteral("PhotoAlbumUploadDialog/Layout")).toString();
    else
        m_layoutScript.clear();
}

// Called once the input has passed the checks and before the script runs, so the entries are kept
// even if the build or the transfer fails. The host is stored as typed, without the scheme that
// upload_clicked() adds.
void VLXPhotoAlbumUploadDialog::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/Layout-Index"), fotoLayout_->currentIndex());
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/Layout"), m_layoutScript);
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/Host"), host_->text());
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/User-ID"), userID_->text());
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/Filename"), filename_->text());
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/remember"), rememberPassword_->isChecked());
    const bool remember = rememberPassword_->isChecked();
    // Without the check mark an empty string is written, which replaces a password stored earlier.
    settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/LIP"), remember ? password_->text() : QString());
    if (remember) {
        // The password is kept in plain text: only the user may read the file.
        settings.sync();
        // sync() has to come first: QSettings writes with a delay, and permissions can only be set
        // on a file that exists.
        QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Keeps m_layoutScript in step with the box. An empty path is accepted here; upload_clicked()
// catches it before anything is built.
void VLXPhotoAlbumUploadDialog::fotoLayoutSelection(int index)
{
    if (index >= 0 && index <= 2) {
        m_layoutScript = builtInLayout(index);
    } else if (index == 3) {
        m_layoutScript = platform::ui::FileDialog::getOpenFileName(
            this, tr("Layout-Datei auswählen"),
            VLXScriptEnv::scriptFolder(),
            tr("Fotoalbum Layout Dateien (*.js)"));
    } else {
        m_layoutScript.clear();
    }
}

// Runs up to the first FTP command and returns; the slots carry on from there. The checks come
// before the button is disabled, so missing input leaves the dialog ready for another try. After
// that point a failed build has to go through failBuild(), which enables the button again.
void VLXPhotoAlbumUploadDialog::upload_clicked()
{
    if (!m_document || !m_document->state_valid()) {
        MessageBox::critical(this, tr("Fehler"), tr("Es ist kein Werklog geöffnet."));
        return;
    }
    resetRun();
    progressBar_->reset();

    m_host = host_->text();
    const QString user = userID_->text();
    const QString password = password_->text();
    QString target = filename_->text();
    const struct {
        bool empty;
        const char *text;
    } checks[] = {{m_layoutScript.isEmpty(), QT_TR_NOOP("Sie müssen ein Layout auswählen!")},
                  {m_host.isEmpty(), QT_TR_NOOP("Sie müssen einen Hostnamen eingeben!")},
                  {user.isEmpty(), QT_TR_NOOP("Sie müssen eine User-ID eingeben!")},
                  {password.isEmpty(), QT_TR_NOOP("Sie müssen ein Passwort eingeben!")},
                  {target.isEmpty(), QT_TR_NOOP("Sie müssen einen Dateinamen eingeben!")}};
    // Only the first empty field in the order of the table is named. The table holds marked source
    // texts, which tr() translates here.
    for (const auto &check : checks) {
        if (check.empty) {
            MessageBox::warning(this, tr("Fehlende Eingabe"), tr(check.text));
            return;
        }
    }

    lblProgressBar_->setText(tr("Hochladen wird vorbereitet."));
    upload_->setEnabled(false);
    m_host = m_host.simplified();
    if (m_host.left(3).compare(QLatin1String("ftp"), Qt::CaseInsensitive) != 0)
        m_host.prepend(QStringLiteral("ftp://"));
    saveSettings();
    m_ftpHandler->setHost(m_host);
    m_ftpHandler->setUser(user);
    m_ftpHandler->setPassword(password);

    // Backslashes are turned first, so that one search finds the last separator in either
    // spelling: "projekte\p1\fotos.html" gives the file name "fotos.html" and, further down, the
    // path "projekte/p1".
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    m_targetFileName = target.mid(slash + 1);
    const int dot = m_targetFileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : m_targetFileName.mid(dot + 1);
    // The comparison is case-sensitive and any other ending is kept as part of the name:
    // "fotos.v2" becomes "fotos.v2.htm".
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html"))
        m_targetFileName += QStringLiteral(".htm");
    // suffix still holds the value from before ".htm" was appended, so five characters are cut for
    // "html" and four for a typed or an appended ".htm". "fotos.html" and "fotos" both lead to
    // "fotos_images".
    m_imagesFolder = m_targetFileName.left(m_targetFileName.size() - (suffix == QLatin1String("html") ? 5 : 4))
                     + QStringLiteral("_images");
    // The document gets the folder name before the script works on it; the photos are later
    // uploaded under the same name.
    m_document->setPhotoAlbumDir(m_imagesFolder);

    const QString script = QDir::fromNativeSeparators(m_layoutScript);
    const int scriptSlash = script.lastIndexOf(QLatin1Char('/'));
    VLXScriptEnv scriptEnv;
    connect(&scriptEnv, &VLXScriptEnv::scriptErrorOccured, this, &VLXPhotoAlbumUploadDialog::scriptErrorOccured);
    setWaitCursor();
    const QString scriptFolder = scriptSlash < 0 ? QString() : script.left(scriptSlash);
    const QString unreadable = scriptEnv.runScript(m_document, script.mid(scriptSlash + 1), scriptFolder);
    restoreCursor();
    disconnect(&scriptEnv, nullptr, this, nullptr);
    // Errors raised inside the script have only been shown so far and do not end the run by
    // themselves. Three results decide: a non-null return value names a script that could not be
    // opened, and the document must then have both a page and a photo folder. Since isNull() is
    // tested, an empty but non-null string counts as a failure too.
    if (!unreadable.isNull()) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Layout-Script\n%1\nkonnte nicht geöffnet werden.\nFotoalbum konnte nicht erstellt "
                                "werden.")
                                 .arg(unreadable));
        failBuild();
        return;
    }
    progressBar_->show();
    m_albumPage = m_document->lastTempFile();
    if (m_albumPage.isEmpty()) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Fehler im Layout-Script: HTML-Datei wurde nicht erstellt.\nFotoalbum konnte nicht "
                                "erstellt werden."));
        failBuild();
        return;
    }
    m_photoFolder = m_document->tempFolder();
    if (m_photoFolder.isEmpty()) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Fehler im Layout-Script: Foto-Ordner wurde nicht erstellt.\nFotoalbum konnte nicht "
                                "erstellt werden."));
        failBuild();
        return;
    }
    // "." stands for a target without a path, and slot_ftpDone() tests for the same value when it
    // builds the web address.
    m_targetPath = slash < 0 ? QStringLiteral(".") : target.left(slash);

    bool connected = false;
    if (!m_targetPath.isEmpty() && m_targetPath != QLatin1String(".")) {
        m_ftpHandler->connectToServer();
        connected = true;
        m_pathPhase = true;
        // Empty parts are dropped, so "/a//b" gives "a" and "b", each entered from the folder
        // before it.
        m_pathFolders = m_targetPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        m_folderIndex = 0;
        // With a first folder to enter, slot_ftpChangeDirFinished() takes over. A path of nothing
        // but slashes leaves no folder, and the listing is then requested directly on the
        // connection opened above.
        if (!m_pathFolders.isEmpty()) {
            m_ftpHandler->cd(m_pathFolders.first());
            return;
        }
        m_pathPhase = false;
    }
    // list() is asked to connect only if the path has not already needed a connection.
    checkTargetAndUpload(!connected);
}

// Clears what the last run left behind, at the start of an upload and again after one that did not
// succeed. m_host is left alone here; slot_ftpDone() clears it separately.
void VLXPhotoAlbumUploadDialog::resetRun()
{
    m_aborted = false;
    m_failureShown = false;
    m_pathPhase = false;
    m_askBeforeCreating = true;
    m_pathFolders.clear();
    m_folderIndex = 0;
    m_targetFileName.clear();
    m_targetPath.clear();
}

// Ends a run that failed before the first FTP command, so the button is enabled here and not in
// slot_ftpDone().
void VLXPhotoAlbumUploadDialog::failBuild()
{
    upload_->setEnabled(true);
    setAborted(true);
}

// Reached with the target folder as the current one on the server, or before connecting if there
// is no path. Works out the byte total of page and photos to which the percentages refer, then
// requests the listing; slot_ftpListFinished() goes on from there.
void VLXPhotoAlbumUploadDialog::checkTargetAndUpload(bool connectFirst)
{
    m_aborted = false;
    m_totalBytes = QFileInfo(m_albumPage).size();
    m_bytesDone = 0;
    m_currentTotal = 0;
    for (const QFileInfo &photo : photoFiles(m_photoFolder))
        m_totalBytes += photo.size();
    m_ftpHandler->list(connectFirst);
}

// Both callers make sure that the image folder is on the server: either the listing has found it
// or mkdir() has just succeeded.
void VLXPhotoAlbumUploadDialog::uploadAlbum()
{
    // The photos go first: a run that breaks off leaves no page showing photos that are not there.
    if (uploadImages() && !uploadFile())
        m_ftpHandler->abort();
}

// The page is named without a path, since the target folder has already been entered. A false
// result makes uploadAlbum() abort the run.
bool VLXPhotoAlbumUploadDialog::uploadFile()
{
    if (m_albumPage.isEmpty()) {
        showFailure(tr("Fehler"), tr("Quelldatei ist leer.\nFotoalbum konnte nicht erstellt werden."));
        return false;
    }
    return m_ftpHandler->put(m_albumPage, m_targetFileName);
}

// Target names are relative to the folder entered before, such as "fotos_images/a.jpg". The first
// put() that returns false ends the loop, and the page is then not sent.
bool VLXPhotoAlbumUploadDialog::uploadImages()
{
    for (const QFileInfo &photo : photoFiles(m_photoFolder)) {
        if (!m_ftpHandler->put(photo.absoluteFilePath(), m_imagesFolder + QLatin1Char('/') + photo.fileName()))
            return false;
    }
    return true;
}

// Marks the run as cancelled, so that slot_ftpDone() does not take an end without an error for a
// success. Passing false changes nothing; the flag is cleared by resetRun() and
// checkTargetAndUpload().
void VLXPhotoAlbumUploadDialog::setAborted(bool show)
{
    if (!show)
        return;
    progressBar_->reset();
    lblProgressBar_->setText(tr("Hochladen abgebrochen."));
    m_aborted = true;
}

void VLXPhotoAlbumUploadDialog::closeDialog_clicked()
{
    // An enabled upload button means that no run is going, so the dialog closes without a
    // question.
    if (upload_->isEnabled()) {
        accept();
        return;
    }
    if (MessageBox::question(this, tr("Warnung"), tr("Wollen Sie das Hochladen des Fotoalbums wirklich abbrechen?"),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_ftpHandler->abort();
    setAborted(true);
    reject();
}

void VLXPhotoAlbumUploadDialog::slot_ftpConnectStarted(int)
{
    lblProgressBar_->setText(tr("Verbinden..."));
}

void VLXPhotoAlbumUploadDialog::slot_ftpLoginStarted(int)
{
    lblProgressBar_->setText(tr("Anmelden..."));
}

void VLXPhotoAlbumUploadDialog::slot_ftpListStarted(int)
{
    lblProgressBar_->setText(tr("Verbunden"));
}

void VLXPhotoAlbumUploadDialog::slot_ftpPutStarted(int)
{
    lblProgressBar_->setText(tr("Hochladen: ") + QStringLiteral("0%"));
}

void VLXPhotoAlbumUploadDialog::slot_ftpConnectFinished(bool error)
{
    lblProgressBar_->setText(error ? tr("Verbinden fehlgeschlagen.") : QString());
}

void VLXPhotoAlbumUploadDialog::slot_ftpLoginFinished(bool error)
{
    lblProgressBar_->setText(error ? tr("Anmelden fehlgeschlagen.") : QString());
}

// Decides from the listing of the target folder whether the album may be written there. Depending
// on the answers it aborts, uploads into the existing image folder or creates that folder first.
void VLXPhotoAlbumUploadDialog::slot_ftpListFinished(bool error, const QList<platform::ftp::UrlInfo> &listing)
{
    if (error) {
        lblProgressBar_->setText(tr("Dateizugriff fehlgeschlagen."));
        return;
    }
    const platform::ftp::UrlInfo *fileEntry = nullptr;
    const platform::ftp::UrlInfo *folderEntry = nullptr;
    // Names are compared exactly, and the search stops as soon as both the page and the image
    // folder have turned up. The pointers refer to entries of the listing and are used only within
    // this slot.
    for (const platform::ftp::UrlInfo &entry : listing) {
        if (!fileEntry && entry.name() == m_targetFileName)
            fileEntry = &entry;
        if (!folderEntry && entry.name() == m_imagesFolder)
            folderEntry = &entry;
        if (fileEntry && folderEntry)
            break;
    }
    bool refused = false;
    // A folder with the page's name or a file with the image folder's name cannot be replaced and
    // ends the run. When the user agrees to overwrite the page, that condition is false and the
    // chain goes on to the image folder, so two questions can follow each other.
    if (fileEntry && fileEntry->isDir()) {
        MessageBox::warning(this, tr("Fehler"),
                            tr("Hochladen nicht möglich, da ein Verzeichnis mit dem Namen %1 existiert!")
                                .arg(m_targetFileName));
        refused = true;
    } else if (fileEntry && fileEntry->isFile()
               && MessageBox::question(this, tr("Warnung"),
                                       tr("Die Datei %1 existiert bereits auf dem Server!\nSoll die Datei "
                                          "überschrieben werden?")
                                           .arg(m_targetFileName))
                      == QMessageBox::No) {
        refused = true;
    } else if (folderEntry && folderEntry->isFile()) {
        MessageBox::warning(this, tr("Fehler"),
                            tr("Hochladen nicht möglich, da eine Datei mit dem Namen %1 existiert!")
                                .arg(m_imagesFolder));
        refused = true;
    } else if (folderEntry && folderEntry->isDir()
               && MessageBox::question(
                      this, tr("Warnung"),
                      tr("Der Ordner\n%1\nexistiert bereits auf dem Server!\nSollen die Foto-Dateien in diesen Ordner "
                         "hochgeladen werden?\nACHTUNG: Existierende Foto-Dateien werden ohne weitere Nachfrage "
                         "überschrieben!")
                          .arg(m_imagesFolder))
                      == QMessageBox::No) {
        refused = true;
    }
    if (refused) {
        m_ftpHandler->abort();
        setAborted(true);
    } else if (folderEntry) {
        uploadAlbum();
    } else {
        // The path phase is over by now, so slot_ftpMakeDirFinished() answers this mkdir() by
        // starting the upload.
        m_ftpHandler->mkdir(m_imagesFolder);
    }
}

void VLXPhotoAlbumUploadDialog::slot_ftpPutFinished(bool error)
{
    if (error) {
        lblProgressBar_->setText(tr("Hochladen fehlgeschlagen."));
        return;
    }
    // The total last reported by slot_ftpProgress() joins the finished bytes, so the next file's
    // percentage starts where this one ended.
    m_bytesDone += m_currentTotal;
    lblProgressBar_->clear();
}

// Only the target path is entered; the album's files are named from there.
void VLXPhotoAlbumUploadDialog::slot_ftpChangeDirFinished(bool error)
{
    // For the path "a/b" with only "a" on the server, the first cd raises the index to 1 and asks
    // for "b". That fails, "b" is created and entered by slot_ftpMakeDirFinished(), and the index
    // reaches 2, the number of folders, which ends the path phase. The connection is open, hence
    // the false.
    if (!error) {
        ++m_folderIndex;
        if (m_folderIndex < m_pathFolders.size()) {
            m_ftpHandler->cd(m_pathFolders.at(m_folderIndex));
            return;
        }
        m_pathPhase = false;
        m_pathFolders.clear();
        m_folderIndex = 0;
        checkTargetAndUpload(false);
        return;
    }
    // A failed cd is taken to mean that the folder is missing. The question names the whole path,
    // so one consent covers the folders still to be created, and the flag keeps it from being
    // asked again in this run.
    if (m_askBeforeCreating
        && MessageBox::question(this, tr("Warnung"),
                                tr("Der Pfad \n %1 \nexistiert nicht auf dem Server!\nSollen die nötigen Ordner "
                                   "angelegt werden?")
                                    .arg(m_targetPath),
                                QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::No) {
        m_ftpHandler->abort();
        return;
    }
    m_askBeforeCreating = false;
    m_ftpHandler->mkdir(m_pathFolders.at(m_folderIndex));
}

void VLXPhotoAlbumUploadDialog::slot_ftpMakeDirFinished(bool error)
{
    // The same signal answers two kinds of mkdir(), and m_pathPhase tells them apart: during the
    // path phase the new folder is entered next, afterwards it is the image folder and the files
    // can follow.
    if (m_pathPhase) {
        if (!error) {
            m_ftpHandler->cd(m_pathFolders.at(m_folderIndex));
            return;
        }
        m_pathFolders.clear();
        m_folderIndex = 0;
        m_pathPhase = false;
        setAborted(true);
        return;
    }
    if (error)
        setAborted(true);
    else
        uploadAlbum();
}

void VLXPhotoAlbumUploadDialog::showFailure(const QString &title, const QString &text)
{
    // Set before the box opens, so that a done signal handled while it is still open already finds
    // the flag.
    m_failureShown = true;
    MessageBox::critical(this, title, text);
}

void VLXPhotoAlbumUploadDialog::slot_ftpError(const QString &text)
{
    showFailure(tr("FTP-Fehler"), text);
}

// The order of the tests matters: a failure outranks a cancelled run, and only a run with neither
// counts as a success. A run cancelled after a refused question therefore ends in the last branch,
// even though the handler reports no error.
void VLXPhotoAlbumUploadDialog::slot_ftpDone(bool error)
{
    // A failure that has been named in its own box ends the run without a second one.
    if (error || m_failureShown) {
        lblProgressBar_->setText(tr("Hochladen fehlgeschlagen."));
        if (!m_failureShown)
            MessageBox::critical(this, tr("Fotoalbum hochladen"), tr("Hochladen fehlgeschlagen."));
    } else if (!m_aborted) {
        lblProgressBar_->setText(tr("Hochladen beendet."));
        QString url = withoutPort(m_host);
        if (url.left(3).compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0)
            url.replace(0, 3, QStringLiteral("http"));
        else
            url.prepend(QStringLiteral("http://"));
        if (m_targetPath != QLatin1String("."))
            url += QLatin1Char('/') + m_targetPath;
        url += QLatin1Char('/') + m_targetFileName;
        VLXPhotoAlbumUploadSuccessDialog success(this, url);
        platform::ui::ModalDialog::exec(&success);
        // Success closes the dialog and returns before the reset below, which prepares the open
        // dialog for another try.
        accept();
        return;
    } else {
        MessageBox::critical(this, tr("Fotoalbum hochladen"), tr("Hochladen abgebrochen."));
    }
    resetRun();
    m_host.clear();
    upload_->setEnabled(true);
}

// done and total belong to the current file, the percentage to the whole album: with 1000 bytes in
// all, 300 finished and 200 of this file sent, it is (300 + 200) * 100 / 1000 = 50. total is
// remembered for slot_ftpPutFinished(), and an album of zero bytes shows 0 instead of dividing by
// zero.
void VLXPhotoAlbumUploadDialog::slot_ftpProgress(qint64 done, qint64 total)
{
    m_currentTotal = total;
    const qint64 percent = m_totalBytes == 0 ? 0 : (m_bytesDone + done) * 100 / m_totalBytes;
    progressBar_->setValue(static_cast<int>(percent));
    // The number is padded to two places, so the text keeps its length between 9 and 10 percent.
    lblProgressBar_->setText(tr("Hochladen:  %1").arg(percent, 2, 10, QLatin1Char(' ')) + QLatin1Char('%'));
}

void VLXPhotoAlbumUploadDialog::scriptErrorOccured(const QString &file, int line, const QString &message)
{
    VLXPhotoAlbumDialog::showScriptError(this, file, line, message);
}
