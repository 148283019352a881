/*
 * Turns a project's parameters, with the whole record inside them, into one byte form and back.
 * Read and Write each list the fields by hand in the same order, and this code puts no tags
 * between them, so a field added or moved in one must change in the other or the later fields
 * shift. That order differs from the record's field numbers. Neither direction judges the values;
 * IsValid does so on the finished object.
 */
#include "app/RProjectParams.h"

#include "app/RProjInfoTable.h"
#include "framework/application/RVersionInfo.h"
#include "framework/storage/RArchive.h"
#include "framework/storage/RChunkStorage.h"

namespace
{
// Write puts this in field 16 instead of the m_WriterVersion it holds, so a record that is read
// and saved again names the program that saved it last.
std::uint32_t RunningVersionNumber()
{
    RVersionInfo version;
    version.GetVersionInfo();
    return version.GetVersionNumber();
}

void ReadPair(RArchive& archive, YFloatPair& pair)
{
    archive >> pair.x >> pair.y;
}

void WritePair(RArchive& archive, const YFloatPair& pair)
{
    archive << pair.x << pair.y;
}

// A 16-bit field travels as a zero-extended word and keeps its low 16 bits.
std::uint16_t ReadWord16(RArchive& archive)
{
    // A word of 65537 (0x10001) comes back as 1, so IsValid later judges the shortened value.
    std::uint32_t word = 0;
    archive >> word;
    return static_cast<std::uint16_t>(word & 0xFFFF);
}
} // namespace

// The pointer needs no check: GetProjInfo answers kDefaultProjInfo when the table has no record of
// type 0.
RProjectParams::RProjectParams() : m_ProjInfo(*RProjInfoTable::TheProjInfoTable().GetProjInfo(0)) {}

RProjectParams::RProjectParams(EProjType type, std::int32_t orientation, std::int32_t paperSize,
                               const RProjInfo& record)
    : m_ProjectType(type), m_Orientation(orientation), m_PaperSize(paperSize), m_ProjInfo(record)
{
}

void RProjectParams::Read(RArchive& archive)
{
    // All reading goes into this copy, and the assignment at the end is reached only if no read
    // has thrown.
    RProjectParams read(*this);
    RProjInfo& info = read.m_ProjInfo;

    archive >> read.m_ProjectType;
    // The type is stored once but held twice; setting both here keeps the equality that IsValid
    // asks for.
    info.m_ProjectType = read.m_ProjectType;
    archive >> info.m_DefaultOrientation >> read.m_Orientation >> read.m_PaperSize >> info.m_PaperScaling >>
        info.m_Category >> info.m_Flags;
    info.m_PanelCount = ReadWord16(archive);
    info.m_PanelsPerSide = ReadWord16(archive);
    info.m_MaxItemCount = ReadWord16(archive);
    archive >> info.m_AlignCode >> info.m_ItemMode >> info.m_ScaleMode;
    info.m_FontSizes.Read(archive);

    info.m_Layout.Read(archive);
    for (RIInfo& slot : info.m_PanelSlots)
        slot.Read(archive);
    archive >> info.m_SecondName;

    archive >> info.m_Restrictions >> info.m_Reserved >> info.m_OwnPaperSize >> info.m_SpreadQuestion >>
        info.m_ExtraWord3 >> info.m_ExtraWord4 >> info.m_WriterVersion;
    for (std::uint32_t& word : info.m_ReservedWords)
        archive >> word;
    // The bleed, field 46, travels here behind the Letter scale and ahead of the angles, fields 35
    // to 37.
    for (YFloatPair* pair : {&info.m_Panel1Size, &info.m_Panel2Size, &info.m_LegalScale, &info.m_TabloidScale,
                             &info.m_A4Scale, &info.m_B5Scale, &info.m_A3Scale, &info.m_SpareScale1,
                             &info.m_SpareScale2, &info.m_LetterScale, &info.m_Bleed})
        ReadPair(archive, *pair);
    for (float& angle : info.m_PanelAngles)
        archive >> angle;
    archive >> info.m_FileExtension >> info.m_SecondExtension >> info.m_ThirdString >> info.m_FirstName;
    archive >> info.m_TallBackdropShape >> info.m_WideBackdropShape;
    // Write sends the copy, not field 12, so a new own paper size has to be set in the copy. With
    // 0 read and the copy then set to 1, the file gets 1 and the next Read puts 1 in both.
    info.m_OwnPaperSizeCopy = info.m_OwnPaperSize;

    *this = read;
}

void RProjectParams::Write(RArchive& archive) const
{
    if (auto* storage = dynamic_cast<RChunkStorage*>(&archive))
    {
        storage->SetCurrentChunkMinDataVersion(3);
        storage->SetCurrentChunkCurrentDataVersion(12);
    }

    const RProjInfo& info = m_ProjInfo;
    archive << m_ProjectType << info.m_DefaultOrientation << m_Orientation << m_PaperSize << info.m_PaperScaling
            << info.m_Category << info.m_Flags;
    // ReadWord16 takes 32 bits for each count, hence the widening.
    archive << static_cast<std::uint32_t>(info.m_PanelCount) << static_cast<std::uint32_t>(info.m_PanelsPerSide)
            << static_cast<std::uint32_t>(info.m_MaxItemCount);
    archive << info.m_AlignCode << info.m_ItemMode << info.m_ScaleMode;
    info.m_FontSizes.Write(archive);

    info.m_Layout.Write(archive);
    for (const RIInfo& slot : info.m_PanelSlots)
        slot.Write(archive);
    archive << info.m_SecondName;

    // The working copy of the own paper size goes in field 12's place; the
    // record itself is left as it is.
    archive << info.m_Restrictions << info.m_Reserved << info.m_OwnPaperSizeCopy << info.m_SpreadQuestion
            << info.m_ExtraWord3 << info.m_ExtraWord4 << RunningVersionNumber();
    for (std::uint32_t word : info.m_ReservedWords)
        archive << word;
    for (const YFloatPair* pair : {&info.m_Panel1Size, &info.m_Panel2Size, &info.m_LegalScale,
                                   &info.m_TabloidScale, &info.m_A4Scale, &info.m_B5Scale, &info.m_A3Scale,
                                   &info.m_SpareScale1, &info.m_SpareScale2, &info.m_LetterScale, &info.m_Bleed})
        WritePair(archive, *pair);
    for (float angle : info.m_PanelAngles)
        archive << angle;
    archive << info.m_FileExtension << info.m_SecondExtension << info.m_ThirdString << info.m_FirstName;
    archive << info.m_TallBackdropShape << info.m_WideBackdropShape;
}

bool RProjectParams::IsValid() const
{
    // SetProjectType(5) alone makes this false until SetProjInfo brings a record of type 5.
    return m_ProjectType == m_ProjInfo.m_ProjectType && m_ProjectType >= 0 && m_ProjectType < 255 &&
           m_Orientation >= 0 && m_Orientation < 2 && m_PaperSize >= 0 && m_PaperSize < 7 && m_ProjInfo.IsValid();
}
