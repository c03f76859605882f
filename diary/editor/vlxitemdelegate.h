#pragma once

#include <QMap>
#include <QStyledItemDelegate>

class QSqlTableModel;

// The cell delegate of the report tables. It keeps the editor tab that shows its table (which selects the
// input-suggestion lists) and a code per column that chooses the cell's editor, validation and display.
class VLXItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    VLXItemDelegate(int tabIndex, QObject *parent);

    // Lets the table models build this delegate; called once at start-up.
    static void registerFactory();

    int tabIndex() const;
    // Stores code for column, replacing an earlier one.
    void setColumnType(int column, int code);
    // setColumnType for the model's column of fieldName.
    void setFieldType(const QSqlTableModel *model, const QString &fieldName, int code);
    // The code of every column that has one.
    QMap<int, int> columnTypes() const;
    // A delegate that is not editable makes editors only for file-name cells; true after construction.
    void setEditable(bool editable);
    bool isEditable() const;

signals:
    // The user changed the hours, or a time, of a time-recording row: the edited cell.
    void hoursChangedByUser(const QModelIndex &index);
    void timeRecordingTimeChangedByUser(const QModelIndex &index, bool flag);

private:
    int m_tabIndex;
    QMap<int, int> m_columnTypes;
    bool m_editable = true;
};
