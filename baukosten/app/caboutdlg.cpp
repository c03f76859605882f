/*
 * Ties the about box to its template and leaves its behaviour to CDialog.
 */
#include "baukosten/app/caboutdlg.h"

#include "baukosten/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}
