/*
 * Creates, fills, reads and paints table cells according to a numeric code per column, which
 * editorOf turns into an editor family. Qt's view calls createEditor, then setEditorData, and on
 * commit setModelData; these three must agree on the family, because they cast the editor without
 * checking it. Columns without a code, or models that are not SQL tables, take Qt's standard path.
 * Time and duration cells also write other cells of their row. Refused input leaves the cell
 * unchanged, and for dates and times the refused editor is remembered so that the same text is not
 * warned about twice.
 */
#include "diary/editor/vlxitemdelegate.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxitemdelegatefactory.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/cwlcompanycombobox.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxcompleterlineedit.h"
#include "diary/editor/vlxdateedit.h"
#include "diary/editor/vlxfilelineedit.h"
#include "diary/editor/vlxminutespinbox.h"
#include "diary/editor/vlxspellcheckercompletertextedit.h"
#include "diary/editor/vlxtimeedit.h"
#include "diary/editor/vlxtimerecordingwidget.h"
#include "diary/widgets/wholetextlineedits.h"
#include "platform/ui/messagebox.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTextEdit>
#include <QVector>

#include <limits>

namespace {

// Whether the window that takes the user's input now was opened from editor.
bool opensModalWindow(const QWidget *editor)
{
    // Follows the parents upward from the active modal window, so a box opened by a dialog of the
    // editor counts too.
    for (const QWidget *window = QApplication::activeModalWidget(); window; window = window->parentWidget()) {
        if (window == editor)
            return true;
    }
    return false;
}

// The editor families of the column codes.
enum class EditorKind {
    Standard,
    Company,
    CompleterLine,
    CompleterText,
    Date,
    Time,
    Spin,
    None,
    File,
    ReadOnlyLine,
    Decimal,
    Minutes,
    Duration,
};

// The single place where a code gets its editor family. Code 0 and codes not listed, such as the
// check box code 4, become Standard. Some codes of one family still differ in detail, so moving a
// code here also affects the comparisons with single codes further down.
EditorKind editorOf(int code)
{
    switch (code) {
    case 1: case 2: case 3: case 17:
        return EditorKind::Company;
    case 5: case 8: case 9: case 10: case 11: case 26: case 27: case 28: case 29: case 30: case 33: case 34:
    case 45: case 46:
        return EditorKind::CompleterLine;
    case 6: case 7: case 12: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 36:
    case 37:
        return EditorKind::CompleterText;
    case 13: case 35:
        return EditorKind::Date;
    case 14: case 40: case 44: case 47: case 48:
        return EditorKind::Time;
    case 15:
        return EditorKind::Spin;
    case 16:
        return EditorKind::None;
    case 31: case 32:
        return EditorKind::File;
    case 38:
        return EditorKind::ReadOnlyLine;
    case 39: case 41: case 43:
        return EditorKind::Decimal;
    case 42:
        return EditorKind::Minutes;
    case 49: case 50:
        return EditorKind::Duration;
    default:
        return EditorKind::Standard;
    }
}

// The table model behind index, directly or behind one proxy.
QSqlTableModel *sqlModelOf(const QModelIndex &index)
{
    // An index hands out its model as const, while callers need to write through it. Only one
    // proxy layer is looked through; anything deeper gives null, and callers then fall back to
    // Qt's own handling.
    auto *model = const_cast<QAbstractItemModel *>(index.model());
    if (auto *sql = qobject_cast<QSqlTableModel *>(model))
        return sql;
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        return qobject_cast<QSqlTableModel *>(proxy->sourceModel());
    return nullptr;
}

VLXSqlTableModel *vlxModel(QSqlTableModel *sql)
{
    return qobject_cast<VLXSqlTableModel *>(sql);
}

int categoryOf(QSqlTableModel *sql)
{
    const VLXSqlTableModel *model = vlxModel(sql);
    return model ? model->categoryNumber() : -1;
}

// A model that is not a VLXSqlTableModel has no field name to offer, so the column number stands
// in as text.
QString fieldNameOf(QSqlTableModel *sql, int column)
{
    const VLXSqlTableModel *model = vlxModel(sql);
    return model ? model->columnFieldName(column) : QString::number(column);
}

// Finds the suggestion list of either kind of line edit: the own class is asked through its own
// accessor, others through QLineEdit. Null when there is none, which callers must expect.
VLXCompleter *completerOf(QLineEdit *edit)
{
    if (auto *completerEdit = qobject_cast<VLXCompleterLineEdit *>(edit))
        return completerEdit->completer();
    return qobject_cast<VLXCompleter *>(edit->completer());
}

// The common settings of the editors made by code: no frame, focus by tab and click.
template <typename Edit>
Edit *framelessEditor(QWidget *parent)
{
    auto *editor = new Edit(parent);
    editor->setFrame(false);
    editor->setFocusPolicy(Qt::StrongFocus);
    return editor;
}

void showWarning(const QString &text)
{
    platform::ui::MessageBox::warning(nullptr, VLXItemDelegate::tr("Warnung"), text);
}

void showInvalidValueWarning()
{
    showWarning(VLXItemDelegate::tr("Sie haben eine ungültigen Wert eingegeben."));
}

// Minutes typed as hours, a colon and one or two digits of minutes below 60; false for anything else.
bool readDuration(const QString &text, int *minutes)
{
    // Six digits of hours at most keep the result within an int: 999999:59 is 59999999 minutes.
    // "7:05" and "7:5" both give 425, while "7:60", "-1:00" and "7" are refused, and *minutes is
    // then left as it was.
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{1,6}):([0-9]{1,2})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.captured(2).toInt() > 59)
        return false;
    *minutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    return true;
}

