#pragma once

#include <QCompleter>
#include <QStringList>

class QAbstractItemView;
class QSettings;

// The input-suggestion list of one text field or table column, kept in the settings per language, category
// and field. A finished text goes to the front of the list and is written at once; Delete in the popup drops
// the highlighted suggestion. Entries show in a one-line display form of at most 60 characters, while the
// full entry is what the edits insert.
class VLXCompleter : public QCompleter
{
    Q_OBJECT

public:
    // edit is the parent and the field served; may be null. An empty field is stored as "simple".
    VLXCompleter(int regIdx, const QString &category, const int &tableID, const QString &field,
                 const int &columnID, QWidget *edit = nullptr);
    // Writes the list when it was changed in memory.
    ~VLXCompleter() override;

    // Reads the list and its flags again; the completer's model keeps what it showed.
    void load();
    void save(bool onlyIfModified);
    // Writes the list with its numbers into settings at their top level, which write it out when they sync.
    void save(QSettings &settings) const;
    // load, then the model shows the new list and the edit learns whether the list is on. The overload reads
    // settings at their top level.
    void reload();
    void reload(QSettings &settings);

    bool isEnabled() const;
    // Also switches the popup on or off; a popup not made yet takes the state when it is made.
    void setEnabled(bool enabled);
    // QCompleter's popup, made when first asked for; use this one, so that it starts in the completer's state.
    QAbstractItemView *popup() const;
    int tableId() const;
    bool hasStoredTableId() const;
    bool hasStoredColumnId() const;

    // The entry shown as displayText (the first equal one); the text itself when none is.
    QString entryForDisplayText(const QString &displayText) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // appendEntry with the text of the parent line edit.
    void updateFromWidget();
    void appendEntry(const QString &text);

private:
    void load(QSettings &settings);
    void showDisplayEntries();
    void tellEditEnabled();
    void removeCurrentSuggestion(QAbstractItemView *popup);

    bool m_enabled = true;
    mutable bool m_popupMade = false;
    bool m_modified = false;
    QStringList m_entries;
    QStringList m_displayEntries;
    int m_regIdx;
    QString m_category;
    QString m_field;
    int m_tableId;
    int m_columnId;
    bool m_tableIdStored = false;
    bool m_columnIdStored = false;
};
