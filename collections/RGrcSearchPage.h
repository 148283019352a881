// What the graphics browser's two search pages share: they live inside the
// browser, pass Enter and Escape on to it, and grow its item grid from the
// progress messages of a running search, selecting the first hit.
#pragma once

#include "collections/SearchProgress.h"
#include "platform/dialogs/CDialog.h"

#include <functional>

class RGrcBrowser;

// The browser's type filter, which a search page turns on again at its first hit.
inline constexpr int kGrcTypeComboId = 1002;

class RGrcSearchPage : public CDialog, public ISearchProgressSink
{
public:
    void SendProgress(UINT message, WPARAM found, LPARAM visited) override;

    // Sees every progress message before the page handles it, as the user
    // would between two records (tests and benchmarks act through it).
    using YProgressHook = std::function<void(WPARAM found, LPARAM visited)>;
    void SetProgressHook(YProgressHook hook) { m_ProgressHook = std::move(hook); }

protected:
    RGrcSearchPage(UINT templateId, RGrcBrowser* browser);

    // Enter and Escape inside the page are the browser's OK and Cancel.
    void OnOK() override;
    void OnCancel() override;

    void CallProgressHook(WPARAM found, LPARAM visited) const;
    // Gives the grid count items, keeping its selection where it can.
    void SetGridCount(int count) const;
    // Once hits show, the first is selected when nothing is, and the type
    // filter can be used again.
    void SelectFirstHit() const;
    // The finished search's results in the grid, one of them selected.
    void ShowAllResults(int count) const;

    RGrcBrowser* m_pBrowser;

private:
    YProgressHook m_ProgressHook;
};