// Another cell of the index's row in its table model, by field name.
QModelIndex rowCell(const QModelIndex &index, const char *field)
{
    QSqlTableModel *sql = sqlModelOf(index);
    // The row is mapped through the proxy because the returned index belongs to the source model,
    // where a sorted or filtered row has another number. The caller must have an index with an SQL
    // model behind it.
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
    const int row = proxy ? proxy->mapToSource(index).row() : index.row();
    return sql->index(row, sql->fieldIndex(QLatin1String(field)));
}

// Writes a null that keeps its type, directly in the source model, so the partner cell becomes
// empty and does not turn into midnight or 0.
void setNull(const QModelIndex &index, const char *field, QVariant::Type type)
{
    const QModelIndex cell = rowCell(index, field);
    const_cast<QAbstractItemModel *>(cell.model())->setData(cell, QVariant(type), Qt::EditRole);
}

// The way a number was read before Qt 5: the default locale, then the C locale; 0 when neither reads it.
double lenientNumber(const QString &text)
{
    // Serves writeHours for telling whether the value changed; what is stored is read by the
    // stricter readNumber.
    bool ok = false;
    const double number = QLocale().toDouble(text, &ok);
    if (ok)
        return number;
    return QLocale::c().toDouble(text);
}

// A line editor takes the cell's whole text, also one longer than Qt's default length, which writing it back
// would cut.
QWidget *withWholeTexts(QWidget *editor)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        takeWholeTexts(lineEdit);
    return editor;
}

} // namespace

VLXItemDelegate::VLXItemDelegate(int tabIndex, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tabIndex(tabIndex)
{
}

// Installs the function that builds a delegate for a model. The model becomes the delegate's
// parent and so deletes it, and the two signals for changes made by the user are wired to that
// same model. It has to run before the first delegate is requested from the factory.
void VLXItemDelegate::registerFactory()
{
    VLXItemDelegateFactory::install([](int tabIndex, VLXSqlTableModel *model, const QMap<int, int> &columnCodes) {
        auto *delegate = new VLXItemDelegate(tabIndex, model);
        connect(delegate, &VLXItemDelegate::hoursChangedByUser, model, &VLXSqlTableModel::slotHoursChangedByUser);
        connect(delegate, &VLXItemDelegate::timeRecordingTimeChangedByUser, model,
                &VLXSqlTableModel::slotTimeRecordingTimeChangedByUser);
        for (auto it = columnCodes.cbegin(); it != columnCodes.cend(); ++it)
            delegate->setColumnType(it.key(), it.value());
        return delegate;
    });
}

int VLXItemDelegate::tabIndex() const
{
    return m_tabIndex;
}

// A second call for the same column replaces its code.
void VLXItemDelegate::setColumnType(int column, int code)
{
    m_columnTypes.insert(column, code);
}

void VLXItemDelegate::setFieldType(const QSqlTableModel *model, const QString &fieldName, int code)
{
    setColumnType(model->fieldIndex(fieldName), code);
}

QMap<int, int> VLXItemDelegate::columnTypes() const
{
    return m_columnTypes;
}

void VLXItemDelegate::setEditable(bool editable)
{
    m_editable = editable;
}

bool VLXItemDelegate::isEditable() const
{
    return m_editable;
}

// Guards long texts, of which the editor shows only a part: if that part comes back untouched,
// writing it would replace the whole stored text with it. The text is compared with the part as it
// was loaded, so spacesCollapsed must match setEditorData: true for text edits, false for line
// edits. Short texts always give false and are written normally.
bool VLXItemDelegate::showsLongTextUnchanged(const QModelIndex &index, const QString &text, bool spacesCollapsed)
{
    const QString stored = index.data(Qt::EditRole).toString();
    if (!LongText::isLong(stored))
        return false;
    const QString part = LongText::shown(stored);
    return text == (spacesCollapsed ? collapseSpaces(part) : part);
}

// Reduces each run of spaces to one, so "a   b" becomes "a b". Tabs and line breaks are kept, and
// leading spaces shrink to a single one.
QString VLXItemDelegate::collapseSpaces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && result.endsWith(QLatin1Char(' ')))
            continue;
        result += c;
    }
    return result;
}

