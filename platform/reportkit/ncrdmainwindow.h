#pragma once

#include <QMainWindow>

class NCReport;
class QAction;

// The template designer: templates are XML files, edited in the system's editor for XML. Its command picks
// a template and opens it there.
class NCRDMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit NCRDMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The report whose template the designer works on; it stays the caller's.
    void setReport(NCReport *report);
    NCReport *report() const;

    void openTemplate();

private:
    NCReport *m_report = nullptr;
    QString m_folder;
};
