#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/cwlcompanycombobox.h"
#include "diary/editor/vlxcompanydialog.h"
#include "platform/ui/modaldialog.h"

#include <QPointer>

void CWlCompanyComboBox::slot_selectedCompanyChanged(int index)
{
    selectedChanged(index, 1);
}

void CWlCompanyComboBox::slot_selectedPersonChanged(int index)
{
    selectedChanged(index, 2);
}

void CWlCompanyComboBox::slot_selectedEntryChanged(int index)
{
    selectedChanged(index, 3);
}

void CWlCompanyComboBox::selectedChanged(int index, int mode)
{
    const bool fromList = m_choosingFromList;
    m_choosingFromList = false;
    if (index != 0) {
        documentModified = true;
        return;
    }
    // "Neu..." stepped onto with the arrow keys is no choice; the cell keeps its value.
    if (!m_document || !fromList)
        return;
    // The dialog belongs to the box, so that its focus stays inside a table's cell editor and the table neither
    // commits nor closes the box meanwhile. Should the box go all the same, its dialog goes with it.
    const QPointer<VLXCompanyDialog> dialog = new VLXCompanyDialog(mode, this);
    const int result = platform::ui::ModalDialog::exec(dialog);
    if (!dialog)
        return;
    if (result == QDialog::Accepted) {
        addEntry(mode, *dialog);
    } else {
        // "Neu..." stays current, so the cell keeps its value.
        setEditable(true);
        clearEditText();
        emit clear();
        setEditable(false);
    }
    delete dialog;
    documentModified = true;
}

void CWlCompanyComboBox::addEntry(int mode, const VLXCompanyDialog &dialog)
{
    const QString separator = QStringLiteral(" ");
    const bool person = mode == 2 || (mode == 3 && dialog.kind() == 1);
    QString text;
    if (mode == 1 && m_columnKind == 2)
        text = formatCompanyOutput1(dialog.company(), dialog.lastName(), dialog.type(), separator);
    else if (mode != 1 || m_columnKind == 3)
        text = formatCompanyOutput2(dialog.company(), dialog.lastName(), dialog.type(), separator);
    else
        return;

    // Persons come first in a box of both lists.
    int item = count();
    if (person && mode == 3)
        item = 1;
    insertItem(item, text, -1);
    setCurrentIndex(item);

    VLXSqlTableModel *model = person ? m_document->modelCompany1() : m_document->modelCompany2();
    const int row = person ? m_document->appendCompany1(dialog.type()) : m_document->appendCompany2();
    if (row < 0)
        return;
    model->setValue(row, QStringLiteral("lastname"), dialog.lastName());
    model->setValue(row, QStringLiteral("company"), dialog.company());
    if (!person)
        model->setValue(row, QStringLiteral("type"), dialog.type());
    // Read before the submit, whose select may move the row.
    const QVariant id = model->value(row, QStringLiteral("id"));
    model->submitAllLogged();
    setItemData(item, id, Qt::UserRole);
}
