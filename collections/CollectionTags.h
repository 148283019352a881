// The chunk tags of collection files and the collection header's layout.
#pragma once

#include "framework/storage/RChunkStorage.h"

// Tags are built at compile time and compared as values, so the spelling in the quotes is what has
// to match the file.
inline constexpr YChunkTag kTagCLHD = MakeChunkTag("CLHD");
inline constexpr YChunkTag kTagINDX = MakeChunkTag("INDX");
inline constexpr YChunkTag kTagCONT = MakeChunkTag("CONT");
inline constexpr YChunkTag kTagNAMS = MakeChunkTag("NAMS");
inline constexpr YChunkTag kTagGKWC = MakeChunkTag("GKWC");
inline constexpr YChunkTag kTagINAL = MakeChunkTag("INAL");
inline constexpr YChunkTag kTagITBK = MakeChunkTag("ITBK");
inline constexpr YChunkTag kTagINBR = MakeChunkTag("INBR");
inline constexpr YChunkTag kTagINLN = MakeChunkTag("INLN");
inline constexpr YChunkTag kTagIPRM = MakeChunkTag("IPRM");
inline constexpr YChunkTag kTagIKRM = MakeChunkTag("IKRM");

inline constexpr YChunkTag kTagCTBR = MakeChunkTag("CTBR");
inline constexpr YChunkTag kTagCTLN = MakeChunkTag("CTLN");
inline constexpr YChunkTag kTagGTFT = MakeChunkTag("GTFT");
inline constexpr YChunkTag kTagCTGR = MakeChunkTag("CTGR");
inline constexpr YChunkTag kTagCTFT = MakeChunkTag("CTFT");
inline constexpr YChunkTag kTagCTBK = MakeChunkTag("CTBK");
inline constexpr YChunkTag kTagCTLA = MakeChunkTag("CTLA");
inline constexpr YChunkTag kTagCTHO = MakeChunkTag("CTHO");
inline constexpr YChunkTag kTagCTVE = MakeChunkTag("CTVE");
inline constexpr YChunkTag kTagCTTO = MakeChunkTag("CTTO");
inline constexpr YChunkTag kTagCTSI = MakeChunkTag("CTSI");
inline constexpr YChunkTag kTagCTBN = MakeChunkTag("CTBN");
inline constexpr YChunkTag kTagCTPN = MakeChunkTag("CTPN");
inline constexpr YChunkTag kTagCTPO = MakeChunkTag("CTPO");

// Collection header (CLHD): u32 id, u32 collection type, three u16, u16 image
// storage kind, 4 bytes, 16 bytes of date text.
inline constexpr std::uint32_t kCollectionHeaderSize = 36;
// Follows from the layout above: two u32 and three u16 take 4 + 4 + 6 = 14 bytes, and the kind
// fills bytes 14 and 15.
inline constexpr std::uint32_t kHeaderImageKindOffset = 14;
// The kind ends at 16 and four more bytes follow, which puts the date text at 20.
inline constexpr std::uint32_t kHeaderDateOffset = 20;
// The text runs to the header's end, 20 + 16 = 36, so a block of kCollectionHeaderSize bytes holds
// it whole; the size counts no terminating zero.
inline constexpr std::uint32_t kHeaderDateSize = 16;

// Little-endian loads from a block already bounded by the caller.
inline std::uint16_t LoadLittleU16(const std::uint8_t* bytes)
{
    // Bytes 0x34, 0x12 give 0x1234. Joining single bytes works at an odd address and on a machine
    // of either byte order.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t LoadLittleU32(const std::uint8_t* bytes)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would run into the sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}
