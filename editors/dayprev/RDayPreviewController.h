// Owns a day editor's preview: builds it in a dialog control from the
// dialog's cell contents (the cell's text in a "Text" component, a copy of
// its graphic), fits the control to the cell's shape, and on OK writes the
// edited text and the graphic back into the cell contents.
#pragma once

#include <memory>

class RComponentDocument;
class RComponentView;
class RDayPreviewDocument;
class RDayPreviewView;
class REditGenericDayDialog;

class RDayPreviewController
{
public:
    // The control the day dialogs show their preview in.
    static constexpr int kPreviewControl = 1019;

    // Throws kUnknownError when the dialog has no cell contents or the
    // program cannot make a text component.
    RDayPreviewController(REditGenericDayDialog* dialog, int controlId);
    ~RDayPreviewController();
    RDayPreviewController(const RDayPreviewController&) = delete;
    RDayPreviewController& operator=(const RDayPreviewController&) = delete;

    // The cell contents take a copy of the edited text and the preview's
    // graphic, whose old ones they free.
    void Commit();
    void Invalidate();

    // The cell's graphic from now on, placed in the cell's picture area;
    // null removes it. Commit hands the change to the cell contents.
    void ReplaceGraphic(std::unique_ptr<RComponentDocument> graphic);
    // A "SquareGraphic" in the picture area for the component editing to
    // replace; the caller owns it. Null when the program has no such type.
    std::unique_ptr<RComponentDocument> CreatePlaceholderGraphic();

    // The dialog reads and writes the text through its interface 50.
    RComponentView* GetTextView() const { return m_pTextView; }
    // Null when the cell has no graphic, and after Commit.
    RComponentView* GetGraphicView() const { return m_pGraphicView; }
    RDayPreviewDocument* GetDocument() const { return m_pDocument.get(); }
    RDayPreviewView* GetView() const { return m_pView.get(); }

private:
    void CopyGraphic();
    void PlaceGraphic(std::unique_ptr<RComponentDocument> graphic);
    void CreateText();
    void FitToCell();

    REditGenericDayDialog* m_pDialog;
    RComponentView* m_pTextView = nullptr;
    RComponentView* m_pGraphicView = nullptr;
    bool m_fGraphicReplaced = false;
    std::unique_ptr<RDayPreviewDocument> m_pDocument;
    // Goes before the document it shows.
    std::unique_ptr<RDayPreviewView> m_pView;
};
