/*
 * Builds a small live preview of one calendar day for an edit dialog and writes the result back.
 * The constructor makes a document and a view, puts in a copy of the day's graphic and a locked
 * text component, then scales the view to the cell's shape. Editing works on those copies; the
 * dialog's cell contents change only in Commit. m_pTextView and m_pGraphicView point at component
 * views without owning them, and m_fGraphicReplaced records that the graphic was exchanged or
 * removed.
 */
#include "editors/dayprev/RDayPreviewController.h"

#include "editors/REditDayDialogs.h"
#include "editors/dayprev/RDayPreviewDocument.h"
#include "editors/dayprev/RDayPreviewView.h"
#include "framework/ScreenResolution.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentCopy.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RTextDefaultsInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework_templates/Rounding.h"

#include <algorithm>

namespace
{
constexpr int kDefaultTextSize = 240;

// Asks the view for an interface and hands it over under its own type. A missing interface, or one
// of another type, ends in an exception.
template <class TInterface>
std::unique_ptr<TInterface> InterfaceOf(const RComponentView& view, YInterfaceId id)
{
    std::unique_ptr<RInterface> found = view.GetInterface(id);
    auto* typed = dynamic_cast<TInterface*>(found.get());
    if (typed == nullptr)
        ThrowException(kUnknownError);
    // Released only after the cast succeeded, so a throw above still frees the object.
    found.release();
    return std::unique_ptr<TInterface>(typed);
}

RComponentManager& Manager()
{
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        ThrowException(kUnknownError);
    return *manager;
}

// Days whose text was stored before it was rich text, and empty days, are
// plain text.
void SetCellText(RTextInterface& text, const RMBCString& value)
{
    try
    {
        text.SetText(value, kTextFlagRichText);
    }
    catch (YException code)
    {
        // Only a format error leads to the plain-text try; other codes go on to the caller.
        if (code != kDataFormatInvalid)
            throw;
        text.SetText(value, 0);
    }
}

// The area of the dialog's day cell, in a calendar of the dialog's size.
RRealRect CellArea(const REditGenericDayDialog& dialog, int areaKind)
{
    // Without a query there are no cell measures; PlaceGraphic and FitToCell test the sides before
    // dividing by them.
    const RCalendarQuery* query = dialog.GetQuery();
    if (query == nullptr)
        return RRealRect();
    const RIntSize& size = dialog.GetReferenceSize();
    return query->GetCellArea(dialog.GetCellContents()->dayIndex,
                              RRealSize(float(size.width), float(size.height)), areaKind);
}
} // namespace

RDayPreviewController::RDayPreviewController(REditGenericDayDialog* dialog, int controlId) : m_pDialog(dialog)
{
    RWaitCursor wait;
    // Later methods use the cell contents without testing them, so they must be there from the
    // start.
    if (m_pDialog == nullptr || m_pDialog->GetCellContents() == nullptr)
        ThrowException(kUnknownError);
    m_pDocument = std::make_unique<RDayPreviewDocument>();
    m_pView.reset(static_cast<RDayPreviewView*>(m_pDocument->CreateView(dialog, controlId)));
    m_pDocument->AddRView(m_pView.get());
    CopyGraphic();
    CreateText();
    FitToCell();
}

RDayPreviewController::~RDayPreviewController() = default;

void RDayPreviewController::CopyGraphic()
{
    const RCellContents& contents = *m_pDialog->GetCellContents();
    // Working on a copy leaves the cell's own graphic as it is until Commit.
    if (contents.graphic != nullptr)
        PlaceGraphic(CopyComponent(*contents.graphic));
}

void RDayPreviewController::PlaceGraphic(std::unique_ptr<RComponentDocument> copy)
{
    // Placed as the calendar draws it: fitted into the picture area, centred.
    const RRealRect area = CellArea(*m_pDialog, kCellAreaPicture);
    const RRealSize size = copy->GetSize();
    // An empty picture or area gives no usable scale, so the frame then stays as it came.
    if (size.width > 0 && size.height > 0 && area.Width() > 0 && area.Height() > 0)
    {
        // The smaller ratio wins: 400 by 200 in an area of 300 by 300 gives 0.75, so 300 by 150
        // with 75 above and below. Small pictures are enlarged the same way.
        const float fit = std::min(area.Width() / size.width, area.Height() / size.height);
        const RRealSize fitted(size.width * fit, size.height * fit);
        const float left = area.left + (area.Width() - fitted.width) / 2;
        const float top = area.top + (area.Height() - fitted.height) / 2;
        copy->SetFrame(RRealVectorRect(RRealRect(left, top, left + fitted.width, top + fitted.height)));
    }
    // Taken before the move empties copy; it serves to look up the component's view.
    RComponentDocument* graphic = copy.get();
    m_pDocument->AddComponent(std::move(copy));
    m_pGraphicView = m_pView->GetComponentView(graphic);
}

