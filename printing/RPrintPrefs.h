// The print settings of one project: copies, poster size, the side printed
// first, the envelope feed position, cut marks, mirror and outline printing,
// the merge mode and the link to the document's merge list. The project keeps
// one, of the kind that fits its category, and stores it in its file.
#pragma once

#include <cstdint>

class RArchive;
class RGenericPrintDialog;
class RMergeData;
class RPrinter;
class RProject;

class RPrintPrefs
{
public:
    // Codes 0 to 27.
    using EFeedPosition = std::int32_t;

    // The defaults, then Initialize(nullptr).
    RPrintPrefs();
    virtual ~RPrintPrefs() = default;
    // Every field, the four pointers included.
    RPrintPrefs(const RPrintPrefs&) = default;
    RPrintPrefs& operator=(const RPrintPrefs&) = default;

    // Resets poster pages, side, copies and panel index and derives the
    // printer, the merge list and the merge mode from the project. Without a
    // project the printer is the default printer and the merge fields stay.
    void Initialize(RProject* project);

    // Prepares the panel's printable items, runs the kind's print dialog and
    // takes its settings over; answers whether to print. A failure inside the
    // dialog is reported and answers false.
    virtual bool RunPrintDialog();
    // The kind's dialog, attached to these preferences; the caller deletes it.
    // Null in the base.
    virtual RGenericPrintDialog* CreatePrintDialog();
    // Called after the project lays its panels out; no kind needs it.
    virtual void OnLayoutPanels(RPrinter* printer, int reason);
    // The stored body: eleven 4-byte integers, six bytes, and on a chunk of
    // data version 12 or more the merge-list block.
    virtual void Write(RArchive& archive) const;
    virtual void Read(RArchive& archive);
    // Every setting of other; this object keeps its own project, dialog,
    // printer and merge list.
    virtual void Assign(const RPrintPrefs& other);

    RProject* GetProject() const { return m_pProject; }
    RPrinter* GetPrinter() const { return m_pPrinter; }
    void SetPrinter(RPrinter* printer) { m_pPrinter = printer; }
    RMergeData* GetMergeData() const { return m_pMergeData; }
    void SetMergeData(RMergeData* mergeData) { m_pMergeData = mergeData; }
    RGenericPrintDialog* GetPrintDialog() const { return m_pDialog; }

    RProject* m_pProject = nullptr;
    std::int32_t m_nPosterPages = 1;
    RPrinter* m_pPrinter = nullptr;
    std::int32_t m_nSide = 0;
    std::int32_t m_nReserved1 = 0;
    std::int32_t m_nCopies = 1;
    std::int32_t m_nPanelIndex = 0;
    std::int32_t m_nPosterSize = 0;
    std::int32_t m_nReserved2 = 0;
    std::int32_t m_nPostCardLayout = 0;
    EFeedPosition m_eFeedPosition = 2;
    std::int32_t m_nBannerChoice = 0;
    std::int32_t m_nMergeMode = 0; // 0 none, 1 address list, 2 custom list
    std::uint8_t m_bCutMarks = 0;
    std::uint8_t m_bMirror = 0;
    std::uint8_t m_bFeedOption = 1;
    std::uint8_t m_bVerticalBanner = 0;
    std::uint8_t m_bColoringBook = 0;
    RGenericPrintDialog* m_pDialog = nullptr; // the print dialog while one runs
    std::uint8_t m_bBannerFlag = 0;
    RMergeData* m_pMergeData = nullptr; // the document's, not owned

    // The data version from which the body carries the merge-list block.
    static constexpr std::uint16_t kMergeBlockVersion = 12;
    static constexpr std::int32_t kMaxCopies = 200;
    static constexpr EFeedPosition kDefaultFeedPosition = 2;
    static constexpr EFeedPosition kLastFeedPosition = 27;
    // Poster sizes up to 10 x 10 sheets.
    static constexpr std::int32_t kLastPosterSize = 9;
};
