#pragma once

#include <QLineEdit>

// A sample line that shows its text in its font: read-only, never focused, never keeping a selection.
class CWlTextDemo : public QLineEdit
{
    Q_OBJECT

public:
    explicit CWlTextDemo(const QString &text, QWidget *parent = nullptr);

    // Wide enough for the whole sample in the font it shows.
    QSize minimumSizeHint() const override;

private slots:
    void clear_selection();
};
