/*
 * Exports the company lists to delimited text or imports them from it, with one dialog for both
 * directions. The constructor sorts the field labels into available and selected ones by the
 * stored setting, and the slots move them about; the order of the selected labels is the order of
 * the columns. on_ok_clicked turns the choice into m_categories, m_separator and m_selectedFields,
 * which export and import both read, so it must fill them first. An import works on the models
 * within a document transaction, and its failure reverts both models.
 */
#include "diary/projectdata/vlxexportoptionsdialog.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/projectdata/delimitedtext.h"
#include "diary/projectdata/exportcompanylistpocketpc.h"
#include "diary/projectdata/textfiledecoder.h"
#include "platform/ui/messagebox.h"
#include "ui_vlxexportoptionsdialog.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using platform::ui::MessageBox;

namespace {

// The setting holds the lists as bits, the separator's character code and the field keys in column
// order, joined by commas: "3,59,type,company" means both lists, a semicolon and two columns.
const QString SettingKey = QStringLiteral("exportoptions_companylist");
const QString DefaultSetting = QStringLiteral("0,44,type,company,lastname,telephone");
// Semicolon, tab and vertical bar as character codes, in the order of the combo box entries: the
// index of one is used as the index of the other.
const int SeparatorCodes[] = {59, 9, 124};
const int MaxImportLines = 1000;
const int MaxLineLength = 10000;

// The key names the model's column and the entry in the setting. The label is only marked for
// translation here; the constructor passes it to tr.
struct Field {
    const char *key;
    const char *label;
};

// The company fields hold whole texts, as the forms take them: an import stores every value as it stands.
const Field Fields[] = {
    {"type", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Typ")},
    {"firstname", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Vorname")},
    {"lastname", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Nachname")},
    {"company", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Firma")},
    {"street", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Straße")},
    {"plz", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Postleitzahl")},
    {"city", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Stadt")},
    {"telephone", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Telefon")},
    {"telefax", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Fax")},
    {"mobile", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Handy")},
    {"email", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Email")},
};

} // namespace

// Mode 1 imports, any other value exports. Both directions share one stored setting, so the
// columns of an export come up again for the next import.
VLXExportoptionsDialog::VLXExportoptionsDialog(VLXDocument *document, int mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_document(document)
    , m_importMode(mode == 1)
    , m_ui(new Ui::VLXExportoptionsDialog)
{
    m_ui->setupUi(this);
    if (m_importMode) {
        setWindowTitle(tr("Firmenliste Importieren"));
        m_ui->ok->setText(tr("Import"));
        m_ui->label_4->setText(tr("Hier können Sie einstellen, welche Felder importiert werden"));
    } else {
        m_ui->ok->setText(tr("Export"));
        m_ui->label_4->setText(tr("Hier können Sie einstellen, welche Felder exportiert werden"));
    }

    // Key and label of a field share one index, which is also what m_selectedFields keeps.
    for (const Field &field : Fields) {
        m_fieldKeys[m_fieldCount] = QLatin1String(field.key);
        m_fieldLabels[m_fieldCount] = tr(field.label);
        ++m_fieldCount;
    }

    QString setting = QSettings().value(SettingKey).toString();
    if (setting.isEmpty())
        setting = DefaultSetting;
    const QStringList parts = setting.split(QLatin1Char(','));
    if (parts.size() <= 1)
        return;
    // A stored 0 comes up as both lists, which is also how the default setting starts.
    m_categories = parts.at(0).toInt();
    if (m_categories == 0)
        m_categories = 3;
    m_ui->checkBoxCat1->setChecked(m_categories & 1);
    m_ui->checkBoxCat2->setChecked(m_categories & 2);
    const int code = parts.at(1).toInt();
    // A code that is not in the table leaves the combo box at its present entry.
    for (int index = 0; index < int(std::size(SeparatorCodes)); ++index) {
        if (SeparatorCodes[index] == code)
            m_ui->comboBoxSeperator->setCurrentIndex(index);
    }
    for (int index = 0; index < m_fieldCount; ++index) {
        // This looks for the key anywhere in the setting, which works because no key is part of
        // another. A new key "name" would count as selected as soon as "lastname" is.
        if (!setting.contains(m_fieldKeys[index]))
            m_ui->listWidgetAvail->addItem(m_fieldLabels[index]);
    }
    // A key that names no field (also the empty one left by storing without fields) has nothing to carry.
    for (int index = 2; index < parts.size(); ++index) {
        const QString label = fieldLabel(parts.at(index));
        if (!label.isEmpty())
            m_ui->listWidgetSelected->addItem(label);
    }
}

VLXExportoptionsDialog::~VLXExportoptionsDialog()
{
    delete m_ui;
}

QString VLXExportoptionsDialog::fieldLabel(const QString &key) const
{
    for (int index = 0; index < m_fieldCount; ++index) {
        if (m_fieldKeys[index] == key)
            return m_fieldLabels[index];
    }
    return QString();
}

// The way back from the shown text to the key. Labels must therefore differ from each other in
// each translation: of two equal ones the first would be found for both.
QString VLXExportoptionsDialog::fieldKey(const QString &label, int *index) const
{
    for (int field = 0; field < m_fieldCount; ++field) {
        if (m_fieldLabels[field] == label) {
            *index = field;
            return m_fieldKeys[field];
        }
    }
    *index = -1;
    return QString();
}

void VLXExportoptionsDialog::on_add_clicked()
{
    const int row = m_ui->listWidgetAvail->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller and addItem to the other list, so it is moved,
    // not copied, and needs no delete.
    QListWidgetItem *item = m_ui->listWidgetAvail->takeItem(row);
    m_ui->listWidgetSelected->addItem(item);
    // The moved item becomes the current one, so up and down act on it at once.
    m_ui->listWidgetSelected->setCurrentItem(item);
}

void VLXExportoptionsDialog::on_substract_clicked()
{
    const int row = m_ui->listWidgetSelected->currentRow();
    if (row < 0)
        return;
    // The label goes to the end of the available ones, not back to its former place.
    m_ui->listWidgetAvail->addItem(m_ui->listWidgetSelected->takeItem(row));
}

void VLXExportoptionsDialog::moveCurrentRow(int step)
{
    QListWidget *list = m_ui->listWidgetSelected;
    const int row = list->currentRow();
    // Of three rows, row 0 with step -1 gives -1 and row 2 with step 1 gives 3; both are out of
    // range and nothing moves.
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    QListWidgetItem *item = list->takeItem(row);
    // The target still fits after the removal: moving a in a, b, c down leaves b, c, and inserting
    // at 1 gives b, a, c.
    list->insertItem(target, item);
    list->setCurrentItem(item);
}

void VLXExportoptionsDialog::on_up_clicked()
{
    moveCurrentRow(-1);
}

void VLXExportoptionsDialog::on_down_clicked()
{
    moveCurrentRow(1);
}

void VLXExportoptionsDialog::on_listWidgetAvail_itemDoubleClicked()
{
    on_add_clicked();
}

void VLXExportoptionsDialog::on_listWidgetSelected_itemDoubleClicked()
{
    on_substract_clicked();
}

void VLXExportoptionsDialog::on_cancel_clicked()
{
    reject();
}

void VLXExportoptionsDialog::on_ok_clicked()
{
    // The dialog stays open after a failed run, so OK can be clicked again and must not add to the
    // former selection.
    m_selectedFieldCount = 0;
    m_categories = (m_ui->checkBoxCat1->isChecked() ? 1 : 0) + (m_ui->checkBoxCat2->isChecked() ? 2 : 0);
    // Without a current entry the index is -1, which the bounds turn into 0. The 2 is the last
    // index of SeparatorCodes and must grow with it.
    const int code = SeparatorCodes[qBound(0, m_ui->comboBoxSeperator->currentIndex(), 2)];
    m_separator = QChar(code);
    QStringList keys;
    for (int row = 0; row < m_ui->listWidgetSelected->count() && m_selectedFieldCount < MaxFields; ++row) {
        int index = -1;
        const QString key = fieldKey(m_ui->listWidgetSelected->item(row)->text(), &index);
        if (index < 0)
            continue;
        m_selectedFields[m_selectedFieldCount++] = index;
        keys << key;
    }
    // Stored before the run, so the choice is kept even when the export or import is cancelled or
    // fails.
    QSettings().setValue(SettingKey, QStringLiteral("%1,%2,").arg(m_categories).arg(code) + keys.join(QLatin1Char(',')));

    bool done;
    if (m_importMode) {
        // This return has to stay ahead of beginTransaction, or the transaction would be left
        // open. Past it m_categories is 1, 2 or 3, which importRecords relies on for its index
        // into the models.
        if (m_categories == 0) {
            MessageBox::information(this, tr("Import"),
                                    tr("Bitte wählen Sie mindestens eine Liste für den Import aus."));
            return;
        }
        m_document->beginTransaction();
        const bool modifiedBefore = documentModified;
        done = importCompanyList();
        if (!done) {
            // Nothing of a failed import may reach the file with a later save of the lists, and the document is as
            // changed as it was before.
            m_document->modelCompany1()->revertAll();
            m_document->modelCompany2()->revertAll();
            documentModified = modifiedBefore;
        }
        // Reached after success and failure alike, so each beginTransaction gets its end; the
        // reverting above has to come before it.
        m_document->endTransaction();
    } else {
        done = exportCompanyList();
    }
    if (done)
        accept();
}

bool VLXExportoptionsDialog::exportCompanyList()
{
    const QString path = VLXFileDialog::getSaveFileName(this, tr("Firmenliste exportieren"), QString(),
                                                        tr("Export-Dateien (*.txt *.csv)"), nullptr, {},
                                                        VLXFileDialog::ImportExport);
    if (path.isEmpty())
        return false;

    QString text;
    const QList<VLXSqlTableModel *> lists = {m_document->modelCompany1(), m_document->modelCompany2()};
    for (int list = 0; list < lists.size(); ++list) {
        // Index 0 tests bit 1 and index 1 tests bit 2, so a value of 3 lets both lists through.
        if (!(m_categories & (1 << list)))
            continue;
        VLXSqlTableModel *model = lists.at(list);
        for (int row : exportedCompanyRows(model)) {
            QStringList values;
            // The number column is written only when both lists are chosen, which is exactly when
            // the import expects one.
            if (m_categories == 3)
                values << QString::number(list + 1);
            for (int field = 0; field < m_selectedFieldCount; ++field) {
                const QString &key = m_fieldKeys[m_selectedFields[field]];
                const QString value = model->value(row, key, Qt::DisplayRole).toString();
                // The apostrophe has to go inside the quotes: with ";" as separator, =a;b becomes
                // "'=a;b". In the reverse order the field would begin with the apostrophe, and its
                // quotes would no longer be read as such.
                values << DelimitedText::quoted(DelimitedText::asText(value), m_separator);
            }
            // An empty line would be passed over by the import.
            const QString record = values.join(m_separator);
            // This happens with a single column whose value is empty, for example; with two
            // columns the separator already fills the line.
            text += (record.isEmpty() ? QStringLiteral("\"\"") : record) + QLatin1Char('\n');
        }
    }
    // Whatever the system's encoding, every character reaches the file, as the import reads it back.
    if (!writeExportFile(this, path, text.toUtf8()))
        return false;
    showExportSucceeded(this);
    return true;
}

bool VLXExportoptionsDialog::importCompanyList()
{
    const QString path = VLXFileDialog::getOpenFileName(this, tr("Firmenliste Importieren"), QString(),
                                                        tr("csv dateien (*.txt *.csv)"), nullptr, {},
                                                        VLXFileDialog::ImportExport);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        showImportFailed();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so only the error state keeps part
    // of a file from being imported as the whole.
    if (file.error() != QFileDevice::NoError) {
        showImportFailed();
        return false;
    }
    QString text;
    int failedLine = 0;
    if (!TextFileDecoder::decode(bytes, &text, &failedLine)) {
        MessageBox::information(this, tr("Import"),
                                tr("Fehler bei import!\nDie Zeichen in Zeile %2 der Datei %1 lassen sich weder als "
                                   "UTF-8 oder UTF-16 noch als Windows-1252 lesen.\nEs wurde nichts importiert.")
                                    .arg(QDir::toNativeSeparators(path))
                                    .arg(failedLine));
        return false;
    }
    if (!importRecords(text)) {
        showImportFailed();
        return false;
    }
    // Set only once importRecords has submitted the chosen lists.
    documentModified = true;
    MessageBox::information(this, tr("Import"), tr("Import wurde erfolgreich abgeschlossen!"));
    return true;
}

void VLXExportoptionsDialog::showImportFailed()
{
    MessageBox::information(this, tr("Import"),
                            tr("Fehler bei import!\nDie Datei konnte nicht richtig verarbeitet werden"));
}

bool VLXExportoptionsDialog::importRecords(const QString &text)
{
    // The order counts: position plus 1 is the id of the row in the first list that belongs to
    // this type.
    const QString personTypes[] = {tr("Bauherr"), tr("Bauleitung"), tr("Architekt")};
    VLXSqlTableModel *models[] = {m_document->modelCompany1(), m_document->modelCompany2()};
    DelimitedText records(text, m_separator);
    int counted = 0;
    QStringList fields;
    for (DelimitedText::Result result; (result = records.next(&fields)) != DelimitedText::End;) {
        if (result == DelimitedText::EmptyLine)
            continue;
        // Empty lines are not counted: record 1000 still passes and the next one ends the import.
        // The number of fields is checked with the list number column still included.
        if (result == DelimitedText::Malformed || ++counted > MaxImportLines
            || records.recordLength() > MaxLineLength || fields.size() >= MaxFields)
            return false;

        // With a single list chosen, m_categories is itself the list number, 1 or 2, and the file
        // has no number column.
        int list = m_categories;
        if (m_categories == 3) {
            // A record has at least one field, so there is one to take. Taking it out makes the
            // remaining fields line up with m_selectedFields. The comparison is exact: " 1" with a
            // space is refused.
            const QString number = fields.takeFirst();
            if (number != QLatin1String("1") && number != QLatin1String("2")) {
                MessageBox::information(
                    this, tr("Import"),
                    tr("Wenn sowohl die Liste der \"Am Bau beteiligten Personen\" als auch die der  "
                       "\"Gewerke / Baufirmen\" importiert werden sollen, muss die erste Spalte der "
                       "einzulesenden Datei vor jedem Datensatz eine Ziffer zur Zuordnung (eine 1 oder eine 2) "
                       "enthalten. Alternativ können Sie zunächst die eine, danach die andere Liste "
                       "importieren."));
                return false;
            }
            list = number.toInt();
        }
        VLXSqlTableModel *model = models[list - 1];
        for (QString &field : fields)
            field = DelimitedText::fromText(field);

        int row = -1;
        // In the first list a record that starts with one of the three types fills the existing
        // row of that type instead of adding one: "Bauleitung" is position 1 and goes to the row
        // with id 2. This needs the type as the first column.
        if (list == 1 && !fields.isEmpty()) {
            for (int person = 0; person < 3; ++person) {
                if (fields.first() == personTypes[person])
                    row = model->rowById(person + 1);
            }
        }
        // Other records, and those whose fixed row was not found, get a new row.
        if (row < 0)
            row = list == 1 ? m_document->appendCompany1(QString()) : m_document->appendCompany2();
        if (row < 0)
            return false;
        // The shorter side decides: with three fields selected, the fourth and fifth column of a
        // record are ignored, and a record of two columns leaves the third field unset.
        for (int field = 0; field < fields.size() && field < m_selectedFieldCount; ++field) {
            if (!model->setValue(row, m_fieldKeys[m_selectedFields[field]], fields.at(field)))
                return false;
        }
    }

    // The lists are submitted only after the last record was accepted, so a record refused midway
    // ends the method before any submit here. The values 1 and 2 serve both as the bit in
    // m_categories and as the list number.
    for (int list = 1; list <= 2; ++list) {
        if ((m_categories & list) && !models[list - 1]->submitAllLogged())
            return false;
    }
    return true;
}
