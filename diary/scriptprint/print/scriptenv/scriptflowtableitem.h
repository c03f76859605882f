#pragma once

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QString>

#include <memory>
#include <vector>

namespace print {
namespace output {
namespace flow {
class FlowItemBase;
class FlowTableItem;
}
}

namespace scriptenv {

// The script face of a flow table. The cell methods add to the cell of column col in the last row; an item the
// table refuses (no row yet, no such column) is kept here unprinted, so that a nested table's face stays valid.
class ScriptFlowTableItem : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    ScriptFlowTableItem(output::flow::FlowTableItem *table, QObject *parent);
    ~ScriptFlowTableItem() override;

    output::flow::FlowTableItem *table() const { return m_table; }

    Q_INVOKABLE void addColumn(const QScriptValue &width);
    Q_INVOKABLE void setCellSpacing(const QScriptValue &spacing);
    Q_INVOKABLE void setDrawBorder(bool d);
    Q_INVOKABLE void setDrawCellBorder(bool d);
    Q_INVOKABLE void setBorder(const QString &color, const QScriptValue &thickness);
    Q_INVOKABLE void createExternalImage(uint col, uint pos, uint fitting, const QScriptValue &width,
                                         const QScriptValue &height, const QString &path);
    Q_INVOKABLE void createLine(uint col, uint pos, const QScriptValue &width, const QString &color,
                                const QScriptValue &thickness);
    Q_INVOKABLE void createNewSpace(uint col);
    Q_INVOKABLE void createSpace(uint col, uint pos, const QScriptValue &width, const QScriptValue &height);
    Q_INVOKABLE void createText(uint col, const QString &font, const QString &color, const QString &content);
    Q_INVOKABLE void createTextRightAligned(uint col, const QString &font, const QString &color,
                                            const QString &content);
    Q_INVOKABLE QObject *createTable(uint col, uint pos, const QScriptValue &width);
    Q_INVOKABLE void addRow();

private:
    void addToCell(uint col, std::unique_ptr<output::flow::FlowItemBase> item);

    output::flow::FlowTableItem *m_table;
    std::vector<std::unique_ptr<output::flow::FlowItemBase>> m_refused;
};

} // namespace scriptenv
} // namespace print
