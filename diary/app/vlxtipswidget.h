#pragma once

#include "ui_vlxtipswidget.h"

#include <QDialog>
#include <QStringList>

class QSettings;

// "Tipps und Tricks": one of the built-in tips at a time, in a cycle that continues where the last one ended.
// Every construction shows the next tip, so each program start advances the cycle.
class VLXTipsWidget : public QDialog
{
    Q_OBJECT

public:
    // Reads the last shown tip from settings and stores the index of the one it shows there; the caller's
    // settings write it out with what else they hold.
    explicit VLXTipsWidget(QSettings &settings, QWidget *parent = nullptr);

    // The tip texts in their order.
    static QStringList tipText();
    // Shows the next tip and stores its index.
    void showNextTip();
    // Advances to the next tip and returns it in the display template; empty without tips.
    QString nextTipHtml();

private slots:
    void on_checkBoxShowTips_stateChanged(int);
    void on_pushButtonNext_clicked();
    void on_pushButtonClose_clicked();

private:
    Ui_VLXTipsWidgetClass ui;
    QStringList tips;
    int current = -1;
};
