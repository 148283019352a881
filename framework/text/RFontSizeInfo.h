// The font sizes a kind of project offers: smallest, largest, default and the
// sizes listed in the size box, in points.
#pragma once

#include <cstdint>
#include <vector>

class RArchive;

class RFontSizeInfo
{
public:
    // More sizes than any size box lists; a longer list in a file is damage.
    static constexpr std::uint32_t kMaxSizes = 256;

    RFontSizeInfo() = default;
    RFontSizeInfo(std::int32_t minimum, std::int32_t maximum, std::int32_t defaultSize,
                  std::vector<std::int32_t> sizes);

    std::int32_t GetMinSize() const { return m_Minimum; }
    std::int32_t GetMaxSize() const { return m_Maximum; }
    std::int32_t GetDefaultSize() const { return m_Default; }
    const std::vector<std::int32_t>& GetSizes() const { return m_Sizes; }

    // i32 minimum, maximum, default, u32 count (at most kMaxSizes), i32 sizes.
    // Reading throws kDataFormatInvalid for a count past the limit or past
    // the bytes left and leaves the object as it was; writing throws
    // kCannotOpenOrWrite for a list past the limit.
    void Write(RArchive& archive) const;
    void Read(RArchive& archive);

    friend bool operator==(const RFontSizeInfo&, const RFontSizeInfo&) = default;

private:
    std::int32_t m_Minimum = 0;
    std::int32_t m_Maximum = 0;
    std::int32_t m_Default = 0;
    std::vector<std::int32_t> m_Sizes;
};
