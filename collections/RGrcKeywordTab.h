// The graphics browser's keyword page: finds graphics by a phrase in their
// names, by keywords or by theme, optionally of one type. The browser shows
// it under its Keywords tab, and when it reopens a graphic that was found
// here; results grow in the
// browser's item grid while the search runs, with a progress bar and a
// counter, and the search button stops a running search.
#pragma once

#include "collections/RCollectionSearcher.h"
#include "collections/RKeywordSearchCollection.h"
#include "collections/RGrcSearchPage.h"

#include <memory>

inline constexpr UINT kGrcKeywordPageTemplate = 13106;
inline constexpr int kGrcKeywordTextId = 1000;
inline constexpr int kGrcKeywordProgressId = 1003;
inline constexpr int kGrcKeywordCounterId = 1004;
inline constexpr int kGrcKeywordSearchButtonId = 1005;
inline constexpr int kGrcNameRadioId = 2000;
inline constexpr int kGrcKeywordRadioId = 2001;
inline constexpr int kGrcThemeRadioId = 2002;
inline constexpr int kGrcNameTextId = 2003;
inline constexpr int kGrcThemeComboId = 2005;

class RGrcKeywordTab : public RGrcSearchPage
{
public:
    explicit RGrcKeywordTab(RGrcBrowser* browser);
    ~RGrcKeywordTab() override;

    BOOL OnInitDialog() override;
    // Escape during a search stops it; Enter on the search button searches.
    BOOL PreTranslateMessage(MSG* message) override;

    // Before the browser destroys the page window.
    void Close();
    // Whether the browser's OK may close the dialog: with the focus in the
    // page it searches instead; a running search is abandoned and stopped.
    bool CanClose();
    bool IsSearching() const { return m_fSearching; }
    // Ends a running search after its current record.
    void StopSearch();

    void DisableControls();
    void EnableControls();
    void ShowFoundCount(int count);

    // What the browser's record keeps of the page.
    int GetKeywordField() const { return m_KeywordField; }
    const CString& GetKeywordText() const { return m_KeywordText; }
    const CString& GetNameText() const { return m_NameText; }
    std::uint32_t GetTheme() const { return m_Theme; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnSearchButton(const MSG& message);
    LRESULT OnSearchProgress(const MSG& message);
    LRESULT OnTypeChange(const MSG& message);
    LRESULT OnRadioClicked(const MSG& message);
    LRESULT OnFieldFocus(const MSG& message);
    LRESULT OnPageDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void OnSearch();
    void FillThemeCombo();
    void SetButtonText(UINT stringId);

    CString m_KeywordText;
    CString m_NameText;
    int m_KeywordField = -1;
    bool m_fRestored = false;
    bool m_fSearching = false;
    bool m_fAbandoned = false;
    bool m_fCloseRequested = false;
    std::uint32_t m_Theme = 0;
    // The count control 1004 shows; its text is rewritten only when it changes.
    int m_ShownCount = -1;
    std::unique_ptr<RCollectionSearcher<RKeywordSearchCollection>> m_pSearcher;
};
