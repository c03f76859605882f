#include "diary/editor/vlxfilelineedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/editor/suggestionedits.h"
#include "platform/files/filecopy.h"
#include "platform/files/filewrite.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

using platform::ui::MessageBox;

namespace {

// Attached names carry the number in five digits.
constexpr int MaxAttachmentNumber = 99999;

// The counter file is written by the program as up to five digits; others may have written anything.
bool isCounterText(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

VLXFileLineEdit::VLXFileLineEdit(QWidget *parent, bool viewOnly)
    : QLineEdit(parent)
{
    if (!viewOnly) {
        m_chooseButton = makeButton(Qt::DownArrow, tr("Dokument auswählen"));
        connect(m_chooseButton, &QToolButton::clicked, this, &VLXFileLineEdit::completer_clicked);
    } else {
        setBackgroundRole(QPalette::Midlight);
    }
    m_openButton = makeButton(Qt::RightArrow, tr("Dokument öffnen"));
    connect(m_openButton, &QToolButton::clicked, this, &VLXFileLineEdit::opener_clicked);
    setReadOnly(true);
}

VLXFileLineEdit::~VLXFileLineEdit() = default;

QToolButton *VLXFileLineEdit::makeButton(Qt::ArrowType arrow, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setToolTip(toolTip);
    button->setArrowType(arrow);
    button->setCursor(Qt::ArrowCursor);
    // Reached by mouse or key, never by Tab, which goes on to the next cell.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void VLXFileLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool openKey = event->key() == Qt::Key_Right
                         && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (isPickerKey(event) || openKey) {
        if (m_chooseButton && !openKey)
            completer_clicked();
        else
            opener_clicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void VLXFileLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int frame = m_openButton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int buttonHeight = height() - 2 * frame - 1;
    int room = 2 * frame;
    if (m_chooseButton) {
        m_chooseButton->resize(14, buttonHeight);
        m_openButton->resize(14, buttonHeight);
        m_chooseButton->move(width() - m_chooseButton->width() - frame, frame + 1);
        m_openButton->move(width() - 2 * m_chooseButton->width() - 2 * frame, frame + 1);
        room += m_chooseButton->width() + m_openButton->width();
    } else {
        m_openButton->resize(14, buttonHeight);
        m_openButton->move(width() - m_openButton->width() - frame, frame + 1);
        room += m_openButton->width();
    }
    const QMargins margins = textMargins();
    setTextMargins(margins.left(), margins.top(), room, margins.bottom());
}

void VLXFileLineEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    setSelection(0, 0);
    m_openButton->setVisible(!text().isEmpty());
}

QString VLXFileLineEdit::attachmentFolder(const QString &projectPath)
{
    const QFileInfo project(projectPath);
    return QDir::toNativeSeparators(project.absolutePath()) + QDir::separator() + project.completeBaseName()
           + QStringLiteral("_files");
}

QString VLXFileLineEdit::attachedFile(const QString &folder, const QString &name)
{
    // The name comes from the project file, which others may have written: only a plain name inside the
    // folder is opened, never a path that leads elsewhere.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QDir::separator())
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QString cleanFolder = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    const QString file = QDir::cleanPath(cleanFolder + QLatin1Char('/') + name);
    if (QFileInfo(file).absolutePath() != cleanFolder)
        return QString();
    return file;
}

void VLXFileLineEdit::completer_clicked()
{
    if (!currentDocument)
        return;
    const QString projectPath = currentDocument->filepath();
    // The boxes belong to the edit: the focus they take stays inside a cell's editor, so the table neither commits
    // nor closes it while they are open. Should it go all the same, nothing is copied for it.
    const QPointer<VLXFileLineEdit> self(this);
    if (projectPath.isEmpty()) {
        MessageBox::information(this, tr("Dokument speichern"),
                                tr("Bitte speichern Sie zunächst das Projekt, anschließend können Sie Dokumente "
                                   "hizufügen."));
        return;
    }
    const QString chosen = VLXFileDialog::getOpenFileName(this, tr("Dokument auswählen"), QString(), QString(),
                                                          nullptr, QFileDialog::Options(),
                                                          VLXFileDialog::DocumentAdd);
    if (!self)
        return;
    if (chosen.isEmpty()) {
        setFocus();
        return;
    }
    const QString folder = attachmentFolder(projectPath);
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        MessageBox::warning(this, tr("Fehler"),
                            tr("Der Ordner für das Speichern der Dokumente konnte nicht erstellt werden."));
        setFocus();
        return;
    }
    const QString counterPath = folder + QDir::separator() + QStringLiteral("counter.txt");
    const int counter = readCounter(counterPath);
    if (counter == -1) {
        setFocus();
        return;
    }
    if (counter >= MaxAttachmentNumber) {
        MessageBox::warning(this, tr("Fehler"),
                            tr("Es können keine weiteren Dokumente angehängt werden: der Zähler %1 hat die höchste "
                               "Nummer %2 erreicht.")
                                .arg(QDir::toNativeSeparators(counterPath))
                                .arg(MaxAttachmentNumber));
        setFocus();
        return;
    }
    const int number = counter + 1;
    const QFileInfo source(chosen);
    const QString name = QStringLiteral("%1_%2.%3")
                             .arg(source.completeBaseName())
                             .arg(number, 5, 10, QLatin1Char('0'))
                             .arg(source.suffix());
    if (platform::files::FileCopy::copy(chosen, folder + QDir::separator() + name)) {
        writeCounter(counterPath, number);
        setText(name);
        m_openButton->show();
        documentModified = true;
    } else {
        MessageBox::warning(this, tr("Fehler"), tr("Die gewählte Datei konnte nicht kopiert werden."));
    }
    setFocus();
}

void VLXFileLineEdit::opener_clicked()
{
    if (!currentDocument || text().isEmpty() || currentDocument->filepath().isEmpty()) {
        setFocus();
        return;
    }
    const QString file = attachedFile(attachmentFolder(currentDocument->filepath()), text());
    // A link could lead anywhere on the system, and a folder is no document.
    const QFileInfo attached(file);
    if (file.isEmpty() || attached.isSymLink() || !attached.isFile()) {
        MessageBox::warning(this, tr("Fehler"), tr("Dokument wurde nicht gefunden"));
        setFocus();
        return;
    }
    platform::shell::Shell::openFile(file);
}

int VLXFileLineEdit::readCounter(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // The first attachment leaves an empty file behind.
        if (file.atEnd())
            return 0;
        QDataStream in(&file);
        QString number;
        in >> number;
        if (in.status() != QDataStream::Ok || !isCounterText(number)) {
            MessageBox::warning(this, tr("Fehler"),
                                tr("Der Zähler %1 enthält keine gültige Nummer.").arg(QDir::toNativeSeparators(path)));
            return -1;
        }
        return number.toInt();
    }
    if (file.exists()) {
        MessageBox::warning(this, tr("Fehler"), tr("Der Zähler konnte nicht gelesen werden."));
        return -1;
    }
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) ? 0 : -1;
}

void VLXFileLineEdit::writeCounter(const QString &path, int number)
{
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out << QString::number(number);
    if (!platform::files::FileWrite::replace(path, content))
        MessageBox::warning(this, tr("Fehler"), tr("Der Zähler konnte nicht gespeichert werden."));
}
