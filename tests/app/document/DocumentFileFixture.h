// Project documents on a test printer, saved into bytes and opened again,
// with alerts recorded by string id and answered from a script.
#pragma once

#include "app/RCorvaneDocument.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/StringSource.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "tests/projects/ProjectFixture.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

using YBytes = std::vector<std::uint8_t>;

// Gives the document tests a way to save a project into memory and open it again without touching
// the disk. NewDocument makes the project, Save turns it into bytes, and Open reads bytes and
// turns a thrown code into a return value. For the life of the fixture the global string source
// and message box sink are replaced, so alerts land in m_Alerts and take their replies from
// m_Answers. The free helpers read chunk headers straight from the bytes, independently of the
// storage class.
class DocumentFileTest : public EdgeToEdgeProjectTest
{
protected:
    DocumentFileTest()
    {
        // Each string becomes its id with a # before it, such as #123, so an alert can be
        // recognised without any resources loaded.
        m_OldSource = SetStringSource([](YResourceId id) { return RMBCString(("#" + std::to_string(id)).c_str()); });
        m_OldSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Alerts.push_back(request.text.c_str());
                // An alert that the script does not foresee is still recorded, and is answered
                // with No.
                if (m_Answers.empty())
                    return kAlertNo;
                const YAlertValues answer = m_Answers.front();
                m_Answers.pop_front();
                return answer;
            });
    }
    ~DocumentFileTest() override
    {
        // The sink captures this, so the old one must be back before the fixture's members are
        // destroyed.
        SetMessageBoxSink(m_OldSink);
        SetStringSource(m_OldSource);
    }

    static RProjInfo Record(EProjCategory category, EProjType type, float width = 4, float height = 5)
    {
        RProjInfo record = MakeRecord(width, height);
        record.m_Category = category;
        record.m_ProjectType = type;
        return record;
    }

    std::unique_ptr<RCorvaneDocument> NewDocument(const RProjInfo& record, std::int32_t orientation = 0)
    {
        auto document = std::make_unique<RCorvaneDocument>();
        document->SetPrinterA(&Printer());
        // The true marks the params as coming from a file, so card projects keep the orientation
        // given here and do not turn it.
        document->CreateProject(RProjectParams(record.m_ProjectType, orientation, 0, record), true, false);
        return document;
    }

    static YBytes Save(const RCorvaneDocument& document, EWriteReason reason = kWriteFile)
    {
        RBufferStream stream;
        {
            RChunkStorage storage(stream, 1);
            document.Write(storage, reason);
            storage.Close();
        }
        return YBytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
    }

    // Opens into document; answers the failure code, 0 when it opened.
    static YException Open(RCorvaneDocument& document, const YBytes& bytes, EReadReason reason = kReadFile,
                           std::uint32_t readMode = 0)
    {
        // Only a YException is turned into a result; an exception of another type passes through
        // and fails the test.
        try
        {
            RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            RChunkStorage storage(stream, 0);
            document.ReadContents(storage, reason, readMode);
            return 0;
        }
        catch (YException code)
        {
            return code;
        }
    }

    // The tags at the top level of a saved file, in order.
    static std::vector<std::string> TopLevelTags(const YBytes& bytes);

    std::vector<std::string> m_Alerts;
    std::deque<YAlertValues> m_Answers;

private:
    RStringSource m_OldSource;
    RAlertMessageSink m_OldSink;
};

inline std::string TagName(YChunkTag tag)
{
    // The highest byte is the first letter: 0x494B4435 gives IKD5.
    return {char(tag >> 24), char(tag >> 16 & 0xFF), char(tag >> 8 & 0xFF), char(tag & 0xFF)};
}

inline std::uint32_t ReadWord(const YBytes& bytes, std::size_t at)
{
    // Words are stored lowest byte first, so 10 00 00 00 in hex reads as 16. The caller must make
    // sure that four bytes remain from at.
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

// Walks the chunk headers of the top level (the layout of ChunkFormat.md).
inline std::vector<std::string> DocumentFileTest::TopLevelTags(const YBytes& bytes)
{
    std::vector<std::string> tags;
    const std::size_t end = 16 + ReadWord(bytes, 8);
    // The walk ends at the length the root header declares or at the real end of the bytes,
    // whichever comes first, so a header is read only when all 16 bytes are there.
    for (std::size_t at = 16; at + 16 <= end && at + 16 <= bytes.size();)
    {
        tags.push_back(TagName(ReadWord(bytes, at)));
        at += 16 + ReadWord(bytes, at + 8) + ReadWord(bytes, at + 12);
    }
    return tags;
}
