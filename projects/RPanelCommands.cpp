// The commands on a panel as a page: the printer test, its border, its
// backdrop and its background colour.
#include "projects/RPanel.h"

#include "app/RCorvaneDocument.h"
#include "app/RCorvaneView.h"
#include "framework/actions/RComponentActions.h"
#include "framework/actions/RViewActions.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/documents/RPaneDocument.h"
#include "framework/graphics/RWinColorDlg.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "framework_templates/RCommandUI.h"
#include "platform/dialogs/MessageBox.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

namespace
{
constexpr YCommandId kTestPrinterCommand = 8950;
constexpr YCommandId kNoEffectCommand = 8952;
constexpr YCommandId kChooseBorderCommand = 8382;
constexpr YCommandId kAddBorderCommand = 8966;
constexpr YCommandId kChooseBackdropCommand = 8376;
constexpr YCommandId kBackgroundColorCommand = 8380;
constexpr YCommandId kDeleteBackdropCommand = 8378;

// PutPageComponent chooses between the two texts of a pair: the "new" one when the panel has no
// such component yet, the "edit" one when an old one is replaced.
constexpr std::uint16_t kNewBorderUndoText = 5710;
constexpr std::uint16_t kEditBorderUndoText = 5810;
constexpr std::uint16_t kNewBackdropUndoText = 5716;
constexpr std::uint16_t kEditBackdropUndoText = 5816;
constexpr unsigned short kPanelColorOptions = 7;

// The string is built on the first call, so it does not depend on the order in which global
// objects are initialised, and later calls share the same one.
const RMBCString& BorderType()
{
    static const RMBCString type("Border");
    return type;
}

void EnableIf(RCommandUI& commandUI, bool enabled)
{
    if (enabled)
        commandUI.Enable();
    else
        commandUI.Disable();
}

const RMBCString& BackdropType()
{
    static const RMBCString type("Backdrop");
    return type;
}
} // namespace

// Both border commands share one update handler, so they are enabled and disabled together. The
// background colour command has no update handler, and its own handler checks that there is
// something to act on.
const RPanel::YCommandMap RPanel::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(kTestPrinterCommand, &RPanel::OnTestPrinter, &RPanel::OnUpdateTestPrinter),
    YCommandMap::HandleCommand(kNoEffectCommand, &RPanel::OnNoEffect),
    YCommandMap::HandleAndUpdateCommand(kChooseBorderCommand, &RPanel::OnChooseBorder,
                                        &RPanel::OnUpdateBorderCommand),
    YCommandMap::HandleAndUpdateCommand(kAddBorderCommand, &RPanel::OnAddBorder, &RPanel::OnUpdateBorderCommand),
    YCommandMap::HandleAndUpdateCommand(kChooseBackdropCommand, &RPanel::OnChooseBackdrop,
                                        &RPanel::OnUpdateChooseBackdrop),
    YCommandMap::HandleCommand(kBackgroundColorCommand, &RPanel::OnBackgroundColor),
    YCommandMap::HandleAndUpdateCommand(kDeleteBackdropCommand, &RPanel::OnDeleteBackdrop,
                                        &RPanel::OnUpdateDeleteBackdrop),
};

void RPanel::OnTestPrinter()
{
    // The update handler asks about the default printer, not the document's, so the command can
    // arrive while the document has no printer; nothing is printed then.
    if (RPrinter* printer = m_pProject->GetDocumentPrinter())
        RPrintManager::GetPrintManager().PrintTestPage(*printer);
}

void RPanel::OnUpdateTestPrinter(RCommandUI& commandUI)
{
    EnableIf(commandUI, RPrintManager::GetPrintManager().CanTestDefaultPrinter());
}

bool RPanel::CanAddAvailable(const RMBCString& componentType) const
{
    const RComponentManager* manager = RComponentManager::GetComponentManager();
    // The project's answer comes first, and the null test must stay ahead of the manager call.
    // Without a component manager the type counts as unavailable and the command is disabled.
    return m_pProject->CanAddComponent(componentType) && manager != nullptr &&
           manager->IsComponentAvailable(componentType);
}

void RPanel::OnUpdateBorderCommand(RCommandUI& commandUI)
{
    EnableIf(commandUI, CanAddAvailable(BorderType()));
}

void RPanel::OnUpdateChooseBackdrop(RCommandUI& commandUI)
{
    EnableIf(commandUI, CanAddAvailable(BackdropType()));
}

void RPanel::OnUpdateDeleteBackdrop(RCommandUI& commandUI)
{
    EnableIf(commandUI, m_pView != nullptr && m_pView->GetBackdropView() != nullptr);
}

// The caller must have made sure that m_pView exists, since the selection is taken from it
// unchecked. Ownership of the made component passes to the action; without a document it is
// destroyed on return and the panel stays as it was.
void RPanel::PutPageComponent(RComponentDocument* old, std::unique_ptr<RComponentDocument> made,
                              std::uint16_t newUndoText, std::uint16_t replaceUndoText, bool keepEffects)
{
    RCorvaneDocument* document = m_pProject->GetDocument();
    if (document == nullptr)
        return;
    // A null old component means there is nothing to replace, so the new one is added to the
    // panel's component document. Otherwise the replace action receives both, and keepEffects
    // matters only on that path.
    if (old == nullptr)
        document->SendAction(std::make_unique<RNewComponentAction>(std::move(made), m_pComponents.get(),
                                                                   m_pView->GetSelection(), newUndoText));
    else
        document->SendAction(std::make_unique<RReplaceComponentAction>(
            m_pView->GetSelection(), old, std::move(made), replaceUndoText, false, keepEffects));
}

