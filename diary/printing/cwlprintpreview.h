#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;

// The modal dialog "Druck-Ansicht": one page picture at a time, scaled to the dialog's width, with paging
// that wraps at both ends. The picture files belong to the dialog and go with it.
class CWlPrintPreview : public QDialog
{
    Q_OBJECT

public:
    CWlPrintPreview(QWidget *parent, const QStringList &files);
    // Deletes the picture files.
    ~CWlPrintPreview() override;

public slots:
    void next();
    void previous();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int index);

    QStringList m_pages;
    QScrollArea *m_scrollArea;
    QLabel *m_pageLabel;
    QPushButton *m_leftButton;
    QPushButton *m_rightButton;
    QPushButton *m_okButton;
    int m_current = 0;
};
