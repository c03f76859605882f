/*
 * Lets the user edit the printout texts in a table that works directly on the shared model. The
 * constructor takes a copy of the model's state before any edit is possible; OK saves the model
 * and closes, while every way of cancelling ends in reject, which puts the copy back. Window
 * geometry and header layout are read in the constructor and written in the destructor, whichever
 * way the dialog was closed.
 */
#include "diary/printing/vlxprinttextseditor.h"

#include "diary/printing/cwltexts.h"
#include "platform/ui/messagebox.h"

#include <QHeaderView>
#include <QSettings>

namespace {

const char GeometryGroup[] = "Geometries";
const char PrintTextsGroup[] = "PrintTexts";

} // namespace

VLXPrintTextsEditor::VLXPrintTextsEditor(QWidget *parent)
    // The close button stands for the system menu's close here; there is no help button.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    form.setupUi(this);
    model = CWlTexts::instance()->model();
    // The state must be taken before the view can change the model; reject returns to exactly this
    // point.
    if (model)
        openingState = model->state();

    QSettings settings;
    settings.beginGroup(QLatin1String(GeometryGroup));
    settings.beginGroup(QLatin1String(PrintTextsGroup));
    // On the first use nothing is stored, and the empty byte arrays leave the default layout as it
    // is.
    restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    form.tableView->horizontalHeader()->restoreState(settings.value(QStringLiteral("HeaderH")).toByteArray());
    form.tableView->verticalHeader()->restoreState(settings.value(QStringLiteral("HeaderV")).toByteArray());
    settings.endGroup();
    settings.endGroup();

    form.tableView->setModel(model);
    form.tableView->resizeColumnsToContents();
    form.tableView->horizontalHeader()->setStretchLastSection(true);
}

// The child widgets still exist while this body runs, so the headers can be asked for their state.
// Groups and keys must match those read in the constructor.
VLXPrintTextsEditor::~VLXPrintTextsEditor()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(GeometryGroup));
    settings.beginGroup(QLatin1String(PrintTextsGroup));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("HeaderH"), form.tableView->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("HeaderV"), form.tableView->verticalHeader()->saveState());
    settings.endGroup();
    settings.endGroup();
}

// Any answer but OK, including closing the box, keeps the dialog open.
bool VLXPrintTextsEditor::confirmDiscard()
{
    if (!model || !model->isModified())
        return true;
    return platform::ui::MessageBox::question(nullptr, tr("Änderungen verwerfen"),
                                              tr("Sollen die Änderungen verworfen werden?"),
                                              QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
           == QMessageBox::Ok;
}

void VLXPrintTextsEditor::reject()
{
    if (!confirmDiscard())
        return;
    // Runs even if the modified flag is not set, because resetting to the defaults changes the
    // rows without setting it.
    if (model)
        model->restore(openingState);
    QDialog::reject();
}

void VLXPrintTextsEditor::on_pushButtonOk_clicked()
{
    // accept does not pass through reject, so the edited texts stay in effect.
    if (model && model->save())
        accept();
}

void VLXPrintTextsEditor::on_pushButtonCancel_clicked()
{
    reject();
}

void VLXPrintTextsEditor::on_pb_factoryDefaults_clicked()
{
    // The change shows in the table through the model's reset, but reaches the settings only with
    // OK.
    CWlTexts::instance()->resetToDefaults();
    form.tableView->setModel(model);
}
