/*
 * Shows one page at a time, painted anew from the output on each change. The buttons and
 * setOutput() go through showPage(), which clamps the number, updates buttons and label and paints
 * in a worker thread. The window holds only a pointer to the output, which is part of its report;
 * setReport() ties that report's life to the window.
 */
#include "platform/reportkit/ncreportpreviewwindow.h"

#include "platform/reportkit/ncreport.h"
#include "platform/reportkit/ncreportoutput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// About the size of the paper on a common screen.
const qreal PreviewPixelsPerMillimetre = 3.78;

} // namespace

NCReportPreviewWindow::NCReportPreviewWindow(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("previousPage"));
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setToolTip(tr("Vorige Seite"));
    m_forward = new QToolButton(this);
    m_forward->setObjectName(QStringLiteral("nextPage"));
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setToolTip(tr("Nächste Seite"));
    m_pageNumber = new QLabel(this);
    m_pageView = new QLabel;
    m_pageView->setAlignment(Qt::AlignCenter);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_pageView);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_pageNumber);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll);
    resize(860, 1000);

    connect(m_back, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_forward, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    // Needs the widgets above; without an output it disables both buttons and empties the label.
    showPage(0);
}

void NCReportPreviewWindow::setOutput(NCReportOutput *output)
{
    m_output = output;
    showPage(0);
}

void NCReportPreviewWindow::setReport(NCReport *report)
{
    // The window deletes the report from now on, so it has to be allocated with new and must not
    // be null.
    report->setParent(this);
}

int NCReportPreviewWindow::currentPage() const
{
    return m_page;
}

void NCReportPreviewWindow::showPage(int page)
{
    const int count = m_output ? m_output->pages.size() : 0;
    // The inner qMax keeps the upper bound at 0 when there are no pages. With three pages, 5
    // becomes 2 and -1 becomes 0.
    m_page = qBound(0, page, qMax(0, count - 1));
    m_back->setEnabled(m_page > 0);
    m_forward->setEnabled(m_page + 1 < count);
    m_pageNumber->setText(count ? tr("Seite %1 von %2").arg(m_page + 1).arg(count) : QString());
    // A QImage may be painted outside the GUI thread, a QPixmap in general not; so the pixmap is
    // made after the wait, in the calling thread.
    QImage image;
    // A page may hold most of a report's texts; one stopped shows empty.
    if (count && NCReportOutput::paintUnderWaitBox([&](const std::atomic<bool> &stop) {
            image = m_output->pageImage(m_page, PreviewPixelsPerMillimetre, stop);
        }))
        m_pageView->setPixmap(QPixmap::fromImage(image));
    else
        m_pageView->setPixmap(QPixmap());
}
