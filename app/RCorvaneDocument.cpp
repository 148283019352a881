/*
 * Keeps one project alive inside a framework document and passes the framework's questions and
 * commands on to it. CreateProject builds the project from its params, lays it out for a printer
 * and installs it through SetProject, which also hands over the window's active state. Questions
 * about views and components go through GetActiveView, which prefers the current panel's own view
 * and otherwise falls back on the base document. New and pasted components become undoable
 * actions, while printing, previews and rendering are delegated to the project. Most methods
 * accept a document without a project, because the window exists before the project is made and
 * outlives FreeDocumentContents.
 */
#include "app/RCorvaneDocument.h"

#include "app/RCorvaneMainframe.h"
#include "app/RHTMLFileFormat.h"
#include "app/RIkd5FileFormat.h"
#include "app/RIkd5ReadyMadeFileFormat.h"
#include "framework/actions/RComponentActions.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ErrorCodes.h"
#include "framework/documents/RSaveAsData.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework/views/RPaneView.h"
#include "framework_templates/RCommandUI.h"
#include "online/REGreetingProject.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CView.h"
#include "platform/shell/CWinApp.h"
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "printing/RMergeListChooserDialog.h"
#include "printing/RSelectListTypeDialog.h"
#include "projects/ProjectClass.h"
#include "projects/RBannerProject.h"
#include "projects/RBusinessCardProject.h"
#include "projects/RCalendarProject.h"
#include "projects/REnvelopeProject.h"
#include "projects/RGreetingCardProject.h"
#include "projects/RLabelProject.h"
#include "projects/RNotepadProject.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RPhotoProject.h"
#include "projects/RPostCardProject.h"
#include "projects/RProject.h"
#include "projects/RRoundLabelProject.h"
#include "projects/RTrifoldBrochureProject.h"

#include <algorithm>
#include <array>
#include <vector>

RCorvaneDocument::RCorvaneDocument() = default;

namespace
{
// The status bar shows the active project's panels and zoom.
void UpdateStatusBarLayout()
{
    // The cast gives null when there is no main window or it is of another class, so documents may
    // call this at such times too.
    if (auto* frame = dynamic_cast<RCorvaneMainframe*>(AfxGetMainWnd()))
        frame->UpdateStatusBarLayout();
}
} // namespace

RCorvaneDocument::~RCorvaneDocument()
{
    // The body of a destructor runs before the members are destroyed, so m_pProject still exists
    // during this call.
    UpdateStatusBarLayout();
}

void RCorvaneDocument::OnXActivate(bool fActivating)
{
    RStandaloneDocument::OnXActivate(fActivating);
    // Stored before the project is looked at, so an activation that comes while there is no
    // project is remembered for SetProject.
    m_fActive = fActivating;
    if (m_pProject)
        m_pProject->Activate(fActivating);
    UpdateStatusBarLayout();
}

const RCorvaneDocument::YCommandMap RCorvaneDocument::m_CommandMap{
    YCommandMap::RouteFunction(&RCorvaneDocument::GetProject),
    YCommandMap::HandleAndUpdateCommand(kSaveAsHTMLCommand, &RCorvaneDocument::OnSaveAsHTML,
                                        &RCorvaneDocument::OnUpdateSaveAsHTML),
    YCommandMap::HandleAndUpdateCommand(kMergeListCommand, &RCorvaneDocument::OnMergeList,
                                        &RCorvaneDocument::OnUpdateMergeList),
};

// Chooses the class from the project information in the params; the caller gets an object that is
// not yet initialised. Only greeting cards, business cards, post cards and trifold brochures are
// told whether they come from a file. For kNone, or a value outside the cases, it throws.
std::unique_ptr<RProject> RCorvaneDocument::MakeProject(const RProjectParams& params, bool fromFile)
{
    switch (GetProjectClass(params.GetProjInfo()))
    {
    case EProjectClass::kPlain:
        return std::make_unique<RProject>(this, params);
    case EProjectClass::kLabel:
        return std::make_unique<RLabelProject>(this, params);
    case EProjectClass::kCalendar:
        return std::make_unique<RCalendarProject>(this, params);
    case EProjectClass::kGreetingCard:
        return std::make_unique<RGreetingCardProject>(this, params, fromFile);
    case EProjectClass::kEnvelope:
        return std::make_unique<REnvelopeProject>(this, params);
    case EProjectClass::kBusinessCard:
        return std::make_unique<RBusinessCardProject>(this, params, fromFile);
    case EProjectClass::kNotepad:
        return std::make_unique<RNotepadProject>(this, params);
    case EProjectClass::kPostCard:
        return std::make_unique<RPostCardProject>(this, params, fromFile);
    case EProjectClass::kBanner:
        return std::make_unique<RBannerProject>(this, params);
    case EProjectClass::kTrifoldBrochure:
        return std::make_unique<RTrifoldBrochureProject>(this, params, fromFile);
    case EProjectClass::kEGreeting:
        return std::make_unique<REGreetingProject>(this, params);
    case EProjectClass::kPhoto:
        return std::make_unique<RPhotoProject>(this, params);
    case EProjectClass::kRoundLabel:
        return std::make_unique<RRoundLabelProject>(this, params);
    case EProjectClass::kNone:
        break;
    }
    // No document lives without a project.
    ThrowException(kNoProjectClass);
}

