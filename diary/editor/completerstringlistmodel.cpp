/*
 * Keeps entries to one line by passing their text through oneLine(), both in the constructor and
 * in setData(). The modified flag starts from a comparison with the strings given and is
 * afterwards raised by the model's own dataChanged(), which the constructor connects to
 * sl_dataChanged(). A flag cleared by setModified() therefore holds only until the next such
 * signal.
 */
#include "diary/editor/completerstringlistmodel.h"

#include <QRegularExpression>

namespace {

QStringList oneLineEach(const QStringList &strings)
{
    QStringList lines;
    lines.reserve(strings.size());
    for (const QString &text : strings)
        lines << CompleterStringListModel::oneLine(text);
    return lines;
}

} // namespace

// The base takes the converted strings first, so stringList() can be compared with the originals:
// "a\tb" is kept as "a b" and starts as modified.
CompleterStringListModel::CompleterStringListModel(const QStringList &strings, QObject *parent)
    : QStringListModel(oneLineEach(strings), parent)
    , m_modified(stringList() != strings)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &CompleterStringListModel::sl_dataChanged);
}

bool CompleterStringListModel::isModified() const
{
    return m_modified;
}

void CompleterStringListModel::setModified(bool modified)
{
    m_modified = modified;
}

void CompleterStringListModel::sl_dataChanged()
{
    m_modified = true;
}

bool CompleterStringListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole && role != Qt::DisplayRole)
        return QStringListModel::setData(index, value, role);
    return QStringListModel::setData(index, oneLine(value.toString()), role);
}

bool CompleterStringListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                            const QModelIndex &parent)
{
    // The base class would write the dragged entry over the one it was dropped on; it goes before it instead.
    // The view then removes the dragged row as after any move.
    if (parent.isValid())
        return QStringListModel::dropMimeData(data, action, parent.row(), 0, QModelIndex());
    return QStringListModel::dropMimeData(data, action, row, column, parent);
}

QString CompleterStringListModel::oneLine(const QString &text)
{
    // The blanks around a break belong to the match: "Haus \t\n Hof" is one match and becomes
    // "Haus Hof", while two plain blanks without a break stay.
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\t\\n\\v\\f\\r\\x{2028}\\x{2029}]\\s*"));
    return QString(text).replace(lineBreaks, QStringLiteral(" ")).trimmed();
}
