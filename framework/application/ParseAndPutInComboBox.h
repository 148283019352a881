// Fills a combo box from a font list as the application globals hold it:
// face names separated by "|", one entry per face, in list order.
#pragma once

#include "framework/text/RMBCString.h"

class CWnd;

// Empties the combo first, so that a refill replaces the faces; empty
// names are passed over.
void ParseAndPutInComboBox(const RMBCString& fontList, CWnd& combo);
