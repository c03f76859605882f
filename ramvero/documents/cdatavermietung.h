#pragma once

#include "ramvero/documents/cdataertrag.h"

// The inputs of a rental yield calculation (*.rvm).
class CDataVermietung : public CDataErtrag
{
    DECLARE_SERIAL(CDataVermietung)
};
