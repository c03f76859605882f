#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/ccmdtarget.h"

#include <QList>
#include <QString>

class CDocTemplate;
class CException;
class CFrameWnd;
class CView;
class CWnd;

// A document: its file path and title, the modified flag, and the frames and views that show it.
// Its contents go to and from the file through Serialize on an archive. Save asks for a path
// through the file-dialog seam when the document has none; every write goes to a temporary file
// that replaces the old one only when complete.
class CDocument : public CCmdTarget
{
public:
    CDocument();
    ~CDocument() override;

    const CString &GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString &title);
    const QString &GetPathName() const { return m_strPathName; }
    // Also the title (the file name) and, when asked, an entry of the recent-file list.
    virtual void SetPathName(const QString &path, bool addToRecentFiles = true);
    CDocTemplate *GetDocTemplate() const { return m_pDocTemplate; }

    virtual bool IsModified();
    virtual void SetModifiedFlag(bool modified = true);

    virtual bool OnNewDocument();
    // Reads the file through Serialize; every failure is reported and leaves the document empty.
    virtual bool OnOpenDocument(const QString &path);
    virtual bool OnSaveDocument(const QString &path);
    // Closes the document's frames and deletes the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents();

    // Asks whether to save a modified document: Yes saves (false when that fails), Cancel
    // answers false.
    virtual bool SaveModified();
    // "Änderungen in <name> speichern?": the file name, else the title, else "Unbenannt".
    CString AskToSavePrompt() const;
    virtual bool CanCloseFrame(CFrameWnd *frame);
    virtual bool DoSave(const QString &path, bool replace = true);
    virtual bool DoFileSave();
    // Shows what went wrong while reading or writing the file.
    virtual void ReportSaveLoadException(const QString &path, const CException *e, bool saving, UINT defaultPrompt);

    // Frames and views showing the document, kept by the frames and views themselves.
    void AddFrame(CFrameWnd *frame);
    void RemoveFrame(CFrameWnd *frame);
    const QList<CFrameWnd *> &GetFrames() const { return m_frames; }
    void AddView(CWnd *view);
    void RemoveView(CWnd *view);
    const QList<CWnd *> &GetViews() const { return m_views; }
    // Numbers the frames (":1", ":2") when there is more than one and renames them.
    void UpdateFrameCounts();
    // Tells every view but the sender that the document changed (OnUpdate).
    void UpdateAllViews(CView *sender, LPARAM hint = 0);

    // The commands every document answers.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    bool m_bAutoDelete = true;

private:
    friend class CDocTemplate;
    friend class CView;

    CString m_strTitle;
    QString m_strPathName;
    CDocTemplate *m_pDocTemplate = nullptr;
    bool m_bModified = false;
    QList<CFrameWnd *> m_frames;
    QList<CWnd *> m_views;
    QList<CView *> m_attachedViews;  // the views that know this document, until either goes
};
