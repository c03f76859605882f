#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QComboBox>

// A combo box window: a drop-down list (CBS_DROPDOWNLIST) or an edit with a list. The list keeps
// the order in which its owner fills it, also with CBS_SORT, so that entry i stays index i of the
// owner's value arrays. Each entry carries a number of the owner's (item data). As in Windows,
// the height given to the window is that of the closed box plus its opened list. Typing into the
// edit of a closed box clears the selection, so that the typed text is what the box holds. The
// edit shows a chosen or given text from its first character, and so does it when the box loses
// the focus, also where the text is wider than the edit.
class CComboBox : public QComboBox, public CWnd
{
    Q_OBJECT

public:
    explicit CComboBox(QWidget *parent = nullptr);

    bool Create(quint32 style, const CRect &rect, CWnd *parent, UINT id);

    int GetCount() const { return count(); }
    int AddString(const CString &text);
    // index -1 appends.
    int InsertString(int index, const CString &text);
    int DeleteString(int index);
    void ResetContent();
    int GetCurSel() const { return currentIndex(); }
    // -1 clears the selection; an index out of range also clears it and answers CB_ERR.
    int SetCurSel(int index);
    int GetLBText(int index, CString &text) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, quintptr data);
    quintptr GetItemData(int index) const;
    // The first entry after `startAfter` (wrapping round) that begins with `prefix`, or that equals
    // `text`, ignoring case as code page 1252 folds it; CB_ERR when none does.
    int FindString(int startAfter, const CString &prefix) const;
    int FindStringExact(int startAfter, const CString &text) const;
    // Selects what FindString finds; no match leaves the selection and answers CB_ERR.
    int SelectString(int startAfter, const CString &prefix);
    int SetDroppedWidth(int width);
    int GetDroppedWidth() const;
    bool GetDroppedState() const { return m_bDropped; }
    void ShowDropDown(bool show = true);
    int GetDroppedListHeight() const { return m_nListHeight; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void ApplyStyle() override;
    QString DoGetWindowText() const override { return currentText(); }
    void DoSetWindowText(const QString &text) override;
    void DoMoveWindow(const QRect &geometry) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The page keys are the tab strip's: the value stays.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void OnEditTextEdited();

private:
    int Find(int startAfter, const CString &text, bool prefix) const;
    void ShowTextFromStart();

    int m_nDroppedWidth = 0;
    int m_nListHeight = 0;
    bool m_bDropped = false;
};
