#pragma once

#include "diary/editor/vlxtableview.h"

// The table view of the mail dialog's address lists: locking a report never disables it.
class VLXAdressTableView : public VLXTableView
{
    Q_OBJECT

public:
    explicit VLXAdressTableView(QWidget *parent = nullptr);

protected:
    void customEvent(QEvent *event) override;
};
