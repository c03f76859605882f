#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class VLXPrintPreviewA4PageWidget;
namespace Ui {
class VLXPrintPreviewWidgetClass;
}

// The pages of the search preview, one at a time on an A4 sheet, with paging that stops at both ends. The
// picture files belong to whoever made them; the widget only reads them.
class VLXPrintPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXPrintPreviewWidget(QWidget *parent = nullptr);
    ~VLXPrintPreviewWidget() override;

    // Replaces the pages, QPicture files in page order, and shows the first.
    void setPages(const QStringList &files);
    // Does nothing for an index outside the pages.
    void showPage(int index);

private slots:
    void on_pushButtonNext_clicked();
    void on_pushButtonPrev_clicked();

private:
    void setPageLabel(int shown, int count);

    std::unique_ptr<Ui::VLXPrintPreviewWidgetClass> ui;
    int currentPage = -1;
    QStringList pages;
    VLXPrintPreviewA4PageWidget *pageWidget = nullptr;
};
