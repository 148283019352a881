/*
 * Keeps a ready-made's description in two forms: a binary chunk inside the project storage and one
 * text line in an index file. Write and Read stream the same five fields in the same order, so a
 * change to one must be made in the other. The text form goes one way only: GetIndexLine turns the
 * category id into a name through the fixed table, and WriteIndexLine saves the result at the path
 * it is given, which GetReadyMadeIndexPath can derive from the project's own path.
 */
#include "collections/RReadyMadeInfo.h"

#include "framework/application/RVersionInfo.h"
#include "framework/core/ErrorCodes.h"
#include "framework/storage/RFileStream.h"

#include <string>

const std::array<RReadyMadeCategory, kReadyMadeCategoryCount> kReadyMadeCategories{{
    {0, "None"},          {1, "Achievement"},        {2, "Anniversary"},   {3, "Announcement"},
    {4, "Award"},         {5, "Best Wishes"},        {6, "Business"},      {7, "Birthday"},
    {31, "Character"},    {8, "Community"},          {9, "Congratulations"}, {26, "Contemporary"},
    {37, "Decorative"},   {32, "Diary Pages"},       {10, "Event"},        {27, "Fantasy"},
    {11, "Friendship"},   {12, "Get Well"},          {33, "Gift"},         {38, "Growth Chart"},
    {13, "Holiday"},      {14, "Home"},              {15, "Informative"},  {16, "Invitation"},
    {28, "Landscape"},    {34, "Letterhead"},        {35, "ID Name Cards"}, {29, "Nature"},
    {30, "Nostalgia"},    {17, "Occasion"},          {39, "Paper Fun"},    {25, "Photo"},
    {40, "Puzzles and Games"}, {18, "Redemption"},   {19, "Romantic"},     {20, "Sale"},
    {21, "School"},       {22, "Sentiment"},         {23, "Sympathy"},     {24, "Thank You"},
    {41, "Wearables"},    {36, "Wishes"},
}};

const RReadyMadeCategory* FindReadyMadeCategoryByName(const RMBCString& name)
{
    for (const RReadyMadeCategory& row : kReadyMadeCategories)
        if (name == RMBCString(row.name))
            return &row;
    return nullptr;
}

// The id cannot serve as an index into the table, since 31 stands between 7 and 8, so the rows are
// scanned.
const RReadyMadeCategory* FindReadyMadeCategoryById(std::uint32_t id)
{
    for (const RReadyMadeCategory& row : kReadyMadeCategories)
        if (row.id == id)
            return &row;
    return nullptr;
}

void RReadyMadeInfo::Write(RChunkStorage& storage) const
{
    storage.AddChunk(kReadyMadeTag);
    storage << m_Name << m_CategoryId << m_ProjectType << m_Orientation << m_Reserved;
    // Without this step the caller's next chunk would land inside REDY instead of beside it.
    storage.SelectParentChunk();
}

void RReadyMadeInfo::Read(RChunkStorage& storage)
{
    const YChunkId start = storage.GetSelectedChunk();
    RChunkStorage::RChunkSearcher search = storage.Start(kReadyMadeTag, 0);
    if (search.End())
        ThrowException(kRequiredDataMissing);
    // Filled apart from this object, so a record that ends early leaves the present values
    // untouched.
    RReadyMadeInfo read;
    try
    {
        storage >> read.m_Name >> read.m_CategoryId >> read.m_ProjectType >> read.m_Orientation >> read.m_Reserved;
    }
    catch (...)
    {
        storage.SetSelectedChunk(start);
        throw;
    }
    storage.SetSelectedChunk(start);
    *this = read;
}

RMBCString RReadyMadeInfo::GetIndexLine() const
{
    std::string name = m_Name.c_str();
    // Tabs separate the columns and the line feed ends the record, so one left in the name would
    // shift or split the line.
    for (char& c : name)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    const RReadyMadeCategory* category = FindReadyMadeCategoryById(m_CategoryId);
    RVersionInfo version;
    version.GetVersionInfo();
    // The type is printed as a signed number, so 0xFFFFFFFF appears as -1. The orientation is
    // added to '0' and gives a digit only for 0 to 9. Category 7, type 3, orientation 1 yields
    // Birthday, 3 and 1 after the name.
    const std::string line = name + "\t" + (category ? category->name : "None") + "\t" +
                             std::to_string(static_cast<std::int32_t>(m_ProjectType)) + "\t" +
                             static_cast<char>('0' + m_Orientation) + "\t" +
                             std::to_string(static_cast<std::int32_t>(version.GetVersionNumber())) + "\n";
    return RMBCString(line.c_str());
}

void RReadyMadeInfo::WriteIndexLine(const RMBCString& path) const
{
    const std::string line = GetIndexLine().c_str();
    RFileStream stream(path, 4);
    stream.Write(static_cast<std::uint32_t>(line.size()), line.data());
    stream.Close();
}

RMBCString GetReadyMadeIndexPath(const RMBCString& path)
{
    const std::string saved = path.c_str();
    const std::size_t slash = saved.find_last_of('/');
    const std::size_t dot = saved.find_last_of('.');
    // A dot counts as an extension only in the last path component and not as its first character
    // after a slash: dir/card.abc gives dir/card.csv, a.b/card gives a.b/card.csv, and dir/.card
    // gives dir/.card.csv.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string index = (hasExtension ? saved.substr(0, dot) : saved) + ".csv";
    // "x.csv" would overwrite the ready-made it indexes.
    if (index == saved)
        ThrowException(kCannotOpenOrWrite);
    return RMBCString(index.c_str());
}