void RDayPreviewController::ReplaceGraphic(std::unique_ptr<RComponentDocument> graphic)
{
    if (m_pGraphicView != nullptr)
        m_pDocument->RemoveComponent(m_pGraphicView->GetComponentDocument());
    m_pGraphicView = nullptr;
    // Lets Commit tell a removed graphic from a day that never had one.
    m_fGraphicReplaced = true;
    if (graphic != nullptr)
        PlaceGraphic(std::move(graphic));
    Invalidate();
}

std::unique_ptr<RComponentDocument> RDayPreviewController::CreatePlaceholderGraphic()
{
    // The component goes to the caller and is not added to the document here; ReplaceGraphic can
    // do that.
    return Manager().CreateNewComponent(RMBCString("SquareGraphic"), m_pDocument.get(), m_pView.get(),
                                        RComponentAttributes(),
                                        RRealVectorRect(CellArea(*m_pDialog, kCellAreaPicture)), 0);
}

void RDayPreviewController::CreateText()
{
    RComponentAttributes attributes;
    attributes.SetSelectable(false);
    attributes.SetLocked(true);
    attributes.SetCanChangeLockState(false);
    std::unique_ptr<RComponentDocument> component =
        Manager().CreateNewComponent(RMBCString("Text"), m_pDocument.get(), m_pView.get(), attributes,
                                     RRealVectorRect(CellArea(*m_pDialog, kCellAreaText)), 0);
    if (component == nullptr)
        ThrowException(kUnknownError);
    RComponentDocument* text = component.get();
    m_pDocument->AddComponent(std::move(component));
    m_pTextView = m_pView->GetComponentView(text);
    // The whole preview is the cell: no frame marks the text being typed.
    m_pTextView->SetRenderActiveFrame(false);

    SetCellText(*InterfaceOf<RTextInterface>(*m_pTextView, kTextInterfaceId),
                m_pDialog->GetCellContents()->text);
    const std::unique_ptr<RTextDefaultsInterface> defaults =
        InterfaceOf<RTextDefaultsInterface>(*m_pTextView, kTextDefaultsInterfaceId);
    defaults->SetVerticalAlignment(0);
    defaults->SetWordWrap(true);
    defaults->SetFontSize(kDefaultTextSize);
    defaults->SetInnerMargins(0, 0);
}

void RDayPreviewController::FitToCell()
{
    const RRealRect cell = CellArea(*m_pDialog, kCellAreaWhole);
    const float a = cell.Width();
    const float b = cell.Height();
    // A cell without width or height has no shape to fit to.
    if (!(a > 0) || !(b > 0))
        return;
    const RRealSize view = m_pView->GetSize();
    float width = view.width;
    float height = view.height;
    // With a square view of 300 and a cell of 100 by 200 the width becomes 150; a cell of 200 by
    // 100 cuts the height instead.
    if (a < b)
        width = height * a / b;
    else
        height = width * b / a;

    const SIZE dpi = GetScreenResolution();
    const LONG newWidth = RoundToLong(double(RoundToLong(width)) * dpi.cx / kLogicalUnitsPerInch);
    const LONG newHeight = RoundToLong(double(RoundToLong(height)) * dpi.cy / kLogicalUnitsPerInch);
    if (m_pView->GetSafeHwnd())
    {
        RECT old{};
        m_pView->GetWindowRect(&old);
        POINT corner{old.left, old.top};
        // GetWindowRect answers screen coordinates, but MoveWindow places a child in its parent's
        // client area.
        if (CWnd* parent = m_pView->GetParent())
            parent->ScreenToClient(&corner);
        const LONG oldWidth = old.right - old.left;
        const LONG oldHeight = old.bottom - old.top;
        // Half the size difference keeps the centre in place: going from 300 to 150 pixels moves
        // the corner by 75.
        m_pView->MoveWindow(int(corner.x + (oldWidth - newWidth) / 2),
                            int(corner.y + (oldHeight - newHeight) / 2), int(newWidth), int(newHeight), TRUE);
    }
    // Both factors are equal because the sides share the cell's ratio: 150 / 100 and 300 / 200 are
    // both 1.5. The offset brings the cell's corner to the view's origin.
    m_pView->SetCellTransform(RRealSize(width / a, height / b), RRealPoint(-cell.left, -cell.top));
}

void RDayPreviewController::Commit()
{
    RCellContents& contents = *m_pDialog->GetCellContents();
    contents.text = InterfaceOf<RTextInterface>(*m_pTextView, kTextInterfaceId)->GetText(kTextFlagRichText);
    if (m_pGraphicView != nullptr)
    {
        // The cell owns the copy from now on; the graphic it replaces goes
        // with its last owner.
        contents.graphic = m_pDocument->RemoveComponent(m_pGraphicView->GetComponentDocument());
        // The component has left the document, so its view must not be used again; the preview has
        // no graphic after this.
        m_pGraphicView = nullptr;
    }
    else if (m_fGraphicReplaced)
        contents.graphic.reset();
}

void RDayPreviewController::Invalidate()
{
    m_pDocument->InvalidateAllViews(true);
}
