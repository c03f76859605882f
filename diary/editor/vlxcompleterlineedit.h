#pragma once

#include <QLineEdit>
#include <QPointer>

class QToolButton;
class VLXCompleter;

// A line edit that offers its field's suggestion list while the user types, on Ctrl+E and on its arrow
// button, and takes the full stored entry of a chosen suggestion. A field with regIdx -1 has no list.
class VLXCompleterLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit VLXCompleterLineEdit(QWidget *parent = nullptr);
    ~VLXCompleterLineEdit() override;

    // The identity of the field's list, for createCompleter.
    void setCompleterId(int regIdx, const QString &category, int tableID, const QString &field, int columnID);
    // Makes the list of the stored identity; a list that is switched off is dropped at once.
    void createCompleter();
    // Replaces (and deletes) the previous list.
    void setCompleter(VLXCompleter *completer);
    VLXCompleter *completer() const;
    // Shows or hides the arrow button while the edit has the focus.
    void setCompleterEnabled(bool enabled);

public slots:
    void on_toolButtonCompleter_clicked(bool checked);
    void insertCompletion(const QString &displayText);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *toolButtonCompleter;
    int m_regIdx = -1;
    QString m_category;
    QString m_field;
    int m_tableId = -1;
    int m_columnId = -1;
    QPointer<VLXCompleter> m_completer;
};
