/*
 * Shows a list of recorded pages one by one in a scroll area. Both buttons and setPages go through
 * showPage, which keeps the current index, the sheet and the label in step. A page's file is read
 * when the page is shown, so the files must exist as long as the user can page through them.
 */
#include "diary/printing/vlxprintpreviewwidget.h"

#include "diary/printing/vlxprintpreviewa4pagewidget.h"
#include "ui_vlxprintpreviewwidget.h"

VLXPrintPreviewWidget::VLXPrintPreviewWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VLXPrintPreviewWidgetClass>())
{
    // Creates the scroll area used below and connects the on_..._clicked slots by name, so
    // renaming a slot or its button breaks the connection.
    ui->setupUi(this);
    pageWidget = new VLXPrintPreviewA4PageWidget;
    // The scroll area takes ownership of the sheet.
    ui->scrollArea->setWidget(pageWidget);
}

VLXPrintPreviewWidget::~VLXPrintPreviewWidget() = default;

void VLXPrintPreviewWidget::setPages(const QStringList &files)
{
    // Index and sheet are cleared first because showPage returns early for an empty list and would
    // leave the old page standing.
    currentPage = -1;
    pages = files;
    pageWidget->setPicture(QString());
    // With no page to show, the label must not keep the count of the pages before.
    if (pages.isEmpty())
        setPageLabel(0, 0);
    showPage(0);
}

void VLXPrintPreviewWidget::showPage(int index)
{
    if (index < 0 || index >= pages.size())
        return;
    currentPage = index;
    pageWidget->setPicture(pages.at(index));
    setPageLabel(index + 1, pages.size());
}

void VLXPrintPreviewWidget::on_pushButtonNext_clicked()
{
    // With three pages the last index is 2, and 2 < 2 stops here. An empty list gives -1 < -1,
    // which stops too.
    if (currentPage < pages.size() - 1)
        showPage(currentPage + 1);
}

void VLXPrintPreviewWidget::on_pushButtonPrev_clicked()
{
    if (currentPage > 0)
        showPage(currentPage - 1);
}

void VLXPrintPreviewWidget::setPageLabel(int shown, int count)
{
    ui->labelPage->setText(tr("<b>Seite %1/%2</b>").arg(shown).arg(count));
}
