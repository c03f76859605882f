#pragma once

#include "diary/document/vlxdocument.h"
#include "diary/document/workingcopy.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

// The changes of the report being edited that the user has left (a field or a cell), kept unsubmitted by the
// models, and beside them in a small file next to the working copy, so that a crash of the diary loses none of
// them. The file is written a moment after each change, and goes once they are submitted or reverted and when the
// document closes. Where the working copy's disk refuses the file, it goes to the user's own folder instead. The
// open of a working copy that a crashed diary left reads it, so that the editor can put the changes back into their
// report.
class FieldJournal : public QObject
{
    Q_OBJECT

public:
    explicit FieldJournal(VLXDocument *document);

    // The report's row of the report model, or its model of one of the kinds, has changed: what they hold
    // unsubmitted reaches the file within a fraction of a second, written without waiting for the disk. Nothing is
    // kept for a new document, whose working database no open takes up.
    void noteChange(int entryId, const QVector<VLXDocument::EntryModel> &kinds);
    // The changes were submitted or reverted, or the document closes: the file goes, and nothing noted is written.
    void discard();
    // The document closes on a working copy another diary took up: nothing more is written, and its files stay to
    // that diary.
    void leave();
    // What the report holds unsubmitted is written now, not a moment later: before the document closes on a working
    // copy whose disk fails, to stay for the next open of the file, or before a box names where it is kept.
    void writeNow();
    // Where the file was last written; empty where none is kept.
    const QString &place() const { return m_place; }
    // Why the working copy's disk refused the file last written; empty where it took it.
    const QString &refusal() const { return m_refusal; }

    // At the open of a working copy: beside one that a crashed diary left the file is read, or the one kept in the
    // user's folder where there is one (one that cannot be read counts as none), and stays until the next discard;
    // beside a fresh copy it belongs to no copy and goes.
    void open(const WorkingCopy &workingSet, bool leftByCrash);
    // The report whose changes the open read; 0 when none.
    int takenUpEntry() const { return m_takenUpEntry; }
    // The file read holds changes of that report; restore() may still leave out those it cannot put back.
    bool tookUpChanges() const { return m_takenUpEntry > 0 && !m_takenUpRows.isEmpty(); }
    // Puts them back into the models of that report (made where needed) as unsubmitted changes, once; rows that are
    // no longer there are left out.
    void restore();

signals:
    // The working copy's disk refused the file for the reason: it is kept at keptAt instead, or nowhere where that
    // is empty. Once, until the disk takes it again.
    void refused(const QString &reason, const QString &keptAt);

private:
    // The file of the open document; empty where none is kept.
    QString path() const;
    // Where it goes while the working copy's disk refuses it.
    QString pathInUserFolder() const;
    void removeFiles();
    void write();
    // The unsubmitted rows of the report noted, in the file's form.
    QJsonArray pendingRows() const;

    VLXDocument *m_document;
    QTimer m_writeTimer;
    int m_entryId = 0;
    QVector<VLXDocument::EntryModel> m_kinds;
    int m_takenUpEntry = 0;
    QJsonArray m_takenUpRows;
    QString m_place;
    QString m_refusal;
};