// Formats minutes as hours and minutes: 425 gives "7:05" and -75 gives "-1:15". The sign is put in
// front separately, because dividing the negative value would give both parts a sign of their own.
// Zero counts as no duration and shows the input pattern where the cell can be edited, otherwise
// nothing.
QString VLXItemDelegate::durationText(int minutes, bool editable)
{
    if (minutes == 0)
        return editable ? QStringLiteral("hh:mm") : QString();
    const int magnitude = qAbs(minutes);
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

// In the report list only the report's lock decides. In other tables a cell is grey when the table
// cannot be edited, and cells with code 16 or 32 are grey even when it can.
bool VLXItemDelegate::isGreyCell(bool editable, int code, bool reportList, bool reportLocked)
{
    if (reportList)
        return reportLocked;
    return !editable || code == 16 || code == 32;
}

// A column without an entry yields 0, just like one registered with 0. Where that difference
// matters, callers ask m_columnTypes.contains as well.
int VLXItemDelegate::codeOf(const QModelIndex &index) const
{
    return m_columnTypes.value(index.column(), 0);
}

// Coded columns get the editor of their family; the rest, and coded columns of the Standard
// family, get Qt's editor for the value's type. If that is a line edit on an SQL table, it also
// receives a suggestion list.
QWidget *VLXItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QSqlTableModel *sql = sqlModelOf(index);
    const int code = codeOf(index);
    const bool coded = m_columnTypes.contains(index.column());
    if (coded && sql) {
        // Returning null keeps the cell closed. Document cells are let through in a table that
        // cannot be edited, because their editor carries the button that opens the document;
        // createCodedEditor makes it view-only then.
        if (!m_editable && code != 31 && code != 32)
            return nullptr;
        if (editorOf(code) != EditorKind::Standard)
            return withWholeTexts(createCodedEditor(code, parent, sql, index));
    }

    QWidget *editor = withWholeTexts(QStyledItemDelegate::createEditor(parent, option, index));
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    if (lineEdit && sql) {
        auto *completer = new VLXCompleter(m_tabIndex, sql->tableName(), categoryOf(sql),
                                           fieldNameOf(sql, index.column()), index.column());
        lineEdit->setCompleter(completer);
        // setCompleter does not take ownership; the list goes with its editor.
        completer->setParent(lineEdit);
    }
    return editor;
}

// Builds the suggestion list for coded columns from the model's object name and the column's
// header text. createEditor passes the table name and the field name for the others, so the two
// ways are not interchangeable.
VLXCompleter *VLXItemDelegate::newCompleter(int regIdx, QSqlTableModel *sql, int column, QWidget *editor) const
{
    const QString field = sql->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return new VLXCompleter(regIdx, sql->objectName(), categoryOf(sql), field, column, editor);
}

