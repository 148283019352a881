// The description of one kind of project (a sign, a label sheet of a given
// product number, a card fold, ...): names, category, panels, sheet layout,
// paper scaling, font sizes and file extensions. Records come from the
// project-info data file; a copy travels inside every RProjectParams.
#pragma once

#include "app/RSheetLayout.h"
#include "framework/text/RFontSizeInfo.h"
#include "framework/text/RMBCString.h"
#include "projects/RIInfo.h"

#include <array>
#include <cstdint>

using EProjType = std::int32_t;
using EProjCategory = std::int32_t;

class RProjInfo
{
public:
    // Flag bits (m_Flags) that have no accessor of their own.
    static constexpr std::uint32_t kOwnSheetFlag = 0x10;     // the sheet comes from the layout
    static constexpr std::uint32_t kSwapWhenWideFlag = 0x40; // swap the layout's axes when wide
    static constexpr std::uint32_t kTurnedPanelFlags = 0x180;
    static constexpr std::uint32_t kValidFlags = 0x3FF;

    // A default record is the built-in "Sign" record.
    RProjInfo() = default;

    // Every condition of the record and of its layout; the first failing one
    // answers false.
    bool IsValid() const;

    std::uint32_t RepeatsPanelLayout() const { return m_Flags & 0x1; }
    std::uint32_t GetFlag1() const { return m_Flags & 0x2; }
    std::uint32_t GetFlag2() const { return m_Flags & 0x4; }
    std::uint32_t GetFlag3() const { return m_Flags & 0x8; }
    std::uint32_t IsHidden() const { return m_Flags & 0x20; }
    std::uint32_t HasBleed() const { return (m_Flags & 0x200) != 0 ? 1 : 0; }

    friend bool operator==(const RProjInfo&, const RProjInfo&) = default;

    // Fields in their numbered order; sizes in inches.
    RMBCString m_FirstName{"Sign"};  // 1: file type name
    RMBCString m_SecondName{"Sign"}; // 2: list and default-title name
    EProjCategory m_Category = 0;    // 3
    EProjType m_ProjectType = 0;     // 4
    std::int32_t m_DefaultOrientation = 0; // 5: 0 tall, 1 wide
    // 6: 1 makes every paper scale pair exact (product 1.0); the label panels
    // read it as "item selection on".
    std::int32_t m_PaperScaling = 0;
    std::uint32_t m_Flags = 0x8;              // 7
    std::uint16_t m_PanelCount = 1;           // 8
    std::uint16_t m_PanelsPerSide = 1;        // 9
    std::uint32_t m_Restrictions = 0x408200;  // 10: component types that cannot be added
    std::uint32_t m_Reserved = 0;             // 11
    std::uint32_t m_OwnPaperSize = 0;         // 12: serialised copy of field 50
    std::uint32_t m_SpreadQuestion = 0;       // 13: 1 once the spread question is answered
    std::uint32_t m_ExtraWord3 = 0;           // 14
    std::uint32_t m_ExtraWord4 = 1;           // 15
    std::uint32_t m_WriterVersion = 0;        // 16: program version that wrote the record
    std::array<std::uint32_t, 7> m_ReservedWords{}; // 17 to 23
    RSheetLayout m_Layout;                    // 24
    YFloatPair m_Panel1Size;                  // 25
    YFloatPair m_Panel2Size;                  // 26
    YFloatPair m_LegalScale{1.0f, 1.3f};      // 27
    YFloatPair m_TabloidScale{1.26f, 1.55f};  // 28
    YFloatPair m_A4Scale{0.97f, 1.07f};       // 29
    YFloatPair m_B5Scale{0.85f, 0.92f};       // 30
    YFloatPair m_A3Scale{1.38f, 1.5f};        // 31
    YFloatPair m_SpareScale1{1.0f, 1.0f};     // 32
    YFloatPair m_SpareScale2{1.0f, 1.0f};     // 33
    YFloatPair m_LetterScale{1.0f, 1.0f};     // 34
    std::array<float, 3> m_PanelAngles{};     // 35 to 37, degrees
    std::int32_t m_AlignCode = 4;             // 38
    std::int32_t m_ItemMode = 0;              // 39
    std::int32_t m_ScaleMode = 2;             // 40
    RFontSizeInfo m_FontSizes{4, 144, 32, {4, 6, 8, 10, 12, 16, 18, 24, 28, 32, 36, 42, 72, 144}}; // 41
    std::uint16_t m_MaxItemCount = 1;         // 42
    std::array<RIInfo, 3> m_PanelSlots{};     // 43 to 45
    YFloatPair m_Bleed;                       // 46
    RMBCString m_FileExtension{"GDS"};        // 47
    RMBCString m_SecondExtension{"GSR"};      // 48
    RMBCString m_ThirdString;                 // 49
    std::uint32_t m_OwnPaperSizeCopy = 0;     // 50: working copy of field 12, not serialised
    std::uint32_t m_TallBackdropShape = 1;    // 51
    std::uint32_t m_WideBackdropShape = 2;    // 52
};

// The record answered for every type that the table lacks.
extern const RProjInfo kDefaultProjInfo;

// The three-letter extension codes of the kinds of project file, first of
// each pair the file extension. The records carry their own codes; the first
// pair is the default record's.
struct YExtensionPair
{
    const char* first;
    const char* second;
};

inline constexpr YExtensionPair kExtensionGDS{"GDS", "GSR"};
inline constexpr YExtensionPair kExtensionGDB{"GDB", "GBR"};
inline constexpr YExtensionPair kExtensionGPC{"GPC", "GPR"};
inline constexpr YExtensionPair kExtensionGCE{"GCE", "GCR"};
inline constexpr YExtensionPair kExtensionGDA{"GDA", "GNR"};
inline constexpr YExtensionPair kExtensionGSO{"GSO", "GOR"};
inline constexpr YExtensionPair kExtensionGDP{"GDP", "GMR"};
inline constexpr YExtensionPair kExtensionGPI{"GPI", "GIR"};
inline constexpr YExtensionPair kExtensionGDG{"GDG", "GHR"};
inline constexpr YExtensionPair kExtensionGDL{"GDL", "GLR"};
inline constexpr YExtensionPair kExtensionGCB{"GCB", "GTR"};
inline constexpr YExtensionPair kExtensionGEN{"GEN", "GER"};
inline constexpr YExtensionPair kExtensionGDC{"GDC", "GAR"};
inline constexpr YExtensionPair kExtensionGPF{"GPF", "GFR"};
inline constexpr YExtensionPair kExtensionGGO{"GGO", "GGR"};
inline constexpr YExtensionPair kExtensionGBK{"GBK", "GKR"};
inline constexpr YExtensionPair kExtensionGCF{"GCF", "GRR"};
