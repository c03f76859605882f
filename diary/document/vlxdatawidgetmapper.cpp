/*
 * Ties widgets to the columns of one row of an item model and carries values both ways between
 * them. Moving to a row loads the model's values into the mapped widget properties; submitting, or
 * a widget losing focus under AutoSubmit, writes back those that differ. The model's change signal
 * reloads the touched columns, including after the mapper's own writes. Texts too long to show
 * whole are displayed in part, and that part is remembered so that it does not replace the full
 * text. The model has to be set before fields are mapped by name.
 */
#include "diary/document/vlxdatawidgetmapper.h"

#include "diary/document/helpers.h"
#include "diary/document/longtext.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QWidget>
#include <QtDebug>

VLXDataWidgetMapper::VLXDataWidgetMapper(QObject *parent)
    : QObject(parent)
{
}

VLXDataWidgetMapper::~VLXDataWidgetMapper()
{
    clearMapping();
}

void VLXDataWidgetMapper::setModel(QAbstractItemModel *model)
{
    if (m_model) {
        disconnect(m_model, &QAbstractItemModel::dataChanged, this, &VLXDataWidgetMapper::slot_model_dataChanged);
        // The mapped sections are columns of the old model, so the mappings go with it and have to
        // be added again for the new one.
        clearMapping();
    }
    m_model = model;
    if (m_model)
        connect(m_model, &QAbstractItemModel::dataChanged, this, &VLXDataWidgetMapper::slot_model_dataChanged);
}

QAbstractItemModel *VLXDataWidgetMapper::model() const
{
    return m_model;
}

void VLXDataWidgetMapper::addMapping(QWidget *widget, int section, const QByteArray &propertyName)
{
    m_widgets.insert(section, widget);
    m_propertyNames.insert(section, propertyName);
    widget->installEventFilter(this);
}

void VLXDataWidgetMapper::addMapping(QWidget *widget, const QString &fieldName, const QByteArray &propertyName)
{
    const auto *table = qobject_cast<QSqlTableModel *>(m_model.data());
    const int section = table ? table->fieldIndex(fieldName) : -1;
    if (section < 0) {
        qWarning() << "VLXDataWidgetMapper: no column" << fieldName << "in the model";
        return;
    }
    addMapping(widget, section, propertyName);
}

void VLXDataWidgetMapper::clearMapping()
{
    for (const QPointer<QWidget> &widget : qAsConst(m_widgets)) {
        // A widget may have been destroyed since it was mapped, which leaves its pointer null.
        if (widget)
            widget->removeEventFilter(this);
    }
    m_widgets.clear();
    m_propertyNames.clear();
}

int VLXDataWidgetMapper::fetchedRowCount() const
{
    return m_model ? rowCountFetched(m_model) : 0;
}

bool VLXDataWidgetMapper::setCurrentIndex(int row)
{
    if (!m_model || !hasRowFetched(m_model, row)) {
        // A row that cannot be reached leaves no current row and empty widgets, and
        // currentRowChanged is not emitted.
        m_currentRow = -1;
        clearWidgets();
        return false;
    }
    m_currentRow = row;
    // Loaded before the signal, so that its receivers find the widgets already showing the new
    // row.
    populate(row);
    emit currentRowChanged(row);
    return true;
}

int VLXDataWidgetMapper::currentIndex() const
{
    // Checked anew at each call, since the model may have lost rows since the row was set.
    if (!m_model || !hasRowFetched(m_model, m_currentRow))
        m_currentRow = -1;
    return m_currentRow;
}

bool VLXDataWidgetMapper::toFirst()
{
    return setCurrentIndex(0);
}

bool VLXDataWidgetMapper::toLast()
{
    return setCurrentIndex(fetchedRowCount() - 1);
}

bool VLXDataWidgetMapper::toNext()
{
    // Wraps around: with 3 rows, row 2 gives 3, which is past the end, so row 0 follows. Without a
    // current row, -1 + 1 also gives row 0.
    const int next = currentIndex() + 1;
    return setCurrentIndex(next < fetchedRowCount() ? next : 0);
}