QWidget *VLXItemDelegate::createCodedEditor(int code, QWidget *parent, QSqlTableModel *sql,
                                            const QModelIndex &index) const
{
    switch (editorOf(code)) {
    case EditorKind::Company: {
        auto *box = framelessEditor<CWlCompanyComboBox>(parent);
        box->setColumnKind(code);
        box->setDocument(vlxModel(sql) ? vlxModel(sql)->document() : nullptr);
        // activated is sent only for a choice by the user, so the selection that setEditorData
        // makes does not run these slots. The code decides which slot answers: 1 for persons, 17
        // for entries, the rest for companies.
        if (code == 1)
            connect(box, QOverload<int>::of(&QComboBox::activated), box, &CWlCompanyComboBox::slot_selectedPersonChanged);
        else if (code == 17)
            connect(box, QOverload<int>::of(&QComboBox::activated), box, &CWlCompanyComboBox::slot_selectedEntryChanged);
        else
            connect(box, QOverload<int>::of(&QComboBox::activated), box,
                    &CWlCompanyComboBox::slot_selectedCompanyChanged);
        connect(box, &CWlCompanyComboBox::clear, box, &QComboBox::clearEditText);
        // The items must be in place before setEditorData looks for the stored id among them.
        fillCompanyBox(box, code);
        return box;
    }
    case EditorKind::CompleterLine: {
        auto *edit = new VLXCompleterLineEdit(parent);
        // Tables of category 0 use list index 1 on whichever tab they appear; others use the index
        // of the delegate's tab.
        const bool workforce = sql->objectName() == VLXSqlTableModel::categoryName(0);
        edit->setCompleter(newCompleter(workforce ? 1 : m_tabIndex, sql, index.column(), edit));
        return edit;
    }
    case EditorKind::CompleterText: {
        auto *edit = new VLXSpellCheckerCompleterTextEdit(parent);
        edit->setCompleter(newCompleter(m_tabIndex, sql, index.column(), edit));
        // The main window is known only as a QMainWindow here.
        if (mainWindow && mainWindow->metaObject()->indexOfSignal("rehighlightAllSpellCheckerWidgets()") != -1)
            connect(mainWindow, SIGNAL(rehighlightAllSpellCheckerWidgets()), edit, SLOT(slot_rehighlight()));
        return edit;
    }
    case EditorKind::Date: {
        auto *edit = framelessEditor<VLXDateEdit>(parent);
        // The cell checks its text when it commits.
        edit->setChecksOnLeaving(false);
        return edit;
    }
    case EditorKind::Time: {
        auto *edit = framelessEditor<VLXTimeEdit>(parent);
        edit->setChecksOnLeaving(false);
        // Where a null time is the empty cell, 00:00 (and 24:00, the end of the day) is a time.
        edit->setMidnightIsTime(code != 14);
        return edit;
    }
    case EditorKind::Spin: {
        auto *spin = framelessEditor<QSpinBox>(parent);
        spin->setRange(0, std::numeric_limits<int>::max());
        return spin;
    }
    case EditorKind::Minutes: {
        auto *spin = framelessEditor<VLXMinuteSpinBox>(parent);
        spin->setRange(0, std::numeric_limits<int>::max());
        spin->setSingleStep(5);
        spin->setSuffix(tr(" min"));
        spin->setAlignment(Qt::AlignRight);
        spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        return spin;
    }
    case EditorKind::File:
        // Code 32 is view-only everywhere, code 31 only where the table cannot be edited.
        return new VLXFileLineEdit(parent, code == 32 || !m_editable);
    case EditorKind::ReadOnlyLine: {
        auto *edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::StrongFocus);
        return edit;
    }
    case EditorKind::Decimal: {
        auto *edit = new QLineEdit(parent);
        edit->setValidator(new QDoubleValidator(0, std::numeric_limits<double>::max(), 2, parent));
        edit->setAlignment(Qt::AlignRight);
        // Code 41 shows its number in the same form as the other decimal cells but takes no
        // typing.
        edit->setReadOnly(code == 41);
        return edit;
    }
    case EditorKind::Duration: {
        // No validator: a refused key would leave the rest to form another duration. The whole text is read when
        // the cell commits.
        auto *edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        return edit;
    }
    case EditorKind::None:
    case EditorKind::Standard:
        break;
    }
    // Reached for code 16, whose cells therefore never open an editor.
    return nullptr;
}

// Fills the box with a first item for a new entry, then with the companies of one or both lists,
// each carrying its id as data. setModelData relies on the new entry being at index 0. Without a
// document the box holds only that item.
void VLXItemDelegate::fillCompanyBox(CWlCompanyComboBox *box, int code) const
{
    box->addItem(tr("Neu..."), -1);
    VLXDocument *document = box->document();
    if (!document)
        return;
    struct List {
        VLXSqlTableModel *model;
        int frozenCategory;
    };
    QVector<List> lists;
    // Code 1 gets the first company list, code 17 both, and codes 2 and 3 only the second. Each
    // list comes with the category number whose rows are left out of it.
    if (code == 1 || code == 17)
        lists.append({document->modelCompany1(), -1});
    if (code != 1)
        lists.append({document->modelCompany2(), -2});
    const QString separator = QStringLiteral(" ");
    for (const List &list : qAsConst(lists)) {
        if (!list.model)
            continue;
        // SQL models load their rows in portions, so without this the row count could cover only
        // the first of them.
        list.model->fetchAll();
        const bool format1 = code == 2 && list.frozenCategory == -2;
        for (int row = 0; row < list.model->rowCount(); ++row) {
            if (list.model->value(row, QStringLiteral("category")).toInt() == list.frozenCategory)
                continue;
            const QString text = format1 ? formatCompanyOutput1FromModel(list.model, row, separator)
                                         : formatCompanyOutput2FromModel(list.model, row, separator);
            if (text.isEmpty())
                continue;
            box->addItem(text, list.model->value(row, QStringLiteral("id")));
        }
    }
}

