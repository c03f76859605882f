#include "platform/ui/qtdialogprovider.h"

#include "platform/files/deferredsidefiles.h"
#include "platform/ui/buttonletters.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/filedialogspare.h"
#include "platform/ui/titlewidth.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

namespace platform::ui {

namespace {

QMessageBox *buildBox(const MessageRequest &request, QVector<QAbstractButton *> *custom)
{
    auto *box = new QMessageBox(request.icon, request.title, request.text, request.buttons, request.parent);
    box->setInformativeText(request.informativeText);
    for (const CustomButton &button : request.customButtons)
        custom->append(box->addButton(button.text, button.role));
    if (request.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(request.defaultButton);
    else if (request.defaultCustomButton >= 0 && request.defaultCustomButton < custom->size())
        box->setDefaultButton(qobject_cast<QPushButton *>(custom->at(request.defaultCustomButton)));
    if (request.escapeButton != QMessageBox::NoButton)
        box->setEscapeButton(request.escapeButton);
    if (!request.checkBoxText.isEmpty()) {
        auto *check = new QCheckBox(request.checkBoxText, box);
        check->setChecked(request.checkBoxChecked);
        box->setCheckBox(check);
    }
    // The box takes the width of its layout: a row of no height there keeps its title whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(TitleWidth::of(box) - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

// A modal window ends a capture of the mouse, as on Windows: the window that holds the mouse
// would otherwise take every click meant for the new one, which then answers only keys.
void endMouseCapture()
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

// The focused control shows its focus from the start, so that a question's default button is seen to be the one
// Return answers; the style would otherwise show it only after a key moved the focus. Showing a window clears the
// mark that a key moved the focus, so it is set once the window is shown.
class FocusShownFromTheStart : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
            deleteLater();
        }
        return false;
    }
};

void showFocusFromTheStart(QWidget *window)
{
    window->installEventFilter(new FocusShownFromTheStart(window));
}

QFileDialog::FileMode fileMode(const FileRequest &request)
{
    switch (request.kind) {
    case FileDialogKind::Open:
        return QFileDialog::ExistingFile;
    case FileDialogKind::OpenMany:
        return QFileDialog::ExistingFiles;
    case FileDialogKind::Save:
        return QFileDialog::AnyFile;
    case FileDialogKind::Directory:
        return QFileDialog::Directory;
    }
    return QFileDialog::AnyFile;
}

} // namespace

MessageAnswer QtDialogProvider::message(const MessageRequest &request)
{
    endMouseCapture();
    QVector<QAbstractButton *> custom;
    QMessageBox *box = buildBox(request, &custom);
    showFocusFromTheStart(box);
    ButtonLetters::install(box);
    box->exec();
    MessageAnswer answer;
    QAbstractButton *clicked = box->clickedButton();
    answer.customButton = custom.indexOf(clicked);
    if (answer.customButton < 0)
        answer.button = box->standardButton(clicked);
    answer.checkBoxChecked = box->checkBox() && box->checkBox()->isChecked();
    delete box;
    return answer;
}

QWidget *QtDialogProvider::notice(const MessageRequest &request)
{
    QVector<QAbstractButton *> custom;
    MessageRequest withoutButtons = request;
    withoutButtons.buttons = QMessageBox::NoButton;
    QMessageBox *box = buildBox(withoutButtons, &custom);
    box->setModal(false);
    box->show();
    QCoreApplication::processEvents();
    return box;
}

FileAnswer QtDialogProvider::file(const FileRequest &request)
{
    endMouseCapture();
    QFileDialog *dialog = FileDialogSpare::take(request);
    if (!dialog)
        dialog = new QFileDialog(request.parent, request.caption, request.directory, request.filter);
    dialog->setFileMode(fileMode(request));
    dialog->setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QFileDialog::Options options = request.options;
    if (!request.confirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog->setOptions(options);
    if (!request.selectedFilter.isEmpty())
        dialog->selectNameFilter(request.selectedFilter);
    if (request.kind == FileDialogKind::Save) {
        // The dialog adds the suffix itself, so that its overwrite question names the file that is written.
        if (request.defaultSuffix.isEmpty()) {
            dialog->setDefaultSuffix(FileDialog::filterSuffix(dialog->selectedNameFilter()));
            QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
                dialog->setDefaultSuffix(FileDialog::filterSuffix(filter));
            });
        } else {
            dialog->setDefaultSuffix(request.defaultSuffix);
        }
    }
    FileAnswer answer;
    answer.selectedFilter = request.selectedFilter;
    if (dialog->exec() == QDialog::Accepted) {
        answer.paths = dialog->selectedFiles();
        if (request.kind != FileDialogKind::OpenMany)
            answer.paths = answer.paths.mid(0, 1);
        answer.selectedFilter = dialog->selectedNameFilter();
    }
    // Until then it would take up every change the command makes in the folder it showed.
    if (auto *folder = dialog->findChild<QFileSystemModel *>())
        folder->setOption(QFileSystemModel::DontWatchForChanges);
    // Its end writes Qt's own settings of the dialog and syncs them: it is deleted once the event loop has gone
    // round again, and before the program ends.
    files::DeferredSideFiles::add([dialog = QPointer<QFileDialog>(dialog)] { delete dialog; });
    return answer;
}

void QtDialogProvider::prepareFiles(QWidget *window)
{
    FileDialogSpare::keepFor(window);
}

int QtDialogProvider::exec(QDialog *dialog)
{
    endMouseCapture();
    showFocusFromTheStart(dialog);
    return dialog->exec();
}

} // namespace platform::ui
