#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QLineEdit>

// A single-line edit window. Text changes, also those a program makes, notify the parent
// (EN_CHANGE), as do gaining and losing the focus; ES_READONLY keeps the text from being edited.
// ES_NUMBER lets the user add only digits: another character, typed or pasted, is refused with a
// beep and a tip at the field ("Unzulässiges Zeichen"). The limit of SetLimitText holds for what the
// user types; a text the program sets is kept whole. With SetShowsWholeText a text wider than the
// field widens it into the free room beside it, to the left where the text is aligned right, until
// the text fits again; it never covers a control shown on its line, and scrolls in what room it gets.
class CEdit : public QLineEdit, public CWnd
{
    Q_OBJECT

public:
    explicit CEdit(QWidget *parent = nullptr);

    bool Create(quint32 style, const CRect &rect, CWnd *parent, UINT id);

    // Selects from start to end; an end of -1 selects to the end of the text.
    void SetSel(int start, int end, bool noScroll = false);
    void GetSel(int &start, int &end) const;
    void ReplaceSel(const CString &text);
    void SetLimitText(int maximum);
    bool SetReadOnly(bool readOnly = true);
    // A tip with a title just below the field; it goes with the next key or click.
    void ShowBalloonTip(const CString &title, const CString &text);
    void SetShowsWholeText(bool whole);

protected:
    void ApplyStyle() override;
    void OnRefusedCharacter();
    QString DoGetWindowText() const override { return text(); }
    void DoSetWindowText(const QString &text) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The field's own place, or a wider one that shows the whole text, inside the parent.
    void FitToText();

    bool m_bShowsWholeText = false;
    QRect m_ownGeometry;
    QRect m_fittedGeometry;
};
