// The steps of the document's web page export (RCorvaneDocument::WriteHTML):
// the names of the page's pictures and the pictures themselves.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RPoint.h"

class RCorvaneDocument;

// The largest picture of a panel, in pixels; a banner's grows with its sheets.
inline constexpr RIntSize kHTMLImageMaxSize(400, 400);

// The picture of panel kind (0, 1 or 2) for the page at path: the page's
// name cut before its last ".", the kind's suffix, "." and the extension.
// folder is the page's folder with its "/", or "./" when the path has none.
void MakeHTMLImageName(int kind, const RMBCString& path, RMBCString& folder, RMBCString& name);
// Deletes the pictures an earlier export to path left; missing ones are fine.
void DeleteHTMLImages(const RMBCString& path);
// The panel's size fitted into maxSize (times the sheets of a banner),
// keeping its proportions; never smaller than 1 by 1.
RIntSize GetHTMLImageSize(RCorvaneDocument& document, const RIntSize& maxSize, int panelIndex);
// Writes the panel's picture (the whole banner with fWholeBanner) beside the
// page and answers its name in name; a failure throws the image library's code.
void ExportHTMLImage(RCorvaneDocument& document, int panelIndex, const RMBCString& path, RMBCString& name,
                     bool fWholeBanner);