bool VLXDataWidgetMapper::toPrevious()
{
    const int current = currentIndex();
    // Both row 0 and no current row (-1) lead to the last row.
    return setCurrentIndex(current > 0 ? current - 1 : fetchedRowCount() - 1);
}

void VLXDataWidgetMapper::setSubmitPolicy(int policy)
{
    m_submitPolicy = policy;
}

QDataWidgetMapper::SubmitPolicy VLXDataWidgetMapper::submitPolicy() const
{
    return QDataWidgetMapper::SubmitPolicy(m_submitPolicy);
}

bool VLXDataWidgetMapper::submit()
{
    const int row = currentIndex();
    if (row == -1) {
        clearWidgets();
        return false;
    }
    return commit(row);
}

bool VLXDataWidgetMapper::revert()
{
    const int row = currentIndex();
    if (row == -1) {
        clearWidgets();
        return false;
    }
    return populate(row);
}

void VLXDataWidgetMapper::slot_model_dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const int row = currentIndex();
    if (row == -1 || row < topLeft.row() || row > bottomRight.row())
        return;
    // A field's own commit comes back here: written again, a text edit would lose its cursor, its selection and its
    // marks while the user works in it.
    populate(row, topLeft.column(), bottomRight.column(), OnlyChanged);
}

bool VLXDataWidgetMapper::eventFilter(QObject *watched, QEvent *event)
{
    // Opening a popup, such as a context menu, also takes the focus, but the user is still editing
    // the field then.
    if (event->type() == QEvent::FocusOut && m_submitPolicy == QDataWidgetMapper::AutoSubmit
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        for (const QPointer<QWidget> &widget : qAsConst(m_widgets)) {
            if (widget && widget == watched) {
                // Writes all mapped fields of the row, not just the one left; commit refuses the
                // -1 of a missing row.
                commit(currentIndex());
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Loads the sections from first to last, where -1 leaves that end open.
bool VLXDataWidgetMapper::populate(int row, int first, int last, Writes writes)
{
    if (!m_model || !hasRowFetched(m_model, row))
        return false;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        const int section = it.key();
        if (!it.value() || (first != -1 && section < first) || (last != -1 && section > last))
            continue;
        const QByteArray name = m_propertyNames.value(section);
        QVariant value = m_model->data(m_model->index(row, section), Qt::EditRole);
        if (value.userType() == QMetaType::QString && LongText::isLong(value.toString())) {
            value = LongText::shown(value.toString());
            m_shownInPart.insert(section, value.toString());
        } else {
            m_shownInPart.remove(section);
        }
        if (writes == AllFields || it.value()->property(name) != value) {
            it.value()->setProperty(name, value);
            // A line shows the start of a loaded text longer than the field, not its end.
            if (auto *line = qobject_cast<QLineEdit *>(it.value()))
                line->setCursorPosition(0);
        }
    }
    return true;
}

bool VLXDataWidgetMapper::commit(int row)
{
    if (row < 0 || row >= fetchedRowCount())
        return false;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (!it.value())
            continue;
        const QModelIndex index = m_model->index(row, it.key());
        const QVariant shown = it.value()->property(m_propertyNames.value(it.key()));
        const auto part = m_shownInPart.constFind(it.key());
        // The widget still shows the shortened text as loaded; writing it would cut the stored
        // text down to that part.
        if (part != m_shownInPart.cend() && shown == *part)
            continue;
        // Writing only differing values keeps an untouched field from counting as an edit in the
        // model.
        if (shown != m_model->data(index, Qt::EditRole))
            m_model->setData(index, shown, Qt::EditRole);
    }
    return true;
}

void VLXDataWidgetMapper::clearWidgets()
{
    m_shownInPart.clear();
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (!it.value())
            continue;
        const QByteArray name = m_propertyNames.value(it.key());
        const int type = it.value()->property(name).userType();
        // A null value of the property's present type resets it to that type's default, such as an
        // empty text or 0.
        it.value()->setProperty(name, QVariant(type, nullptr));
    }
}
