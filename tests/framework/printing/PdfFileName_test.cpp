/*
 * Pins down how a document title becomes a PDF path: PdfBaseName reduces the title to a bare file
 * name, and PdfFilePath joins folder, name, number and extension.
 */
#include "framework/printing/PdfFileName.h"

#include <gtest/gtest.h>

namespace
{

TEST(PdfFileNameTest, TitlesBecomeSafeFileNames)
{
    // Dropping separators is not enough: "../../etc/passwd" without its slashes is still
    // "....etcpasswd", so leading dots must go as well. A title with nothing left becomes
    // "Untitled".
    const struct
    {
        const char* name;
        std::string title;
        std::string baseName;
    } cases[] = {
        {"plain", "Birthday card", "Birthday card"},
        {"separators", "a/b\\c", "abc"},
        {"climbing out", "../../etc/passwd", "etcpasswd"},
        {"control characters", "tab\there\nnew\x7f", "tabherenew"},
        {"hidden file", ".profile", "profile"},
        {"only dots", "..", "Untitled"},
        {"empty", "", "Untitled"},
        {"trailing spaces", "Sign   ", "Sign"},
        {"non-ASCII kept", "Caf\xC3\xA9 menu", "Caf\xC3\xA9 menu"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PdfBaseName(c.title), c.baseName) << c.name;
    }
}

TEST(PdfFileNameTest, LongTitlesAreCutAtACharacterBoundary)
{
    // 150 two-byte characters: 300 bytes, cut to at most 200 without splitting one.
    std::string title;
    for (int i = 0; i < 150; ++i)
        title += "\xC3\xA9";
    const std::string name = PdfBaseName(title);
    EXPECT_LE(name.size(), 200u);
    // An even size shows that no character was halved; a cut at 199 bytes would keep 99 characters
    // and a lone lead byte.
    EXPECT_EQ(name.size() % 2, 0u);
    EXPECT_EQ(name, title.substr(0, name.size()));
}

TEST(PdfFileNameTest, NamesAreNumberedFromTheSecond)
{
    EXPECT_EQ(PdfFilePath("/out/", "Card", 1), "/out/Card.pdf");
    EXPECT_EQ(PdfFilePath("/out/", "Card", 2), "/out/Card-2.pdf");
    EXPECT_EQ(PdfFilePath("/out/", "Card", 10), "/out/Card-10.pdf");
}

} // namespace
