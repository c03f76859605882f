#pragma once

#include "diary/editor/vlxtableview.h"

// The table view of the project data dialog's company lists: locking a report never disables it and the types of
// the first three persons of a file stay as they are; what an edit changes marks the document, opening a cell does
// not. Sorted by column 0 until the user chooses another.
class VLXCompanyTableView : public VLXTableView
{
    Q_OBJECT

public:
    explicit VLXCompanyTableView(QWidget *parent = nullptr);

    using VLXTableView::edit;

protected:
    void customEvent(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
};