// Loads the cell's value into the editor made by createEditor. Null values and long texts are
// shown in a form that setModelData recognises again, so that opening and leaving a cell without
// typing does not alter it.
void VLXItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QSqlTableModel *sql = sqlModelOf(index);
    if (!m_columnTypes.contains(index.column()) || !sql) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const int code = codeOf(index);
    const QVariant value = index.data(Qt::EditRole);
    switch (editorOf(code)) {
    case EditorKind::Company: {
        auto *box = static_cast<QComboBox *>(editor);
        // An id that is not in the box gives index -1 and an empty selection. setModelData then
        // writes nothing, so the stored id survives.
        box->setCurrentIndex(box->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    case EditorKind::Standard:
        if (auto *check = qobject_cast<QCheckBox *>(editor); check && code == 4)
            check->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
        else
            QStyledItemDelegate::setEditorData(editor, index);
        return;
    case EditorKind::CompleterText: {
        auto *edit = static_cast<VLXSpellCheckerCompleterTextEdit *>(editor);
        edit->loadText(collapseSpaces(LongText::shown(value.toString())));
        // Typing goes on after the text, as in a line edit.
        edit->moveCursor(QTextCursor::End);
        return;
    }
    case EditorKind::Date:
        // A cell that may be empty opens empty, not on today, which leaving it would store.
        if (code == 35 && value.isNull())
            static_cast<VLXDateEdit *>(editor)->clear();
        else
            static_cast<VLXDateEdit *>(editor)->setDate(value.toDate());
        return;
    case EditorKind::Time:
        static_cast<VLXTimeEdit *>(editor)->setTime(value.toTime());
        return;
    case EditorKind::Spin:
    case EditorKind::None:
    case EditorKind::File:
    case EditorKind::ReadOnlyLine:
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    case EditorKind::Decimal:
        // Null shows as empty text and not as a zero amount, and setModelData turns empty text
        // back into null. A value of 1.5 appears with two decimals in the user's locale.
        static_cast<QLineEdit *>(editor)->setText(value.isNull() ? QString()
                                                                 : QLocale().toString(value.toDouble(), 'f', 2));
        return;
    case EditorKind::Minutes: {
        auto *spin = static_cast<QSpinBox *>(editor);
        if (value.isNull())
            spin->clear();
        else
            spin->setValue(value.toInt());
        return;
    }
    case EditorKind::Duration: {
        const int minutes = value.toInt();
        // Zero opens as empty text. The "hh:mm" that durationText gives for it would be refused by
        // readDuration on commit.
        static_cast<QLineEdit *>(editor)->setText(minutes == 0 ? QString() : durationText(minutes, true));
        return;
    }
    case EditorKind::CompleterLine:
        static_cast<QLineEdit *>(editor)->setText(LongText::shown(value.toString()));
        return;
    }
}

// Takes the editor's content back into the model. Each family decides what counts as empty,
// unreadable or unchanged; in the cases where nothing is written, the cell keeps its old value.
// Commits can come more than once for one editor, so a branch must bear being run again with the
// same text.
void VLXItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QSqlTableModel *sql = sqlModelOf(index);
    if (!m_columnTypes.contains(index.column()) || !sql) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const int code = codeOf(index);
    switch (editorOf(code)) {
    case EditorKind::Company: {
        auto *box = static_cast<QComboBox *>(editor);
        // Index 0 is the item for a new entry and -1 no selection; neither is an id to store.
        if (box->currentIndex() > 0)
            model->setData(index, box->currentData(Qt::UserRole), Qt::EditRole);
        return;
    }
    case EditorKind::Standard:
        if (auto *check = qobject_cast<QCheckBox *>(editor); check && code == 4)
            model->setData(index, check->checkState() == Qt::Checked, Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
        return;
    case EditorKind::CompleterText: {
        auto *edit = static_cast<VLXSpellCheckerCompleterTextEdit *>(editor);
        const QString text = collapseSpaces(edit->toPlainText());
        if (showsLongTextUnchanged(index, text, true))
            return;
        model->setData(index, text, Qt::EditRole);
        // Only text that was really written is offered to the suggestions, so the shown part of a
        // long text does not end up among them.
        if (VLXCompleter *completer = edit->completer())
            completer->appendEntry(text);
        return;
    }
    case EditorKind::Date: {
        // Unreadable text is refused: the cell keeps its value, and its editor the text.
        auto *edit = static_cast<VLXDateEdit *>(editor);
        // Empty text is a legal value for code 35 and stored as a null date; for the other date
        // cells it has to pass the same check as any text.
        if (!(code == 35 && edit->text().isEmpty()) && !edit->isTextReadable()) {
            refuseText(edit);
            return;
        }
        model->setData(index, edit->text().isEmpty() && code == 35 ? QDate() : edit->date(), Qt::EditRole);
        m_refusedEditor.clear();
        return;
    }
    case EditorKind::Time: {
        auto *edit = static_cast<VLXTimeEdit *>(editor);
        if (!edit->isTextReadable()) {
            refuseText(edit);
            return;
        }
        // Code 44 is checked against the working time, and codes 47 and 48 keep their partner time
        // and the working time in step. Code 14 stores midnight as an ordinary time, while the
        // remaining codes write what timeOrNull returns.
        if (code == 44)
            writeTimeRecordingTime(edit, model, index);
        else if (code == 47 || code == 48)
            writeEquipmentTime(code, edit, model, index);
        else
            model->setData(index, code == 14 ? edit->time() : edit->timeOrNull(), Qt::EditRole);
        // Forgets an earlier refusal, so that the same unreadable text typed later is warned about
        // again.
        m_refusedEditor.clear();
        return;
    }
    case EditorKind::Spin:
    case EditorKind::None:
    case EditorKind::ReadOnlyLine:
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    case EditorKind::File:
        if (code == 32) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        break;
    case EditorKind::Decimal: {
        if (code == 43) {
            writeHours(static_cast<QLineEdit *>(editor), model, index);
            return;
        }
        const QString text = static_cast<QLineEdit *>(editor)->text();
        double number = 0;
        if (text.isEmpty())
            model->setData(index, QVariant(QVariant::Double), Qt::EditRole);
        else if (readNumber(text, &number))
            model->setData(index, number, Qt::EditRole);
        return;
    }
    case EditorKind::Minutes:
        writeMinutes(static_cast<QSpinBox *>(editor), model, index);
        return;
    case EditorKind::Duration:
        writeDuration(code, static_cast<QLineEdit *>(editor), model, index);
        return;
    case EditorKind::CompleterLine:
        break;
    }
    // Suggestion line edits and the choosing document field: the text, also offered to the suggestion list.
    auto *edit = static_cast<QLineEdit *>(editor);
    if (showsLongTextUnchanged(index, edit->text(), false))
        return;
    model->setData(index, edit->text(), Qt::EditRole);
    if (VLXCompleter *completer = completerOf(edit))
        completer->appendEntry(edit->text());
}

// Records a refusal and warns only if it is new, meaning another editor or another text. A second
// commit of the same text, for instance when the focus changes, stays silent, and m_refusalWarned
// then tells callers that no box appeared for it.
void VLXItemDelegate::refuseText(VLXPickerLineEdit *editor) const
{
    m_refusalWarned = editor != m_refusedEditor || editor->text() != m_refusedText;
    // Marked before the box, whose focus change may close the editor meanwhile.
    m_refusedEditor = editor;
    m_refusedText = editor->text();
    if (m_refusalWarned)
        editor->showFormatWarning();
}

bool VLXItemDelegate::refusedText(const QWidget *editor) const
{
    // The test for null matters: after a successful commit m_refusedEditor is null too, and a null
    // editor would otherwise count as refused.
    return editor && editor == m_refusedEditor;
}

bool VLXItemDelegate::refusalWarned(const QWidget *editor) const
{
    return refusedText(editor) && m_refusalWarned;
}

// Shows the warning again for an editor whose text is refused, whether or not the last refusal
// showed one. Editors that are not picker line edits are passed over.
void VLXItemDelegate::warnOfRefusal(QWidget *editor) const
{
    if (auto *picker = qobject_cast<VLXPickerLineEdit *>(editor); picker && refusedText(editor))
        picker->showFormatWarning();
}

// Reads text in the user's locale and warns when that fails. Callers must look at the result
// before using *number, as a failed reading leaves 0 there.
bool VLXItemDelegate::readNumber(const QString &text, double *number)
{
    bool ok = false;
    *number = QLocale().toDouble(text, &ok);
    if (!ok)
        showInvalidValueWarning();
    return ok;
}

void VLXItemDelegate::writeHours(QLineEdit *edit, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = edit->text();
    // Compared before the write, since index.data returns the new value afterwards. Empty text
    // counts as 0, so leaving an empty cell empty is no change.
    const bool changed = lenientNumber(text) != index.data(Qt::EditRole).toDouble();
    double number = 0;
    if (text.isEmpty())
        model->setData(index, QVariant(QVariant::Double), Qt::EditRole);
    else if (readNumber(text, &number))
        model->setData(index, number, Qt::EditRole);
    if (changed)
        emit const_cast<VLXItemDelegate *>(this)->hoursChangedByUser(index);
}

// True when the times and the break are acceptable together; otherwise the reason is shown and the
// caller must not write. The row is passed counted from 1.
bool VLXItemDelegate::leavesWorkingTime(const QModelIndex &index, const QTime &from, const QTime &to, int breaks)
{
    const QString refusal = VLXTimeRecordingWidget::workingTimeRefusal(index.row() + 1, from, to, breaks);
    if (!refusal.isEmpty())
        showWarning(refusal);
    return refusal.isEmpty();
}

// Stores a break in minutes. Zero and empty both become null, and the signal for the recording
// follows only after a successful write.
void VLXItemDelegate::writeMinutes(QSpinBox *spin, QAbstractItemModel *model, const QModelIndex &index) const
{
    // A text that is no number of minutes, and an emptied cell that held some, keep the cell's value.
    const bool empty = spin->cleanText().isEmpty();
    if (empty ? index.data(Qt::EditRole).toInt() != 0 : !spin->hasAcceptableInput()) {
        showInvalidValueWarning();
        return;
    }
    const int minutes = empty ? 0 : spin->value();
    // Only a new break other than zero is checked against the row's times. Entering 45 where 30
    // was stored is checked; passing over the stored 30 or entering 0 is not.
    if (minutes != 0 && minutes != index.data(Qt::EditRole).toInt()
        && !leavesWorkingTime(index, rowCell(index, "time_from").data(Qt::EditRole).toTime(),
                              rowCell(index, "time_to").data(Qt::EditRole).toTime(), minutes))
        return;
    model->setData(index, minutes != 0 ? QVariant(minutes) : QVariant(QVariant::Int), Qt::EditRole);
    emit const_cast<VLXItemDelegate *>(this)->timeRecordingTimeChangedByUser(index, false);
}

// Stores a start or end time of a time recording. A new time is first checked together with the
// other time and the break of the row, and a refusal leaves the model untouched.
void VLXItemDelegate::writeTimeRecordingTime(QWidget *editor, QAbstractItemModel *model,
                                             const QModelIndex &index) const
{
    const QTime old = index.data(Qt::EditRole).toTime();
    const bool oldEmpty = !old.isValid();
    const QTime time = static_cast<VLXTimeEdit *>(editor)->timeOrNull();
    // Only a change is checked: a cell passed by with Tab is no new input.
    if (time.isValid() && time != old) {
        // The column tells which end of the period is being edited, so that the new time and the
        // stored one go into the check in the right order.
        const bool isFrom = index.column() == sqlModelOf(index)->fieldIndex(QStringLiteral("time_from"));
        const QTime other = rowCell(index, isFrom ? "time_to" : "time_from").data(Qt::EditRole).toTime();
        if (!leavesWorkingTime(index, isFrom ? time : other, isFrom ? other : time,
                               rowCell(index, "breaks").data(Qt::EditRole).toInt()))
            return;
    }
    model->setData(index, time, Qt::EditRole);
    const bool newEmpty = !time.isValid();
    // A cell that was empty and stays empty is not reported. The second argument tells the model
    // whether the time was cleared.
    if (!(oldEmpty && newEmpty))
        emit const_cast<VLXItemDelegate *>(this)->timeRecordingTimeChangedByUser(index, newEmpty);
}

// Code 47 edits the entry time and code 48 the exit time. An unchanged time returns at once, which
// keeps a working time typed by hand from being recomputed when the cell is merely passed.
void VLXItemDelegate::writeEquipmentTime(int code, QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const
{
    const QTime old = index.data(Qt::EditRole).toTime();
    const QTime time = static_cast<VLXTimeEdit *>(editor)->timeOrNull();
    if (time == old)
        return;
    model->setData(index, time, Qt::EditRole);
    const bool newEmpty = !time.isValid();
    if (!old.isValid() && newEmpty)
        return;
    const char *partnerField = code == 47 ? "exit_time" : "entry_time";
    const QTime partner = rowCell(index, partnerField).data(Qt::EditRole).toTime();
    // With only one of the two times known there is nothing to compute, and operating_time stays
    // as it is.
    if (!partner.isValid())
        return;
    if (newEmpty) {
        // Clearing either time clears the pair and the working time computed from it.
        setNull(index, partnerField, QVariant::Time);
        setNull(index, "operating_time", QVariant::Int);
        return;
    }
    const QTime entry = code == 47 ? time : partner;
    const QTime exit = code == 47 ? partner : time;
    const QModelIndex operating = rowCell(index, "operating_time");
    // Stored in minutes: an entry at 07:00 and an exit at 15:30 give 30600 seconds and so 510. The
    // write goes through the index's own model, because rowCell returns a cell of the source
    // model.
    const_cast<QAbstractItemModel *>(operating.model())->setData(operating, secondsUntil(entry, exit) / 60,
                                                                 Qt::EditRole);
}

// Stores a duration typed as hours and minutes, "8:30" becoming 510. Only a value that differs
// from the stored one is written, and empty text in a cell without a duration stays null.
void VLXItemDelegate::writeDuration(int code, QLineEdit *edit, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const int old = index.data(Qt::EditRole).toInt();
    const QString text = edit->text();
    int minutes = 0;
    // An emptied cell that held a duration is refused as well: nothing goes without a word.
    if (text.isEmpty() ? old != 0 : !readDuration(text, &minutes)) {
        showInvalidValueWarning();
        return;
    }
    if (text.isEmpty())
        model->setData(index, QVariant(QVariant::Int), Qt::EditRole);
    else if (minutes != old)
        model->setData(index, minutes, Qt::EditRole);
    // A typed working time replaces the one computed from entry and exit.
    if (code == 49 && minutes != old) {
        setNull(index, "entry_time", QVariant::Time);
        setNull(index, "exit_time", QVariant::Time);
    }
}

// Paints the backgrounds and special forms before Qt draws the cell. Midnight in a code 14 cell
// counts as no time and is left blank, and durations have their own drawing.
void VLXItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int code = codeOf(index);
    if (code == 14) {
        const QTime time = index.data(Qt::EditRole).toTime();
        // An invalid time has hour -1 and does not match here; it goes on to the normal painting.
        if (time.hour() == 0 && time.minute() == 0) {
            painter->fillRect(option.rect, option.palette.base());
            return;
        }
    }
    if (code == 49 || code == 50) {
        paintDuration(painter, option, index.data(Qt::EditRole).toInt());
        return;
    }
    QSqlTableModel *sql = sqlModelOf(index);
    const bool reportList = sql && sql->tableName() == QLatin1String("entry");
    bool locked = false;
    if (reportList) {
        auto *model = vlxModel(sql);
        VLXAllEntryTableModel *all = model && model->document() ? model->document()->modelEntryAll() : nullptr;
        // The lock is looked up with the row number of the painted index, so the painted list and
        // modelEntryAll must have the same row order.
        locked = all && all->value(index.row(), QStringLiteral("locked")).toBool();
    }
    // Filled before the base class paints, which then puts the text on top of the grey.
    if (isGreyCell(m_editable, code, reportList, locked))
        painter->fillRect(option.rect, option.palette.midlight());
    QStyledItemDelegate::paint(painter, option, index);
}

// Draws the item without text first, which gives it the style's background and selection, and then
// the duration over it. This way the "hh:mm" of an empty cell can have a paler colour than a real
// value.
void VLXItemDelegate::paintDuration(QPainter *painter, const QStyleOptionViewItem &option, int minutes) const
{
    if (!m_editable)
        painter->fillRect(option.rect, option.palette.midlight());
    QStyleOptionViewItem item(option);
    initStyleOption(&item, QModelIndex());
    item.text.clear();
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);

    QPalette::ColorGroup group = QPalette::Active;
    if (!(option.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    QPalette::ColorRole role = QPalette::Text;
    // Zero is tested before the selection, so the pattern stays pale in a selected cell too.
    if (minutes == 0)
        role = QPalette::Light;
    else if (option.state & QStyle::State_Selected)
        role = QPalette::HighlightedText;
    painter->save();
    painter->setPen(option.palette.color(group, role));
    painter->drawText(option.rect, Qt::AlignTop | Qt::AlignCenter, durationText(minutes, m_editable));
    painter->restore();
}

QString VLXItemDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Numbers get two decimals in the default locale, not in the one passed in, which matches the
    // text setEditorData puts into the editor. A null number is shown empty, not as zero.
    if (value.type() == QVariant::Double)
        return value.isNull() ? QString() : QLocale().toString(value.toDouble(), 'f', 2);
    // Painted and measured in part where long.
    return LongText::shown(QStyledItemDelegate::displayText(value, locale));
}

void VLXItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (!m_columnTypes.contains(index.column()) || !sqlModelOf(index)
        || editorOf(codeOf(index)) != EditorKind::CompleterText) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Text editors are made taller than their cell: four rows but at most 100 pixels, so a row of
    // 22 gives 88 and one of 30 gives 100.
    QRect rect(option.rect.topLeft(), QSize(option.rect.width(), qMin(4 * option.rect.height(), 100)));
    if (const QWidget *viewport = editor->parentWidget()) {
        // Keeps the enlarged editor inside the visible table area. The 1 is subtracted because the
        // right and bottom of a QRect are the last pixels inside it.
        rect.setRight(qMin(rect.right(), viewport->width() - 1));
        rect.setBottom(qMin(rect.bottom(), viewport->height() - 1));
    }
    editor->setGeometry(rect);
}

