#pragma once

#include <QMap>

#include <functional>

class VLXItemDelegate;
class VLXSqlTableModel;

// Builds the cell delegates of the table models. The delegate is a widget class of the editor, which installs
// its builder at start-up; the models reach it through here, so that this library needs no widget code.
class VLXItemDelegateFactory
{
public:
    // Makes a delegate for a view on the editor tab tabIndex, owned by model, with its hour signals joined to the
    // model's relaying slots and columnCodes (column → code) set.
    using Builder = std::function<VLXItemDelegate *(int tabIndex, VLXSqlTableModel *model,
                                                    const QMap<int, int> &columnCodes)>;

    static void install(Builder builder);
    // Null while no builder is installed.
    static VLXItemDelegate *create(int tabIndex, VLXSqlTableModel *model, const QMap<int, int> &columnCodes);
};