// The new project stays in a local pointer until Initialize has succeeded. If MakeProject or
// Initialize throws, the document still holds its earlier project and params.
void RCorvaneDocument::CreateProject(const RProjectParams& params, bool fromFile, bool checkPaper)
{
    std::unique_ptr<RProject> project = MakeProject(params, fromFile);
    // Initialize needs a printer to lay out for. ReadContents sets the stored printer beforehand,
    // so a file is laid out for that one; a document without a printer takes the default and keeps
    // it.
    if (GetPrinterA() == nullptr)
        SetPrinterA(RPrintManager::GetPrintManager().GetDefaultPrinter());
    project->Initialize(GetPrinterA(), fromFile ? 1 : 0, checkPaper);
    SetProject(std::move(project));
    m_Params = params;
}

// Puts the project's name between the prefix and the rest of the current title. With the prefix
// "Project", the title "Project3" and the default title "Banner", the result is "Project Banner
// 3". Only the prefix's length is used to cut, so the current title must still begin with it, and
// a second call would insert the name again.
void RCorvaneDocument::SetDefaultTitle()
{
    if (!m_pProject)
        return;
    const RMBCString prefix = RResourceManager::GetResourceManager().GetResourceString(kDefaultTitleStringId);
    const std::string current = GetTitle().GetString();
    const std::string start = prefix.c_str();
    std::string title = start + " " + m_pProject->GetDefaultTitle().c_str() + " ";
    // A title no longer than the prefix has nothing to carry over; the test also keeps substr from
    // throwing on a start beyond the end.
    if (current.size() > start.size())
        title += current.substr(start.size());
    SetTitle(title.c_str());
}

void RCorvaneDocument::OnUpdateSaveAsHTML(RCommandUI& commandUI)
{
    // A sheet of labels makes no page.
    const EProjCategory category = m_pProject ? m_pProject->GetProjectCategory() : -1;
    if (!m_pProject || category == kLabelCategory || category == kRoundLabelCategory)
        commandUI.Disable();
    else
        commandUI.Enable();
}

void RCorvaneDocument::OnSaveAsHTML()
{
    std::string name = GetDocumentFilename().GetString();
    // With an empty file name the title supplies the suggested name.
    if (name.empty())
        name = GetTitle().GetString();
    if (const std::size_t dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    RSaveAsHTMLData data{RMBCString(name)};
    data.GetFormats().Add(std::make_unique<RHTMLFileFormat>(this));
    (void)OnFileSave(true, data);
}

void RCorvaneDocument::OnUpdateMergeList(RCommandUI& commandUI)
{
    m_pProject != nullptr ? commandUI.Enable() : commandUI.Disable();
}

void RCorvaneDocument::OnMergeList()
{
    // This may first ask for the kind of list. Null then means that the user cancelled or chose no
    // known kind. A list made here stays with the document even if the chooser below is cancelled.
    RMergeData* data = GetMergeData(true);
    if (data == nullptr)
        return;
    RMergeListChooserDialog dialog(*data, data->GetListKind() == 1 ? RListConfiguration::kAddressListPath
                                                                   : RListConfiguration::kCustomListPath);
    if (dialog.DoModal() != IDOK)
        return;
    // The list's file and the chosen entries are kept with the project.
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr);
}

void RCorvaneDocument::InitialUpdate()
{
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!docTemplate)
        return;
    // Several views can share one frame, so each frame is collected once: three views in two
    // frames give two updates. The view list has been walked to its end before a frame is updated,
    // so the updates cannot disturb the loop.
    std::vector<CFrameWnd*> frames;
    for (CView* view : CDocument::GetViews())
        if (CFrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    for (CFrameWnd* frame : frames)
        docTemplate->InitialUpdateFrame(frame, this, TRUE);
    // The window was activated when it was made, before its project and view
    // were ready: the status bar learns of them now.
    UpdateStatusBarLayout();
}

