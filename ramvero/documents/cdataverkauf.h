#pragma once

#include "ramvero/documents/cdataertrag.h"

// The inputs of a sale yield calculation (*.rvk).
class CDataVerkauf : public CDataErtrag
{
    DECLARE_SERIAL(CDataVerkauf)
};
