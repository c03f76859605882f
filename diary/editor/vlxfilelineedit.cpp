/*
 * Implements the document cell, which holds only the name of an attached file, never its path.
 * Choosing a file passes it to ProjectAttachments, which copies it for the project and returns the
 * name to show; opening turns the name back into a file through the same class. Both need the
 * project's own path, so the project must have been saved once. The text is read-only for the user
 * and changes through a successful attachment or from the cell.
 */
#include "diary/editor/vlxfilelineedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/projectattachments.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/editor/suggestionedits.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

using platform::ui::MessageBox;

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
    // The keypad modifier is masked out because some platforms set it for the arrow keys, and
    // Alt+Right would then not be recognised.
    const bool openKey = event->key() == Qt::Key_Right
                         && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (isPickerKey(event) || openKey) {
        // The view-only variant has no choose button, so the picker keys open the document there
        // as well.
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
    // Places the buttons by hand, since they are plain children without a layout. With a height of
    // 24 and a frame of 2 a button becomes 19 high.
    const int buttonHeight = height() - 2 * frame - 1;
    int room = 2 * frame;
    if (m_chooseButton) {
        m_chooseButton->resize(14, buttonHeight);
        m_openButton->resize(14, buttonHeight);
        m_chooseButton->move(width() - m_chooseButton->width() - frame, frame + 1);
        // With a width of 200 and a frame of 2 the choose button starts at 184 and this one at
        // 168, which leaves a gap of one frame width between them.
        m_openButton->move(width() - 2 * m_chooseButton->width() - 2 * frame, frame + 1);
        room += m_chooseButton->width() + m_openButton->width();
    } else {
        m_openButton->resize(14, buttonHeight);
        m_openButton->move(width() - m_openButton->width() - frame, frame + 1);
        room += m_openButton->width();
    }
    const QMargins margins = textMargins();
    // Keeps the text from running under the buttons: two buttons and a frame of 2 reserve 32
    // pixels on the right. Only the right margin is replaced, so repeated resizing does not add
    // up.
    setTextMargins(margins.left(), margins.top(), room, margins.bottom());
}

void VLXFileLineEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    setSelection(0, 0);
    // An empty cell has nothing to open. The button comes back in completer_clicked once a file
    // has been attached.
    m_openButton->setVisible(!text().isEmpty());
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
    // The dialog runs its own event loop, during which the table may delete this editor; no member
    // may be touched before this check.
    if (!self)
        return;
    if (chosen.isEmpty()) {
        setFocus();
        return;
    }
    const ProjectAttachments attachments(projectPath);
    QString name;
    const ProjectAttachments::Outcome outcome = attachments.attach(chosen, &name);
    const QString counterFile = QDir::toNativeSeparators(attachments.counterFile());
    switch (outcome) {
    case ProjectAttachments::FolderNotMade:
        MessageBox::warning(this, tr("Fehler"),
                            tr("Der Ordner für das Speichern der Dokumente konnte nicht erstellt werden."));
        break;
    case ProjectAttachments::CounterUnreadable:
        MessageBox::warning(this, tr("Fehler"), tr("Der Zähler konnte nicht gelesen werden."));
        break;
    case ProjectAttachments::CounterInvalid:
        MessageBox::warning(this, tr("Fehler"), tr("Der Zähler %1 enthält keine gültige Nummer.").arg(counterFile));
        break;
    case ProjectAttachments::CounterNotMade:
        break;
    case ProjectAttachments::CounterFull:
        MessageBox::warning(this, tr("Fehler"),
                            tr("Es können keine weiteren Dokumente angehängt werden: der Zähler %1 hat die höchste "
                               "Nummer %2 erreicht.")
                                .arg(counterFile)
                                .arg(ProjectAttachments::MaxNumber));
        break;
    case ProjectAttachments::CopyFailed:
        MessageBox::warning(this, tr("Fehler"), tr("Die gewählte Datei konnte nicht kopiert werden."));
        break;
    case ProjectAttachments::CounterNotWritten:
        MessageBox::warning(this, tr("Fehler"), tr("Der Zähler konnte nicht gespeichert werden."));
        // The file has already been copied at this point and only the counter could not be saved,
        // so after the warning the cell still takes the name, as on success.
        [[fallthrough]];
    case ProjectAttachments::Done:
        setText(name);
        m_openButton->show();
        documentModified = true;
        break;
    }
    setFocus();
}

void VLXFileLineEdit::opener_clicked()
{
    if (!currentDocument || text().isEmpty() || currentDocument->filepath().isEmpty()) {
        setFocus();
        return;
    }
    // An empty result means that no file was found for the name. The cell keeps the name then, and
    // the user gets a message.
    const QString file = ProjectAttachments(currentDocument->filepath()).fileFor(text());
    if (file.isEmpty()) {
        MessageBox::warning(this, tr("Fehler"), tr("Dokument wurde nicht gefunden"));
        setFocus();
        return;
    }
    platform::shell::Shell::openFile(file);
}
