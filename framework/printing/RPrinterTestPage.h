// The printer test page: the printable area framed, the printer's name, and
// an inch scale along the top and left edges of the printable area.
#pragma once

class RPrinter;

// False when the page could not be printed.
bool PrintPrinterTestPage(RPrinter& printer);