// Takes ownership; null removes the project. The order matters: the old project must be
// deactivated while it still exists, since the assignment deletes it. The new one is activated
// only once m_pProject points to it, so code that asks the document meanwhile finds the right
// project. m_Params is not touched here.
void RCorvaneDocument::SetProject(std::unique_ptr<RProject> project)
{
    if (m_fActive && m_pProject)
        m_pProject->Activate(false);
    m_pProject = std::move(project);
    if (m_fActive && m_pProject)
        m_pProject->Activate(true);
}

void RCorvaneDocument::InvalidateAllViews(bool erase)
{
    // Counted before the repaints, so code they run already sees the new number.
    ++m_nInvalidations;
    RStandaloneDocument::InvalidateAllViews(erase);
    UpdateAllViews(nullptr);
}

RComponentAttributes RCorvaneDocument::GetDefaultComponentAttributes(const RMBCString& componentType)
{
    return RComponentAttributes::GetDefaultComponentAttributes(componentType);
}

RComponentAttributes RCorvaneDocument::GetDefaultObjectAttributes(const RMBCString& componentType)
{
    // The overridable question gets the same answer as the static one, which can be asked without
    // a document.
    return GetDefaultComponentAttributes(componentType);
}

RView* RCorvaneDocument::GetActiveView() const
{
    RPanel* panel = m_pProject ? m_pProject->GetCurrentPanel() : nullptr;
    if (panel != nullptr && panel->GetPanelView() != nullptr)
        return panel->GetPanelView();
    // Until a panel has its own view, the window's view shows the project.
    return RStandaloneDocument::GetActiveView();
}

int RCorvaneDocument::GetViewIndex(const RView* view) const
{
    // A panel's position is its view's index: the view of the third panel gives 2. Panels without
    // a view are passed over, so a null argument never matches one of them. Other views get the
    // base document's numbering.
    if (m_pProject)
        for (int index = 0; index < m_pProject->GetPanelCount(); ++index)
            if (RPanel* panel = m_pProject->GetPanel(index);
                panel->GetPanelView() != nullptr && panel->GetPanelView() == view)
                return index;
    return RStandaloneDocument::GetViewIndex(view);
}

RView* RCorvaneDocument::GetViewByIndex(int index) const
{
    // The counterpart of GetViewIndex. A missing panel, or one without its own view, leaves the
    // index to the base document.
    if (RPanel* panel = m_pProject ? m_pProject->GetPanel(index) : nullptr;
        panel != nullptr && panel->GetPanelView() != nullptr)
        return panel->GetPanelView();
    return RStandaloneDocument::GetViewByIndex(index);
}

RComponentDocument* RCorvaneDocument::GetComponentWithUniqueId(std::uint32_t uniqueId) const
{
    RView* view = GetActiveView();
    if (view == nullptr)
        return nullptr;
    // Searches in stacking order and returns the first match; components on panels other than the
    // current one are not found.
    for (RComponentView* componentView : view->GetZOrderState())
    {
        RComponentDocument* component = componentView->GetComponentDocument();
        if (component->GetComponentAttributes().GetUniqueId() == uniqueId)
            return component;
    }
    return nullptr;
}

bool RCorvaneDocument::CanInsertComponent(const RMBCString& componentType) const
{
    static constexpr std::array<const char*, 6> kNeverInserted{
        "Yearly Calendar", "Monthly Calendar", "Weekly Calendar",
        "Daily Calendar",  "SpecialHeadline",  "VerticalSpecialHeadline",
    };
    // These names are refused before the project is asked, so no project can allow them.
    for (const char* name : kNeverInserted)
        if (componentType == RMBCString(name))
            return false;
    return m_pProject != nullptr && m_pProject->CanAddComponent(componentType);
}

void RCorvaneDocument::FreeDocumentContents()
{
    // GetActiveView finds the panel's view through the project, so the component being edited must
    // be deactivated before SetProject(nullptr) deletes the project. The base document's contents
    // go last.
    if (m_pProject)
        if (RView* view = GetActiveView())
            view->DeactivateComponent();
    SetProject(nullptr);
    RStandaloneDocument::FreeDocumentContents();
}

