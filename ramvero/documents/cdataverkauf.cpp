/*
 * Registers the sale record for archives; its behaviour comes from CDataErtrag.
 */
#include "ramvero/documents/cdataverkauf.h"

IMPLEMENT_SERIAL(CDataVerkauf, CObject, 4)
