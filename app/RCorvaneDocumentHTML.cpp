// The project as a web page: a JPEG of each panel the page shows, then the
// page, whose texts are the resource templates filled with the title and the
// pictures' names.
#include "app/HTMLExport.h"
#include "app/RCorvaneDocument.h"
#include "framework/core/RAlert.h"
#include "framework/core/StringSource.h"
#include "framework/graphics/RColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "framework/storage/RFileStream.h"
#include "framework_templates/Rounding.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace
{
constexpr YResourceId kOneImagePage = 7997;
constexpr YResourceId kTwoImagePage = 7998;
constexpr YResourceId kThreeImagePage = 7999;
constexpr YResourceId kThreeImagePageEnd = 7941;
constexpr YResourceId kImageExtension = 7624;
constexpr EProjCategory kBannerCategory = 11;
constexpr std::uint32_t kImageDepth = 24;

// Gives the string resource that MakeHTMLImageName appends to a picture's name, so that the
// pictures of one page get separate files. The ids do not run in the order of the kinds: 1 gives
// 7829 and 2 gives 7828. The 0 for other kinds means no suffix.
YResourceId SuffixOf(int kind)
{
    switch (kind)
    {
    case 0: return 7827;
    case 1: return 7829;
    case 2: return 7828;
    default: return 0;
    }
}

// How many pictures a category's page shows: 0 for kinds that have no page.
int ImagesOf(EProjCategory category)
{
    switch (category)
    {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 11: case 14: case 15:
    case 16: case 17:
        return 1;
    case 10:
        return 2;
    case 4: case 12:
        return 3;
    default:
        return 0;
    }
}

// Text for an HTML text or attribute: markup characters as references.
std::string EscapeHTML(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        switch (c)
        {
        // The loop reads the source text and writes to a separate string, so the "&" of a
        // reference just added is not escaped a second time: "a<b" becomes "a&lt;b", not
        // "a&amp;lt;b".
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    return escaped;
}

// A file name as one relative URL path segment, so "#", "?" or "%" in it
// still name the file.
std::string EncodePathSegment(const std::string& name)
{
    std::string encoded;
    for (const char c : name)
    {
        // Where char is signed, a byte above 0x7F would widen to a negative int and print as eight
        // hex digits. As an unsigned value, 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else
        {
            // Exactly one "%", two hex digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            encoded += hex;
        }
    }
    return encoded;
}

// A picture's name as the page's templates take it.
RMBCString ImageArgument(const RMBCString& name)
{
    // The order matters: "a&b.jpg" first becomes "a%26b.jpg", which holds nothing left to escape.
    // Escaping first would encode the reference itself, and the link would name another file.
    return RMBCString(EscapeHTML(EncodePathSegment(name.ToStdString())));
}
} // namespace

// Derives the picture's place from the page's path. The folder keeps its final slash, so folder
// and name can simply be joined: "/out/card.v1.htm" gives "/out/" and a name starting with
// "card.v1". A path without a slash gives "./". Writing and deleting both get their names here,
// which keeps them in step.
void MakeHTMLImageName(int kind, const RMBCString& path, RMBCString& folder, RMBCString& name)
{
    const std::string page = path.ToStdString();
    const std::size_t slash = page.rfind('/');
    folder = RMBCString(slash == std::string::npos ? std::string("./") : page.substr(0, slash + 1));
    std::string image = slash == std::string::npos ? page : page.substr(slash + 1);
    // Cut at the last dot, so that "card.v1.htm" and "card.v2.htm" keep apart.
    if (const std::size_t dot = image.rfind('.'); dot != std::string::npos)
        image.erase(dot);
    if (const YResourceId suffix = SuffixOf(kind))
        image += LoadFrameworkString(suffix).ToStdString();
    image += "." + LoadFrameworkString(kImageExtension).ToStdString();
    name = RMBCString(image);
}

void DeleteHTMLImages(const RMBCString& path)
{
    // Tries all three kinds whatever the page now shows, so a page that went from three pictures
    // to one leaves no old ones behind. A file that is not there is no error, as the result of
    // unlink is ignored.
    for (int kind = 0; kind < 3; ++kind)
    {
        RMBCString folder;
        RMBCString name;
        MakeHTMLImageName(kind, path, folder, name);
        ::unlink((folder.ToStdString() + name.ToStdString()).c_str());
    }
}

// Fits a panel into maxSize with its proportions kept. It shrinks but does not enlarge, and
// neither side comes out below 1. The document must have a project and panelIndex must name one of
// its panels, since both are used unchecked.
RIntSize GetHTMLImageSize(RCorvaneDocument& document, const RIntSize& maxSize, int panelIndex)
{
    RProject& project = *document.GetProject();
    RPrinter* printer = document.GetPrinterA() ? document.GetPrinterA()
                                               : RPrintManager::GetPrintManager().GetDefaultPrinter();
    // Holds the printer's paper preference while the project's paper and orientation stand in for
    // it. It stays empty when the document has no printer and there is no default one either.
    std::optional<RPaperPreferenceSaver> saver;
    if (printer != nullptr)
        saver.emplace(RPaperPreferenceSaver::Prefer(*printer, static_cast<RPrinter::EPaperSize>(project.GetPaperSize()),
                                                    project.GetOrientation() != 0 ? RPrinter::kLandscape
                                                                                  : RPrinter::kPortrait));
    LONG boundWidth = maxSize.width;
    LONG boundHeight = maxSize.height;
    // A banner's picture spans all its sheets, so the bounds grow with the tile grid: 400 by 300
    // with a grid of 3 by 1 allows 1200 by 300.
    if (project.GetProjectCategory() == kBannerCategory)
    {
        const RIntSize sheets = project.GetTileGrid();
        boundWidth = RoundToLong(double(boundWidth) * sheets.width);
        boundHeight = RoundToLong(double(boundHeight) * sheets.height);
    }
    const RIntRect panel = project.GetPanel(panelIndex)->GetThirdRect();
    // At least 1, because both sides are divisors below.
    LONG width = std::max<LONG>(panel.Width(), 1);
    LONG height = std::max<LONG>(panel.Height(), 1);
    const float widthRatio = float(boundWidth) / float(width);
    const float heightRatio = float(boundHeight) / float(height);
    if (widthRatio < 1 || heightRatio < 1)
    {
        // The smaller ratio decides, so that both sides fit. An 800 by 600 panel in 400 by 400 has
        // ratios 0.5 and about 0.67: the width becomes 400 and the height 600 * 0.5 = 300.
        if (heightRatio > widthRatio)
            width = boundWidth, height = LONG(float(height) * widthRatio);
        else
            width = LONG(float(width) * heightRatio), height = boundHeight;
    }
    if (saver)
        saver->Restore();
    // A long, thin panel can truncate to 0: 10000 by 5 fitted to a width of 400 has a height of
    // 0.2, which is raised to 1.
    return RIntSize(std::max<LONG>(width, 1), std::max<LONG>(height, 1));
}

// Draws one picture and writes it beside the page, handing back its plain file name, not yet
// encoded for the page. The panel index also serves as the kind that picks the name's suffix.
// Failure to draw or to write throws.
void ExportHTMLImage(RCorvaneDocument& document, int panelIndex, const RMBCString& path, RMBCString& name,
                     bool fWholeBanner)
{
    const RIntSize size = GetHTMLImageSize(document, kHTMLImageMaxSize, panelIndex);
    RMBCString folder;
    MakeHTMLImageName(panelIndex, path, folder, name);
    const std::unique_ptr<RBitmapImage> image(
        fWholeBanner ? document.GetPreviewBitmap(size, RSolidColor(kColorWhite), kImageDepth)
                     : document.GetProject()->GetPanel(panelIndex)->CreateBitmap(size, RColor(kColorWhite), kImageDepth));
    if (image == nullptr)
        ThrowException(kUnknownError);
    RImageLibrary library;
    if (!library.ExportImage(*image, RMBCString(folder.ToStdString() + name.ToStdString()),
                             RImageLibrary::kImageFormatJpeg))
        ThrowException(library.GetLastException());
}

void RCorvaneDocument::WriteHTML(const RMBCString& path)
{
    // Comes before any export, since the new pictures can take the same names as the old ones.
    DeleteHTMLImages(path);
    const RMBCString title(EscapeHTML(GetTitle().GetString()));
    const EProjCategory category = m_pProject ? m_pProject->GetProjectCategory() : -1;
    // A set asks only for panels the project has: a one-panel post card
    // shows the one picture.
    const int images = m_pProject ? std::min(ImagesOf(category), m_pProject->GetPanelCount()) : 0;
    const auto exportPanel = [&](int panel)
    {
        RMBCString name;
        ExportHTMLImage(*this, panel, path, name, category == kBannerCategory);
        return ImageArgument(name);
    };
    RMBCString first;
    RMBCString second;
    if (images >= 3)
    {
        const RMBCString front = exportPanel(0);
        const RMBCString back = exportPanel(2);
        const RMBCString inside = exportPanel(1);
        first = RAlert::FormatAlertString(kThreeImagePage, {title, front, front, back, back});
        second = RAlert::FormatAlertString(kThreeImagePageEnd, {inside, inside});
    }
    else if (images == 2)
    {
        // A category of three pictures also lands here when its project has two panels, so the
        // back is panel 1 here but panel 2 above.
        const RMBCString front = exportPanel(0);
        const RMBCString back = exportPanel(1);
        first = RAlert::FormatAlertString(kTwoImagePage, {title, front, front, back, back});
    }
    else if (images == 1)
    {
        const RMBCString only = exportPanel(0);
        first = RAlert::FormatAlertString(kOneImagePage, {title, only, only});
    }
    // Opened only after the exports, so a picture that fails throws before the page's file is
    // touched. With no pictures both pieces are empty and nothing is written to it.
    RFileStream stream(path, 3);
    for (const RMBCString* piece : {&first, &second})
        if (!piece->IsEmpty())
            stream.Write(std::uint32_t(piece->ToStdString().size()), piece->c_str());
    stream.Close();
}
