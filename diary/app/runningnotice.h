// A box without buttons while a step of the Dropbox synchronisation runs.
#pragma once

#include <QString>

#include <memory>

class QWidget;

// A box without buttons while a step runs, when shown is set (for a large document, while it is saved or copied).
class RunningNotice
{
public:
    RunningNotice(QWidget *parent, bool shown, const QString &text);

    void hide();

private:
    std::unique_ptr<QWidget> m_notice;
};
