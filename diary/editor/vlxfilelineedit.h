#pragma once

#include <QLineEdit>

class QKeyEvent;
class QToolButton;

// The document cell of a report row: a read-only line edit with the name of a file attached to the project,
// a button that copies a chosen file under a new numbered name into the folder "<project>_files" beside the
// project file, and one that opens the attached file. The view-only variant has only the latter.
class VLXFileLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    VLXFileLineEdit(QWidget *parent, bool viewOnly);
    ~VLXFileLineEdit() override;

    // The number stored in the counter file at path, 0 for an empty file; a new empty file and 0 when there is
    // none; -1 when it cannot be read or made, and -1 after a box when it holds no number of up to five digits.
    int readCounter(const QString &path);
    void writeCounter(const QString &path, int number);

    // The attachment folder of a project file: "<folder>/<complete base name>_files".
    static QString attachmentFolder(const QString &projectPath);
    // The file an attached name stands for; empty unless name is a plain file name inside folder.
    static QString attachedFile(const QString &folder, const QString &name);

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