// Sees the editor's events before the editor does: false lets an event go on to the editor, true
// ends it here. Commit and close are signals to the view, which calls setModelData in answer to
// the first, so commitData has to come before closeEditor.
bool VLXItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    // A dialog the editor opened takes the keyboard from it. Where the window manager deactivates the table's window
    // before it activates the dialog, no widget has the keyboard meanwhile, and Qt's filter would commit and close
    // the editor under its dialog, which then has nowhere to put its answer.
    if (event->type() == QEvent::FocusOut && editor && opensModalWindow(editor))
        return false;
    // The key the cell commits with goes to the editor alone: Qt's filter would queue a second commit, which a box of
    // the first would run while it is open, closing the editor under it.
    if (event->type() == QEvent::KeyPress && m_forwardingKey)
        return false;
    if (event->type() != QEvent::KeyPress || !editor)
        return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Tab and Backtab leave every cell for the next one, committing what it holds: Qt's own filter lets a text edit
    // take Tab as a character, and keeps a number cell whose text its validator does not yet accept, an empty one
    // among them, so that Tab could not leave it.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        emit commitData(editor);
        emit closeEditor(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
        return true;
    }
    if (object->inherits("QTextEdit")) {
        // Return starts a new line in a text cell instead of committing it.
        if (key == Qt::Key_Return)
            return false;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The editor takes the key first, as a spin box reads its text then; the cell commits at once and the
        // key goes no further. Qt commits only after the key has gone on, when a dialog's default button has
        // already closed the dialog without the cell's value. A spin box whose text is no number would put a
        // value of its own in its place, so the cell commits what was typed.
        const auto *spin = qobject_cast<QAbstractSpinBox *>(editor);
        // Sending the event runs this filter again for the same editor. The flag makes that inner
        // call pass the key through; without it the call would end up here over and over.
        m_forwardingKey = true;
        if (!spin || spin->hasAcceptableInput())
            QCoreApplication::sendEvent(editor, event);
        m_forwardingKey = false;
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
