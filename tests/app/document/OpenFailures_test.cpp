// A file that cannot be opened is reported in words that say why: a missing
// file, a file of no known format and a damaged project each show their own
// message from the program's strings, never a bare error code.
#include "framework/core/ErrorCodes.h"
#include "platform/shell/CDocTemplate.h"
#include "tests/app/StartupTestSupport.h"

#include <filesystem>
#include <fstream>

namespace
{
class OpenFailuresTest : public StartedProgramTest
{
protected:
    // Opens path as File Open does and answers the one alert it shows.
    std::string OpenAndReadAlert(const std::string& path)
    {
        AnswerAlerts(1);
        EXPECT_EQ(m_Application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()), nullptr);
        const std::vector<std::string> alerts = Alerts();
        return alerts.empty() ? std::string() : alerts.back();
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_Scratch.Path() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(OpenFailuresTest, EachFailureShowsTheMessageOfItsCause)
{
    ASSERT_TRUE(m_fStarted);
    const struct
    {
        const char* what;
        std::string path;
        YException cause;
    } cases[] = {
        {"missing file", m_Scratch.Path() + "gone.ikd", kNotFound},
        {"a path that looks like a switch", "/NoSuchProjectType", kNotFound},
        {"text file", Write("notes.ikd", "plain words, no project"), kUnknownFormat},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const std::string expected = ResourceString(test.cause);
        ASSERT_FALSE(expected.empty()) << "the program has no message for its failure";
        EXPECT_EQ(OpenAndReadAlert(test.path), expected);
    }
}

TEST_F(OpenFailuresTest, EveryFailureTheProgramReportsHasAMessage)
{
    for (const YException code : {kNotFound, kCannotOpenOrWrite, kUnknownFormat, kDataFormatInvalid,
                                  kCollectionIndexUnreadable, kUnsupportedVariant, kObjectNotCreated,
                                  kUnknownError, kRequiredDataMissing, kOldPanelChunk, kMemory, kImageTooLarge})
        EXPECT_FALSE(ResourceString(code).empty()) << std::hex << code;
}
} // namespace
