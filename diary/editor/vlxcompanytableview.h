#pragma once

#include "diary/editor/vlxtableview.h"

// The table view of the project data dialog's company lists: locking a report never disables it.
class VLXCompanyTableView : public VLXTableView
{
    Q_OBJECT

public:
    explicit VLXCompanyTableView(QWidget *parent = nullptr);

protected:
    void customEvent(QEvent *event) override;
};
