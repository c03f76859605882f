#include "diary/editor/vlxcompleter.h"

#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/sharedsettings.h"
#include "diary/editor/vlxcompleterlineedit.h"
#include "diary/editor/vlxcompletertextedit.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStringListModel>

namespace {

// One line: line breaks become " | ", white space is simplified, at most 60 characters.
QString displayForm(const QString &entry)
{
    QString text = entry;
    text.replace(QLatin1Char('\n'), QLatin1String(" | "));
    return text.simplified().left(60);
}

} // namespace

VLXCompleter::VLXCompleter(int regIdx, const QString &category, const int &tableID, const QString &field,
                           const int &columnID, QWidget *edit)
    : QCompleter(edit)
    , m_regIdx(regIdx)
    , m_category(category)
    , m_field(field.isEmpty() ? QStringLiteral("simple") : field)
    , m_tableId(tableID)
    , m_columnId(columnID)
{
    // A language without lists gets the factory lists from the main window, which writes them with the other
    // settings of its start and reloads its completers then.
    load();
    showDisplayEntries();
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
    if (auto *lineEdit = qobject_cast<VLXCompleterLineEdit *>(edit))
        connect(lineEdit, &QLineEdit::editingFinished, this, &VLXCompleter::updateFromWidget);
    tellEditEnabled();
    // The popup is made when first needed; QCompleter filters its events through eventFilter then.
}

VLXCompleter::~VLXCompleter()
{
    save(true);
}

void VLXCompleter::load()
{
    load(*SharedSettings::Access());
}

void VLXCompleter::load(QSettings &settings)
{
    const CompleterList list = readCompleterList(settings, m_category, m_field, m_regIdx);
    m_tableIdStored = list.tableId != -1;
    m_enabled = list.enabled;
    m_regIdx = list.regIdx;
    m_columnIdStored = list.columnId != -1;
    m_entries = list.values;
    m_displayEntries.clear();
    for (const QString &entry : qAsConst(m_entries))
        m_displayEntries << displayForm(entry);
}

void VLXCompleter::save(bool onlyIfModified)
{
    if (onlyIfModified && !m_modified)
        return;
    QSettings settings;
    save(settings);
}

void VLXCompleter::save(QSettings &settings) const
{
    CompleterList list;
    list.category = m_category;
    list.field = m_field;
    list.tableId = m_tableId;
    list.columnId = m_columnId;
    list.enabled = m_enabled;
    list.regIdx = m_regIdx;
    list.values = m_entries;
    storeCompleterList(settings, list);
}

void VLXCompleter::reload()
{
    QSettings settings;
    reload(settings);
}

void VLXCompleter::reload(QSettings &settings)
{
    load(settings);
    showDisplayEntries();
    tellEditEnabled();
}

bool VLXCompleter::isEnabled() const
{
    return m_enabled;
}

void VLXCompleter::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_popupMade)
        popup()->setEnabled(enabled);
}

QAbstractItemView *VLXCompleter::popup() const
{
    QAbstractItemView *view = QCompleter::popup();
    if (!m_popupMade) {
        m_popupMade = true;
        view->setEnabled(m_enabled);
    }
    return view;
}

int VLXCompleter::tableId() const
{
    return m_tableId;
}

bool VLXCompleter::hasStoredTableId() const
{
    return m_tableIdStored;
}

bool VLXCompleter::hasStoredColumnId() const
{
    return m_columnIdStored;
}

QString VLXCompleter::entryForDisplayText(const QString &displayText) const
{
    const int position = m_displayEntries.indexOf(displayText);
    return position >= 0 && position < m_entries.size() ? m_entries.at(position) : displayText;
}

bool VLXCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (view && key->key() == Qt::Key_Delete) {
            removeCurrentSuggestion(view);
            return true;
        }
        // QCompleter hands the field its keys past the field's event filters; a paste goes through them, so that
        // the field takes the text as it shows it.
        if (view && widget() && key->matches(QKeySequence::Paste)) {
            QCoreApplication::sendEvent(widget(), event);
            return true;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

void VLXCompleter::updateFromWidget()
{
    if (auto *edit = qobject_cast<QLineEdit *>(parent()))
        appendEntry(edit->text());
}

void VLXCompleter::appendEntry(const QString &text)
{
    const QString entry = text.trimmed();
    if (m_entries.contains(entry) || entry.simplified().isEmpty())
        return;
    m_modified = true;
    m_entries.prepend(entry);
    m_displayEntries.prepend(displayForm(entry));
    // The oldest entry beyond what any reader of the settings takes goes.
    if (m_entries.size() > MaxSettingsArrayEntries) {
        m_entries.removeLast();
        m_displayEntries.removeLast();
    }
    showDisplayEntries();
    save(false);
}

void VLXCompleter::showDisplayEntries()
{
    // setModel deletes the previous model, which the completer owns.
    setModel(new QStringListModel(m_displayEntries, this));
}

void VLXCompleter::tellEditEnabled()
{
    if (auto *lineEdit = qobject_cast<VLXCompleterLineEdit *>(parent()))
        lineEdit->setCompleterEnabled(m_enabled);
    else if (auto *textEdit = qobject_cast<VLXCompleterTextEdit *>(parent()))
        textEdit->setCompleterEnabled(m_enabled);
}

void VLXCompleter::removeCurrentSuggestion(QAbstractItemView *popup)
{
    const QModelIndex current = popup->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const int column = current.column();
    const QString shown = current.data(Qt::DisplayRole).toString();
    const int position = m_displayEntries.indexOf(shown);
    if (position >= 0) {
        m_displayEntries.removeAt(position);
        if (position < m_entries.size())
            m_entries.removeAt(position);
    }
    // The popup may show only the suggestions matching the typed prefix: its row numbers are not those of
    // the full model, so the full model loses the row showing the same text.
    if (auto *suggestions = qobject_cast<QStringListModel *>(model())) {
        const int fullRow = suggestions->stringList().indexOf(shown);
        if (fullRow >= 0)
            suggestions->removeRow(fullRow);
    }
    QAbstractItemModel *shownModel = popup->model();
    QModelIndex next = shownModel->index(row, column);
    if (!next.isValid())
        next = shownModel->index(qMax(row - 1, 0), column);
    if (next.isValid())
        popup->setCurrentIndex(next);
    m_modified = true;
}