void RCorvaneDocument::AddComponentAction(std::unique_ptr<RComponentDocument> component, bool fNew)
{
    if (!component)
        return;
    RView* view = GetActiveView();
    // Read now because the component is moved into the action further down. Without a view the
    // point is the component's own centre, so it stays where it is.
    const RRealRect bounds = component->GetBoundingRect();
    const RRealPoint point = view != nullptr
                                 ? view->GetInsertionPoint(RRealSize(bounds.Width(), bounds.Height()))
                                 : bounds.GetCenterPoint();
    IComponentSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    // The component joins the document its view shows: the current panel's own
    // components. The step is still recorded in this document's undo history.
    RDocument* target = view != nullptr && view->GetRDocument() != nullptr ? view->GetRDocument() : this;
    if (fNew)
    {
        // A new component is shifted so that its centre lands on the insertion point. With its
        // centre at (1000, 500) and the point at (3000, 2000), it moves by (2000, 1500). A pasted
        // one is not moved here; its action receives the point instead.
        const RRealPoint centre = bounds.GetCenterPoint();
        component->Offset(point.x - centre.x, point.y - centre.y);
        SendAction(std::make_unique<RNewComponentAction>(std::move(component), target, selection,
                                                         kAddComponentUndoId));
    }
    else
        SendAction(
            std::make_unique<RPasteComponentHereAction>(target, std::move(component), point, selection));
}

RMergeData* RCorvaneDocument::GetMergeData(bool fCreate)
{
    // The base class is called by name because an unqualified call would come back to this
    // override. An existing list is returned without a dialog.
    if (!fCreate || RStandaloneDocument::GetMergeData(false) != nullptr)
        return RStandaloneDocument::GetMergeData(false);
    RSelectListTypeDialog dialog;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    if (dialog.m_nListType == 1)
        SetMergeData(std::make_unique<RAddressMergeData>());
    else if (dialog.m_nListType == 2)
        SetMergeData(std::make_unique<RCustomMergeData>());
    else
        return nullptr;
    // The document keeps the list it made: it writes its kind and deletes it.
    m_MergeDataKind = static_cast<std::uint32_t>(dialog.m_nListType);
    return RStandaloneDocument::GetMergeData(false);
}

void RCorvaneDocument::GetSaveFileFormats(RFileFormatCollection& formats)
{
    formats.Add(std::make_unique<RIkd5FileFormat>(this));
    if (RApplication::m_gsApplicationGlobals.m_fAuthoring)
        formats.Add(std::make_unique<RIkd5ReadyMadeFileFormat>(this));
}

void RCorvaneDocument::SetDefaultFileFormat()
{
    InstallDefaultFileFormat(std::make_unique<RIkd5FileFormat>(this));
}

bool RCorvaneDocument::OnSave()
{
    // An unchanged document opened from a ready-made is marked as changed before the base class
    // saves it.
    if (!GetUndoManager().DocDirty() && IsReadyMadeFile(RMBCString(GetDocumentFilename().GetString())))
        GetUndoManager().ForceDocDirty();
    return RStandaloneDocument::OnSave();
}

bool RCorvaneDocument::PreparePrinting(bool fQuick)
{
    if (!m_pProject)
        return false;
    const EProjCategory category = m_pProject->GetProjectCategory();
    // A quick print of a banner returns true at once, while one of a label sheet (category 6 or
    // 16) still goes to the project's own preparation.
    if (fQuick && category != kLabelCategory && category != kRoundLabelCategory)
        return true;
    return m_pProject->PreparePrinting();
}

void RCorvaneDocument::Print(RCancelPrintingSignal* cancelSignal)
{
    if (m_pProject)
        m_pProject->Print(cancelSignal);
}

bool RCorvaneDocument::CanPrint() const
{
    return m_pProject && m_pProject->CanPrint();
}

RBitmapImage* RCorvaneDocument::GetPreviewBitmap(const RIntSize& size, const RSolidColor& background,
                                                 std::uint32_t depth)
{
    return m_pProject ? m_pProject->GetPreviewBitmap(size, RColor(background), depth) : nullptr;
}

const RFontSizeInfo* RCorvaneDocument::GetFontSizeInfo() const
{
    // This is a pointer to the project's information, not a copy, so ask again after the project
    // has been replaced.
    return m_pProject ? &m_pProject->GetProjInfo().m_FontSizes : nullptr;
}

void RCorvaneDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                              const RRealSize& size) const
{
    // The components are drawn first and the project afterwards, on the same surface.
    RStandaloneDocument::Render(surface, transform, clip, size);
    if (!m_pProject)
        return;
    if (surface.IsPrinting())
    {
        // The print form takes a printer argument, but here the surface is the target. A
        // default-constructed printer stands in for the document's own for this one call, and
        // there is no cancel signal.
        RPrinter unattached;
        m_pProject->PrintToSurface(surface, transform, &unattached, clip, nullptr);
    }
    else
        m_pProject->Render(surface, transform, clip);
}
