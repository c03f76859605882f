#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace platform::ui {

// A button that is not one of QMessageBox's standard buttons.
struct CustomButton {
    QString text;
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
};

// Everything a modal message box shows.
struct MessageRequest {
    QWidget *parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QVector<CustomButton> customButtons;          // shown after the standard buttons
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    int defaultCustomButton = -1;                  // index into customButtons
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QString checkBoxText;                          // no check box when empty
    bool checkBoxChecked = false;
};

// Which button closed the box: a standard button, or the index of a custom one.
struct MessageAnswer {
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    int customButton = -1;
    bool checkBoxChecked = false;
};

enum class FileDialogKind { Open, OpenMany, Save, Directory };

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QWidget *parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
    QString selectedFilter;
    QString defaultSuffix;
    bool confirmOverwrite = true;
    QFileDialog::Options options;                  // passed to the dialog as they are
};

// The chosen paths; empty when the dialog was cancelled.
struct FileAnswer {
    QStringList paths;
    QString selectedFilter;
};

} // namespace platform::ui
