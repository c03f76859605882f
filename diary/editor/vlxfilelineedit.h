#pragma once

#include <QLineEdit>

class QKeyEvent;
class QToolButton;

// The document cell of a report row: a read-only line edit with the name of a file attached to the project
// (ProjectAttachments), a button that attaches a chosen file, and one that opens the attached file. The view-only
// variant has only the latter.
class VLXFileLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    VLXFileLineEdit(QWidget *parent, bool viewOnly);
    ~VLXFileLineEdit() override;

public slots:
    void completer_clicked();
    void opener_clicked();

protected:
    // Alt+Down and F4 press the button at the right end, Alt+Right the one that opens the document.
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *makeButton(Qt::ArrowType arrow, const QString &toolTip);

    QToolButton *m_chooseButton = nullptr;
    QToolButton *m_openButton = nullptr;
};
