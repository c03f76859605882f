#pragma once

#include <QWidget>

class NCReport;
class NCReportOutput;
class QLabel;
class QToolButton;

// Shows the pages of a report's output, one at a time, with page back and forward.
class NCReportPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit NCReportPreviewWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The output stays the report's; set the report too, so that both live as long as the window.
    void setOutput(NCReportOutput *output);
    // Takes the report as a child.
    void setReport(NCReport *report);

    int currentPage() const;
    void showPage(int page);

private:
    NCReportOutput *m_output = nullptr;
    int m_page = 0;
    QLabel *m_pageView = nullptr;
    QLabel *m_pageNumber = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
};
