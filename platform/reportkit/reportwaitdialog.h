#pragma once

#include <QDialog>

#include <functional>

// The box with "Abbrechen" over a report run whose data sources are read in a thread of their own. The event loop
// goes on meanwhile, so the windows are drawn and the box answers; input to the other windows waits, since the
// run uses the document's connection.
class ReportWaitDialog : public QDialog
{
    Q_OBJECT

public:
    // A run that ends sooner shows no box.
    static constexpr int ShowDelayMs = 300;

    // Runs work in a thread of its own and returns once it has ended. A run that takes longer than ShowDelayMs
    // shows the box; "Abbrechen", Escape or closing the box calls stop in this thread, and the run then waits
    // for work to end. False when it was stopped.
    static bool run(const std::function<void()> &work, const std::function<void()> &stop);

private:
    explicit ReportWaitDialog(QWidget *parent);
};
