#pragma once

#include <QStringListModel>

// The editable entries of one suggestion list, with a flag that any change sets.
class CompleterStringListModel : public QStringListModel
{
    Q_OBJECT

public:
    CompleterStringListModel(const QStringList &strings, QObject *parent);

    bool isModified() const;
    // Inserting and removing rows emit no dataChanged(): whoever does it sets the flag.
    void setModified(bool modified);

public slots:
    void sl_dataChanged();

private:
    bool m_modified = false;
};
