#include "diary/projectdata/vlxexportoptionsdialog.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/projectdata/exportcompanylistpocketpc.h"
#include "platform/ui/messagebox.h"
#include "ui_vlxexportoptionsdialog.h"

#include <QFile>
#include <QSettings>
#include <QTextCodec>
#include <QTextStream>

using platform::ui::MessageBox;

namespace {

const QString SettingKey = QStringLiteral("exportoptions_companylist");
const QString DefaultSetting = QStringLiteral("0,44,type,company,lastname,telephone");
const int SeparatorCodes[] = {59, 9, 124};
const int MaxImportLines = 1000;
const int MaxLineLength = 10000;
const QChar Quote = QLatin1Char('"');

struct Field {
    const char *key;
    const char *label;
    int maxLength;
};

const Field Fields[] = {
    {"type", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Typ"), 64},
    {"firstname", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Vorname"), 64},
    {"lastname", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Nachname"), 64},
    {"company", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Firma"), 128},
    {"street", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Straße"), 128},
    {"plz", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Postleitzahl"), 16},
    {"city", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Stadt"), 64},
    {"telephone", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Telefon"), 64},
    {"telefax", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Fax"), 64},
    {"mobile", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Handy"), 64},
    {"email", QT_TRANSLATE_NOOP("VLXExportoptionsDialog", "Email"), 128},
};

} // namespace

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

    for (const Field &field : Fields) {
        m_fieldKeys[m_fieldCount] = QLatin1String(field.key);
        m_fieldLabels[m_fieldCount] = tr(field.label);
        m_fieldMaxLengths[m_fieldCount] = field.maxLength;
        ++m_fieldCount;
    }

    QString setting = QSettings().value(SettingKey).toString();
    if (setting.isEmpty())
        setting = DefaultSetting;
    const QStringList parts = setting.split(QLatin1Char(','));
    if (parts.size() <= 1)
        return;
    m_categories = parts.at(0).toInt();
    if (m_categories == 0)
        m_categories = 3;
    m_ui->checkBoxCat1->setChecked(m_categories & 1);
    m_ui->checkBoxCat2->setChecked(m_categories & 2);
    const int code = parts.at(1).toInt();
    for (int index = 0; index < int(std::size(SeparatorCodes)); ++index) {
        if (SeparatorCodes[index] == code)
            m_ui->comboBoxSeperator->setCurrentIndex(index);
    }
    for (int index = 0; index < m_fieldCount; ++index) {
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
    QListWidgetItem *item = m_ui->listWidgetAvail->takeItem(row);
    m_ui->listWidgetSelected->addItem(item);
    m_ui->listWidgetSelected->setCurrentItem(item);
}

void VLXExportoptionsDialog::on_substract_clicked()
{
    const int row = m_ui->listWidgetSelected->currentRow();
    if (row < 0)
        return;
    m_ui->listWidgetAvail->addItem(m_ui->listWidgetSelected->takeItem(row));
}

void VLXExportoptionsDialog::moveCurrentRow(int step)
{
    QListWidget *list = m_ui->listWidgetSelected;
    const int row = list->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    QListWidgetItem *item = list->takeItem(row);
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
    m_selectedFieldCount = 0;
    m_categories = (m_ui->checkBoxCat1->isChecked() ? 1 : 0) + (m_ui->checkBoxCat2->isChecked() ? 2 : 0);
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
    QSettings().setValue(SettingKey, QStringLiteral("%1,%2,").arg(m_categories).arg(code) + keys.join(QLatin1Char(',')));

    bool done;
    if (m_importMode) {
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
            MessageBox::information(this, tr("Import"),
                                    tr("Fehler bei import!\nDie Datei konnte nicht richtig verarbeitet werden"));
        }
        m_document->endTransaction();
    } else {
        done = exportCompanyList();
    }
    if (done)
        accept();
}

QString VLXExportoptionsDialog::quotedForExport(const QString &value) const
{
    // Quoted, the importer and spreadsheet programs read a value holding the separator as one field.
    if (value.contains(m_separator) && !value.contains(Quote))
        return Quote + value + Quote;
    return value;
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
        if (!(m_categories & (1 << list)))
            continue;
        VLXSqlTableModel *model = lists.at(list);
        for (int row : exportedCompanyRows(model)) {
            QStringList values;
            if (m_categories == 3)
                values << QString::number(list + 1);
            for (int field = 0; field < m_selectedFieldCount; ++field) {
                const QString &key = m_fieldKeys[m_selectedFields[field]];
                values << quotedForExport(model->value(row, key, Qt::DisplayRole).toString());
            }
            text += values.join(m_separator) + QLatin1Char('\n');
        }
    }
    if (!writeLocaleTextFile(this, path, text))
        return false;
    showExportSucceeded(this);
    return true;
}

bool VLXExportoptionsDialog::importCompanyList()
{
    const QString path = VLXFileDialog::getOpenFileName(this, tr("Firmenliste Importieren"), QString(),
                                                        tr("csv dateien (*.txt *.csv)"), nullptr, {},
                                                        VLXFileDialog::ImportExport);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForLocale());

    const QString personTypes[] = {tr("Bauherr"), tr("Bauleitung"), tr("Architekt")};
    VLXSqlTableModel *models[] = {m_document->modelCompany1(), m_document->modelCompany2()};
    int counted = 0;
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.isEmpty())
            continue;
        if (++counted > MaxImportLines || line.size() > MaxLineLength)
            return false;
        QStringList fields;
        if (!readCsvRecord(line, m_separator, &fields))
            return false;
        if (fields.isEmpty())
            continue;

        int list = m_categories;
        if (m_categories == 3) {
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

        int row = -1;
        if (list == 1 && !fields.isEmpty()) {
            for (int person = 0; person < 3; ++person) {
                if (fields.first() == personTypes[person])
                    row = model->rowById(person + 1);
            }
        }
        if (row < 0)
            row = list == 1 ? m_document->appendCompany1(QString()) : m_document->appendCompany2();
        if (row < 0)
            return false;
        for (int field = 0; field < fields.size() && field < m_selectedFieldCount; ++field) {
            const int index = m_selectedFields[field];
            if (!model->setValue(row, m_fieldKeys[index], fields.at(field).left(m_fieldMaxLengths[index])))
                return false;
        }
    }
    if (stream.status() != QTextStream::Ok)
        return false;

    for (int list = 1; list <= 2; ++list) {
        if ((m_categories & list) && !models[list - 1]->submitAllLogged())
            return false;
    }
    documentModified = true;
    MessageBox::information(this, tr("Import"), tr("Import wurde erfolgreich abgeschlossen!"));
    return true;
}

bool VLXExportoptionsDialog::readCsvRecord(QString line, QChar separator, QStringList *fields)
{
    fields->clear();
    while (fields->size() < MaxFields) {
        bool error = false;
        const QString field = nextCsvField(&line, separator, &error);
        if (error)
            return false;
        if (field.isNull())
            break;
        fields->append(field);
    }
    return fields->size() < MaxFields;
}

QString VLXExportoptionsDialog::nextCsvField(QString *rest, QChar separator, bool *error)
{
    *error = false;
    if (rest->isNull())
        return QString();
    QString field;
    int next;
    if (rest->startsWith(Quote)) {
        const int close = rest->indexOf(Quote, 1);
        if (close < 0) {
            *error = true;
            return QString();
        }
        field = rest->mid(1, close - 1);
        if (close + 1 < rest->size() && rest->at(close + 1) != separator) {
            *error = true;
            return QString();
        }
        next = close + 1;
    } else {
        next = rest->indexOf(separator);
        if (next < 0)
            next = rest->size();
        field = rest->left(next);
    }
    // A field is never null, also when empty: a null field ends the record.
    if (field.isNull())
        field = QLatin1String("");
    if (next + 1 >= rest->size())
        *rest = QString();
    else
        *rest = rest->mid(next + 1);
    return field;
}
