#pragma once

#include "platform/mfc-ui/cscrollview.h"

#include <QPointer>

// A view that is a form: the controls of a dialog template, scrolled when the view is smaller than
// the template. Its background comes from its own control-colour handler (CTLCOLOR_DLG), as a
// dialog's does; the initial update exchanges the data (UpdateData(false)).
class CFormView : public CScrollView
{
    Q_OBJECT

public:
    explicit CFormView(UINT templateId, QWidget *parent = nullptr);
    ~CFormView() override;

    UINT GetTemplateId() const { return m_nIDTemplate; }

    // Makes the template's controls; -1 when the template is missing.
    int OnCreate(CCreateContext *context) override;
    void OnInitialUpdate() override;
    // The controls paint themselves.
    void OnDraw(CDC *pDC) override;
    bool OnEraseBkgnd(CDC *pDC) override;

    // Scrolls the form so that the control shows whole; a control that takes the focus is
    // scrolled into view so.
    void ScrollIntoView(const QWidget *control);

    // The control of the form that had the focus last while it was shown, or none.
    QWidget *GetLastFocus() const { return m_lastFocus; }

protected:
    // The focus goes on to the control that had it last, or to the first that takes it.
    void OnSetFocus() override;

private:
    UINT m_nIDTemplate;
    QPointer<QWidget> m_lastFocus;
    QMetaObject::Connection m_focusTracking;
};
