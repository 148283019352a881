// Fills a combo box from a font list as the application globals hold it:
// face names separated by "|", one entry per face, in list order.
#pragma once

#include "framework/text/RMBCString.h"

#include <string>
#include <string_view>
#include <vector>

class CWnd;

// The faces of a font list in order; empty names are passed over.
std::vector<std::string> SplitFontList(std::string_view fontList);

// Empties the combo first, so that a refill replaces the faces; empty
// names are passed over.
void ParseAndPutInComboBox(const RMBCString& fontList, CWnd& combo);
