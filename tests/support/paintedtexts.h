#pragma once

#include <QObject>
#include <QStringList>

class QLabel;

namespace tests {

// The texts a label showed at each of its paints, in their order.
class PaintedTexts : public QObject
{
    Q_OBJECT

public:
    explicit PaintedTexts(QLabel *label);

    const QStringList &texts() const { return m_texts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QStringList m_texts;
};

} // namespace tests
