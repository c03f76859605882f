#pragma once

#include <QMap>
#include <QPointer>
#include <QStyledItemDelegate>

class CWlCompanyComboBox;
class QLineEdit;
class QSpinBox;
class QSqlTableModel;
class QTime;
class VLXCompleter;
class VLXPickerLineEdit;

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

    // Every run of spaces reduced to one, line breaks kept; nothing added.
    static QString collapseSpaces(const QString &text);
    // The cell holds a long text whose part (LongText) the editor's text still is: the cell keeps the whole text.
    static bool showsLongTextUnchanged(const QModelIndex &index, const QString &text, bool spacesCollapsed);
    // Minutes as "h:mm", negative with a leading minus; 0 is the placeholder "hh:mm" while editable, else empty.
    static QString durationText(int minutes, bool editable);
    // Whether a cell is painted grey: cells of locked reports in the report list, otherwise every cell of a
    // delegate that is not editable and cells that cannot be edited (codes 16 and 32).
    static bool isGreyCell(bool editable, int code, bool reportList, bool reportLocked);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // Whether the editor's last commit was refused: a date or time it could not read, which the cell keeps for
    // the user to mend rather than close on.
    bool refusedText(const QWidget *editor) const;
    // Whether that refusal showed the box: the text's first. The same text refused again, as the user goes
    // elsewhere, stays in the cell without one.
    bool refusalWarned(const QWidget *editor) const;
    // Shows the box of the editor's refused text now, as when something waits for the cell to be mended.
    void warnOfRefusal(QWidget *editor) const;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // The user changed the hours, or a time, of a time-recording row: the edited cell; flag tells that the time
    // was cleared.
    void hoursChangedByUser(const QModelIndex &index);
    void timeRecordingTimeChangedByUser(const QModelIndex &index, bool flag);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // The code of the index's column; 0 for a column without one.
    int codeOf(const QModelIndex &index) const;
    QWidget *createCodedEditor(int code, QWidget *parent, QSqlTableModel *sql, const QModelIndex &index) const;
    // The suggestion list of a code-made editor, with the editor as parent.
    VLXCompleter *newCompleter(int regIdx, QSqlTableModel *sql, int column, QWidget *editor) const;
    void fillCompanyBox(CWlCompanyComboBox *box, int code) const;
    void paintDuration(QPainter *painter, const QStyleOptionViewItem &option, int minutes) const;
    // The box about an unreadable date or time, and the editor refused until its next commit.
    void refuseText(VLXPickerLineEdit *editor) const;

    // The number in text as the default locale reads it; a warning and false when it cannot.
    static bool readNumber(const QString &text, double *number);
    // Writes of the cell of index through model, which may be a proxy of the table model.
    void writeHours(QLineEdit *edit, QAbstractItemModel *model, const QModelIndex &index) const;
    void writeMinutes(QSpinBox *spin, QAbstractItemModel *model, const QModelIndex &index) const;
    // Whether the start, end and breaks of the time-recording row of index leave working time; a warning naming
    // the row when not.
    static bool leavesWorkingTime(const QModelIndex &index, const QTime &from, const QTime &to, int breaks);
    void writeTimeRecordingTime(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const;
    void writeEquipmentTime(int code, QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const;
    void writeDuration(int code, QLineEdit *edit, QAbstractItemModel *model, const QModelIndex &index) const;

    int m_tabIndex;
    QMap<int, int> m_columnTypes;
    bool m_editable = true;
    // Set while an editor takes the Return that commits it.
    bool m_forwardingKey = false;
    // The editor whose last commit was refused, the text it refused and whether the box told so then.
    mutable QPointer<QWidget> m_refusedEditor;
    mutable QString m_refusedText;
    mutable bool m_refusalWarned = false;
};
