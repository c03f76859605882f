#pragma once

#include <QAbstractTableModel>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The printout texts in effect as (template, printout text) rows. The template is the default a row stands for;
// rows are found by their template, not by their position. Edits must keep the template's placeholders, and the
// rows are stored per user-interface language. No Q_OBJECT: its texts translate in QAbstractTableModel's context.
class VLXPrintTextModel : public QAbstractTableModel
{
public:
    VLXPrintTextModel(const QStringList &defaults, QObject *parent = nullptr);
    ~VLXPrintTextModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Column 1 takes a text holding the template's placeholders, each as often; otherwise a box says so.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The printout text of the first row standing for the id's default; the default when none does, empty
    // for an id outside the defaults.
    QString text(int id) const;
    // Template to printout text; of two rows with one template the later wins.
    QMap<QString, QString> textMap() const;
    // One row (text, text) per text, in order.
    void setTexts(const QStringList &texts);
    // Replaces the stored rows of the current language by these; they count as unmodified then.
    bool save();
    // Takes the stored rows of the current language that still stand for a default; defaults without a stored
    // row keep their place and text. False, with the rows unchanged, when nothing usable is stored.
    bool load();
    bool isModified() const { return m_modified; }

    using Row = QPair<QString, QString>;
    // The rows and the modified flag at one moment, which restore brings back.
    struct State {
        QVector<Row> rows;
        bool modified = false;
    };
    State state() const { return {m_rows, m_modified}; }
    void restore(const State &state);

private:
    QVector<Row> m_rows;
    bool m_modified = false;
    QStringList m_defaults;
};
