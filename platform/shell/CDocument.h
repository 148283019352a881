// The class library's document: the data behind one or more views. It keeps
// its views, its title and its modified flag, and takes routed commands after
// the active view.
#pragma once

#include "platform/dialogs/CString.h"
#include "platform/window/CCmdTarget.h"

#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget
{
public:
    CDocument() = default;
    // Its views are told to forget it.
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // OnUpdate on every view but sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, void* hintObject = nullptr);

    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    virtual BOOL IsModified() const { return m_modified; }
    // Shows the title on the frames of the views.
    virtual void SetTitle(const char* title);
    const CString& GetTitle() const { return m_title; }
    const CString& GetPathName() const { return m_pathName; }
    virtual void SetPathName(const char* path);
    CDocTemplate* GetDocTemplate() const { return m_template; }

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    // Destroys the frames of the views; a document that deletes itself when
    // its last view goes (m_bAutoDelete) is gone afterwards.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    BOOL m_bAutoDelete = TRUE;

private:
    friend class CDocTemplate;

    std::vector<CView*> m_views;
    CString m_title;
    CString m_pathName;
    CDocTemplate* m_template = nullptr;
    BOOL m_modified = FALSE;
    bool m_closing = false;
};
