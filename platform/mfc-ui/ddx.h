#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"
#include "platform/mfc-ui/cdataexchange.h"

class CWnd;

// Data exchange between a window's controls and its members, run by DoDataExchange. Loading
// writes the member into the control, saving reads it back. A number that does not parse shows
// the framework's message and fails the exchange at that control.

// Makes `control` take over the control `id` on the first exchange.
void DDX_Control(CDataExchange *pDX, UINT id, CWnd &control);
void DDX_Text(CDataExchange *pDX, UINT id, CString &value);
void DDX_Text(CDataExchange *pDX, UINT id, int &value);
void DDX_Text(CDataExchange *pDX, UINT id, UINT &value);
void DDX_Text(CDataExchange *pDX, UINT id, long &value);
void DDX_Text(CDataExchange *pDX, UINT id, double &value);
void DDX_Check(CDataExchange *pDX, UINT id, int &value);
// A group of radio buttons: `id` is its first control, the group ends before the next control with
// WS_GROUP. The value is the index of the checked radio button among the group's radio buttons,
// hidden ones included; -1 when none is checked. Loading checks that one and clears the others.
void DDX_Radio(CDataExchange *pDX, UINT id, int &value);
// The position of a trackbar.
void DDX_Slider(CDataExchange *pDX, UINT id, int &value);
