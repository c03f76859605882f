#pragma once

#include <QList>
#include <QString>

class QTableView;

// Column widths and row heights of a table view that a dialog keeps across showings and in the settings,
// with the widths scaled to the view's width whenever it changes.
class TableSectionSizes
{
public:
    // The width sums of a scaling: before, after, and the width the columns were scaled to.
    struct Fit {
        int before = 0;
        int after = 0;
        int usable = 0;
    };

    QList<int> columnWidths;
    QList<int> rowHeights;

    void clear();
    // Takes the sizes of the view's columns and rows; a list stays as it was while the model has none.
    void capture(const QTableView *view);
    // Gives the view's existing columns and rows the remembered sizes, without reporting them as resized.
    void apply(QTableView *view) const;
    // Scales the remembered widths of the existing columns to the view's usable width (rounded, halves up)
    // and captures the result; false, leaving the view alone, without a model or remembered widths.
    bool fitToWidth(QTableView *view, Fit *fit = nullptr);

    // Both lists as string lists of decimal numbers.
    void store(const QString &columnsKey, const QString &rowsKey) const;
    // Each key present replaces its list; tells which were present.
    void load(const QString &columnsKey, const QString &rowsKey, bool *hasColumns = nullptr,
              bool *hasRows = nullptr);
};
