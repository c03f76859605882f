/*
 * Takes the three print commands down one path. A command fills a CPrintInfo, OnPreparePrinting
 * settles printer, range and destination or cancels, and RunPrintJob has the destination supply a
 * paged device for PrintPages to draw on. PrintPages brackets the pages with OnBeginPrinting and
 * OnEndPrinting. The application's printer carries what the user chose from one job to the next.
 */
#include "platform/mfc-ui/cview.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/cprintinfo.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/ui/modaldialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// What the print set-up and print dialogs choose: printer, paper and a file to print into.
void takePrinterSettings(QPrinter *to, const QPrinter &from)
{
    // The name goes first, so that the paper copied next holds even if another printer brings its
    // own defaults.
    if (to->printerName() != from.printerName())
        to->setPrinterName(from.printerName());
    to->setPageLayout(from.pageLayout());
    to->setOutputFileName(from.outputFileName());
}

// A print started from the command line (/p, /pt) prints without asking.
bool printingFromCommandLine()
{
    CWinApp *app = AfxGetApp();
    const CCommandLineInfo *command = app ? app->m_pCmdInfo : nullptr;
    return command
           && (command->m_nShellCommand == CCommandLineInfo::FilePrint
               || command->m_nShellCommand == CCommandLineInfo::FilePrintTo);
}

} // namespace

void CView::OnFilePrint()
{
    CPrintInfo info;
    info.m_bDirect = printingFromCommandLine();
    if (OnPreparePrinting(&info))
        RunPrintJob(&info);
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    info.m_bDirect = true;
    if (OnPreparePrinting(&info))
        RunPrintJob(&info);
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = true;
    if (OnPreparePrinting(&info))
        RunPrintJob(&info);
}

bool CView::OnPreparePrinting(CPrintInfo *pInfo)
{
    return DoPreparePrinting(pInfo);
}

bool CView::DoPreparePrinting(CPrintInfo *pInfo)
{
    CWinApp *app = AfxGetApp();
    QPrinter *printer = pInfo->m_destination.printer();
    // Done for a preview too, so that its pages have the paper set up for printing.
    if (app)
        takePrinterSettings(printer, *app->GetPrinter());
    if (pInfo->m_bPreview) {
        pInfo->m_destination.setPreview();
        return true;
    }
    pInfo->m_destination.setPrinter();
    if (pInfo->m_bDirect) {
        // The printer named with /pt overrides the copied one for this job alone: the return below
        // skips the copy back to the application.
        if (app && app->m_pCmdInfo && app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo)
            printer->setPrinterName(app->m_pCmdInfo->m_strPrinterName);
        return true;
    }
    QPrintDialog dialog(printer, GetSafeHwnd());
    dialog.setMinMax(int(pInfo->GetMinPage()), int(pInfo->GetMaxPage()));
    // A document of one known page, minimum and maximum both 1, offers no range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pInfo->GetMinPage() != pInfo->GetMaxPage());
    if (platform::ui::ModalDialog::exec(&dialog) != QDialog::Accepted)
        return false;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        pInfo->SetPrintRange(UINT(dialog.fromPage()), UINT(dialog.toPage()));
    if (app)
        takePrinterSettings(app->GetPrinter(), *printer);
    return true;
}

void CView::OnBeginPrinting(CDC *, CPrintInfo *)
{
}

void CView::OnPrint(CDC *pDC, CPrintInfo *)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC *, CPrintInfo *)
{
}

bool CView::PrintPages(CDC *pDC, CPrintInfo *pInfo)
{
    OnBeginPrinting(pDC, pInfo);
    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (pDC->StartDoc(title) <= 0) {
        // OnBeginPrinting has run already, so its counterpart must run too and free what it may
        // have made.
        OnEndPrinting(pDC, pInfo);
        return false;
    }
    pInfo->m_bContinuePrinting = true;
    // Read after OnBeginPrinting, where an override may still set the range; later changes do not
    // move the end of the loop.
    const UINT lastPage = pInfo->GetToPage();
    for (UINT page = pInfo->GetFromPage(); page <= lastPage; ++page) {
        pInfo->m_nCurPage = page;
        OnPrepareDC(pDC, pInfo);
        // Checked before StartPage, so that stopping leaves no blank last page.
        if (!pInfo->m_bContinuePrinting)
            break;
        pDC->StartPage();
        // Reset for each page and converted with the mapping that OnPrepareDC has just set, so
        // OnPrint finds it in logical units.
        pInfo->m_rectDraw = CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        OnPrint(pDC, pInfo);
        pDC->EndPage();
    }
    pDC->EndDoc();
    OnEndPrinting(pDC, pInfo);
    return true;
}

void CView::RunPrintJob(CPrintInfo *pInfo)
{
    const bool printed = pInfo->m_destination.run(
        [this, pInfo](QPagedPaintDevice *device) {
            CDC dc;
            return dc.CreatePrinterDC(device) && PrintPages(&dc, pInfo);
        },
        GetSafeHwnd());
    if (!printed)
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
}
