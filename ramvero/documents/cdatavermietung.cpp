/*
 * Registers the rental record for archives; its behaviour comes from CDataErtrag.
 */
#include "ramvero/documents/cdatavermietung.h"

IMPLEMENT_SERIAL(CDataVermietung, CObject, 4)
