#pragma once

#include <QStringListModel>

// The editable entries of one suggestion list, with a flag that any change sets. An entry is one line: tabs
// and line breaks, in the entries it is made with as in every edit, become single blanks, so that a field
// that takes the entry gets no tab or line break; entries made so count as changed. Dragged entries move:
// one dropped onto another goes before it, nothing is overwritten.
class CompleterStringListModel : public QStringListModel
{
    Q_OBJECT

public:
    CompleterStringListModel(const QStringList &strings, QObject *parent);

    bool isModified() const;
    // Inserting and removing rows emit no dataChanged(): whoever does it sets the flag.
    void setModified(bool modified);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // The entry as the list keeps it: each tab or line break, with the blanks around it, one blank, and no
    // blanks at either end.
    static QString oneLine(const QString &text);

public slots:
    void sl_dataChanged();

private:
    bool m_modified = false;
};
