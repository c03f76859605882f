#pragma once

#include <QPicture>
#include <QWidget>

// A white A4 sheet on which one recorded page plays. Pages are recorded in hundredths of a millimetre,
// 21000 x 29700, and fill the sheet whatever its size.
class VLXPrintPreviewA4PageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXPrintPreviewA4PageWidget(QWidget *parent = nullptr);
    ~VLXPrintPreviewA4PageWidget() override;

    QSize sizeHint() const override;
    // A null name, or a file that cannot be read, leaves the sheet blank.
    void setPicture(const QString &fileName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPicture picture;
};