namespace
{
// The framework's attributes for the type, marked as the panel's own
// component, so that the panel finds it, fits it and replaces it later.
RComponentAttributes PageComponentAttributes(const RMBCString& type, std::uint32_t uniqueId)
{
    RComponentAttributes attributes = RCorvaneDocument::GetDefaultComponentAttributes(type);
    attributes.SetUniqueId(uniqueId);
    return attributes;
}

// The frame starts at the panel's own origin and takes the view's full size, so a component given
// it spans the whole panel.
RRealVectorRect PanelFrame(const RPanelView& view)
{
    const RRealSize size = view.GetSize();
    return RRealVectorRect(RRealRect(0, 0, size.width, size.height));
}

// Passing null through lets callers hand over a border or backdrop view that may not exist. The
// null result then selects the "new" path in PutPageComponent, or stops OnDeleteBackdrop.
RComponentDocument* ComponentOf(RComponentView* view)
{
    return view != nullptr ? view->GetComponentDocument() : nullptr;
}
} // namespace

void RPanel::OnChooseBorder()
{
    // Editing is done by the parent view, so the command does nothing if the panel has no view or
    // its parent is not an RCorvaneView.
    auto* editing = m_pView != nullptr ? dynamic_cast<RCorvaneView*>(m_pView->GetParentView()) : nullptr;
    if (editing == nullptr)
        return;
    RComponentDocument* old = ComponentOf(m_pView->GetBorderView());
    std::unique_ptr<RComponentDocument> made = editing->EditBorder(old, false);
    if (made == nullptr)
        return;
    // Frame and attributes are set before the component is handed over, because the move leaves
    // this pointer empty. The unique id is what marks the result as the panel's border.
    made->SetFrame(PanelFrame(*m_pView));
    made->SetComponentAttributes(PageComponentAttributes(BorderType(), RPanelView::kBorderUniqueId));
    PutPageComponent(old, std::move(made), kNewBorderUndoText, kEditBorderUndoText, true);
}

// Asks the component manager for a border directly instead of going through the parent view's
// editor, so it works without an RCorvaneView parent. Frame and attributes are passed in at
// creation, where OnChooseBorder sets them afterwards.
void RPanel::OnAddBorder()
{
    RComponentManager* manager = RComponentManager::GetComponentManager();
    RCorvaneDocument* document = m_pProject->GetDocument();
    if (manager == nullptr || document == nullptr || m_pView == nullptr)
        return;
    std::unique_ptr<RComponentDocument> made =
        manager->CreateNewComponent(BorderType(), m_pComponents.get(), m_pView.get(),
                                    PageComponentAttributes(BorderType(), RPanelView::kBorderUniqueId),
                                    PanelFrame(*m_pView), 0);
    if (made == nullptr)
        return;
    document->SendAction(std::make_unique<RNewComponentAction>(std::move(made), m_pComponents.get(),
                                                               m_pView->GetSelection(), kNewBorderUndoText));
}

void RPanel::OnChooseBackdrop()
{
    auto* editing = m_pView != nullptr ? dynamic_cast<RCorvaneView*>(m_pView->GetParentView()) : nullptr;
    if (editing == nullptr)
        return;
    // The present backdrop, or null, is handed to the editor and later decides between adding and
    // replacing.
    RComponentDocument* old = ComponentOf(m_pView->GetBackdropView());
    std::unique_ptr<RComponentDocument> made =
        editing->EditBackdrop(old, kActivateByCreation, RRealPoint(0, 0), 0);
    if (made == nullptr)
        return;
    // The panel view fits it outside itself when it joins.
    made->SetComponentAttributes(PageComponentAttributes(BackdropType(), RPanelView::kBackdropUniqueId));
    // Effects are not kept when a backdrop is replaced, unlike a border, for which OnChooseBorder
    // passes true.
    PutPageComponent(old, std::move(made), kNewBackdropUndoText, kEditBackdropUndoText, false);
}

void RPanel::OnBackgroundColor()
{
    RCorvaneDocument* document = m_pProject->GetDocument();
    if (document == nullptr || m_pView == nullptr)
        return;
    RWinColorDlg dialog(nullptr, kPanelColorOptions);
    // The dialog opens on the panel's present colour. The chosen one is read only after IDOK, and
    // the change itself is left to the action so that it can be undone.
    dialog.SetColor(m_pView->GetBackgroundColor());
    if (dialog.DoModal() != IDOK)
        return;
    document->SendAction(
        std::make_unique<RChangePaneViewBackgroundColorAction>(m_pView.get(), dialog.SelectedColor()));
}

void RPanel::OnDeleteBackdrop()
{
    RCorvaneDocument* document = m_pProject->GetDocument();
    // The same condition that enables the command is tested again, together with the document, so
    // a command that arrives without a fresh update is harmless when there is no backdrop.
    RComponentDocument* backdrop = m_pView != nullptr ? ComponentOf(m_pView->GetBackdropView()) : nullptr;
    if (document == nullptr || backdrop == nullptr)
        return;
    document->SendAction(std::make_unique<RDeleteComponentAction>(m_pView->GetSelection(), backdrop));
}
