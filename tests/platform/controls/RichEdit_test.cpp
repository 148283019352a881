/*
 * Checks rich edit controls by streaming text in and out, reading formats back, typing, dragging
 * and rendering to an image. StreamIn and StreamOut pass the address of a local RSource or RSink
 * as the stream cookie, and ReadChunk and WriteChunk cast it back to move the bytes and count
 * calls. SelectionFormat selects a span and asks for its format, so calling it moves the control's
 * selection. Character positions count a paragraph break as one, although the window text shows it
 * as two characters.
 */
#include "platform/controls/Rtf.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/KeyState.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <QImage>

using namespace control_test;

namespace
{
// Hands its bytes out a few at a time, as a file reader would.
struct RSource
{
    std::string bytes;
    std::size_t at = 0;
    // The most bytes given per call, small enough to split RTF control words between calls.
    LONG chunk = 7;
    int calls = 0;
};

DWORD ReadChunk(std::uintptr_t cookie, BYTE* buffer, LONG size, LONG* done)
{
    auto* source = reinterpret_cast<RSource*>(cookie);
    ++source->calls;
    // The smallest of the buffer, the chunk and what is left. Once the source is used up this is
    // 0, which tells the control the stream has ended; the return value 0 means no error.
    const LONG count =
        std::min<LONG>({size, source->chunk, static_cast<LONG>(source->bytes.size() - source->at)});
    std::memcpy(buffer, source->bytes.data() + source->at, static_cast<std::size_t>(count));
    source->at += static_cast<std::size_t>(count);
    *done = count;
    return 0;
}

struct RSink
{
    std::string bytes;
    int calls = 0;
};

DWORD WriteChunk(std::uintptr_t cookie, BYTE* buffer, LONG size, LONG* done)
{
    auto* sink = reinterpret_cast<RSink*>(cookie);
    ++sink->calls;
    // Takes the whole block and reports it as written, so the control has nothing to send again.
    sink->bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    *done = size;
    return 0;
}

class RichEdits : public RControlFixture
{
protected:
    HWND MakeRich(DWORD style = ES_MULTILINE)
    {
        return Make("RichEdit20A", style, 100, RECT{0, 0, 200, 100});
    }

    static LRESULT StreamIn(HWND edit, const std::string& rtf, WPARAM format = SF_RTF,
                            RSource* used = nullptr)
    {
        // Living on the stack is enough, because the callback runs only while SendMessage is in
        // progress. The caller gets a copy through used, with the final call count.
        RSource source{rtf};
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<std::uintptr_t>(&source);
        stream.pfnCallback = &ReadChunk;
        const LRESULT read = SendMessage(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
        if (used)
            *used = source;
        return read;
    }
    static std::string StreamOut(HWND edit, WPARAM format = SF_RTF, int* calls = nullptr)
    {
        RSink sink;
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<std::uintptr_t>(&sink);
        stream.pfnCallback = &WriteChunk;
        SendMessage(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
        if (calls)
            *calls = sink.calls;
        return sink.bytes;
    }
    static CHARFORMAT SelectionFormat(HWND edit, LONG from, LONG to)
    {
        // The span runs from the first position up to, but not including, the last.
        CHARRANGE range{from, to};
        SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT format;
        SendMessage(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }
};

// Positions after loading: "plain" 0-5, "bold" 6-10, "red" 11-14, the paragraph break at 14 and
// "big" 15-18. Font sizes are in half points, so fs24 is 12 points or 240 twips, and fs40 is 400
// twips. The empty first colour entry is the automatic colour, which makes cf1 the red one.
constexpr const char* kMixed = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                               "{\\colortbl ;\\red200\\green0\\blue0;}"
                               "\\f0\\fs24 plain {\\b bold} {\\i\\cf1 red}\\par {\\f1\\fs40 big}}";

TEST_F(RichEdits, RtfRoundTripKeepsMixedBoldOutOfTheMask)
{
    const HWND edit = MakeRich();
    RSource used;
    EXPECT_EQ(StreamIn(edit, kMixed, SF_RTF, &used), 18);
    EXPECT_GT(used.calls, 10); // chunked: 7 bytes a call
    // Out and back in again: the second load must answer as the first did.
    const std::string written = StreamOut(edit);
    const HWND copy = MakeRich();
    StreamIn(copy, written);
    for (const HWND target : {edit, copy})
    {
        EXPECT_EQ(TextOf(target), "plain bold red\r\nbig");
        struct RCase
        {
            LONG from;
            LONG to;
            // A mask bit is present only if the whole span agrees on that attribute. Over 0-10
            // bold is mixed, so CFM_BOLD is missing and CFE_BOLD is not reported either. Over 6-14
            // the colour is mixed too, which also removes CFE_AUTOCOLOR.
            DWORD clear; // mask bits that must be missing
            DWORD set;   // mask bits that must be present
            DWORD effects;
            LONG twips;
        } const cases[] = {
            {0, 5, 0, CFM_BOLD | CFM_ITALIC | CFM_SIZE | CFM_FACE | CFM_COLOR, CFE_AUTOCOLOR, 240},
            {6, 10, 0, CFM_BOLD | CFM_SIZE, CFE_BOLD | CFE_AUTOCOLOR, 240},
            {0, 10, CFM_BOLD, CFM_ITALIC | CFM_SIZE | CFM_FACE, CFE_AUTOCOLOR, 240},
            {11, 14, 0, CFM_BOLD | CFM_ITALIC | CFM_COLOR, CFE_ITALIC, 240},
            {6, 14, CFM_BOLD | CFM_ITALIC | CFM_COLOR, CFM_SIZE, 0, 240},
            {0, 18, CFM_BOLD | CFM_SIZE | CFM_FACE, 0, 0, 0},
            {15, 18, 0, CFM_SIZE | CFM_FACE | CFM_BOLD, CFE_AUTOCOLOR, 400},
        };
        for (const RCase& c : cases)
        {
            const CHARFORMAT format = SelectionFormat(target, c.from, c.to);
            EXPECT_EQ(format.dwMask & c.clear, 0u) << c.from << "-" << c.to;
            EXPECT_EQ(format.dwMask & c.set, c.set) << c.from << "-" << c.to;
            EXPECT_EQ(format.dwEffects, c.effects) << c.from << "-" << c.to;
            // Zero marks the span with mixed sizes, where no single height could be expected.
            if (c.twips)
            {
                EXPECT_EQ(format.yHeight, c.twips) << c.from << "-" << c.to;
            }
        }
        EXPECT_STREQ(SelectionFormat(target, 15, 18).szFaceName, "Courier New");
        EXPECT_EQ(SelectionFormat(target, 11, 14).crTextColor, RGB(200, 0, 0));
    }
}

TEST_F(RichEdits, StreamingOutComesInChunksAndSelectionOnly)
{
    const HWND edit = MakeRich();
    // The space after rtf1 ends the control word and is not text, so the document holds 2000 * 5 =
    // 10000 characters.
    std::string long_text = "{\\rtf1 ";
    for (int i = 0; i < 2000; ++i)
        long_text += "word ";
    long_text += "}";
    StreamIn(edit, long_text);
    int calls = 0;
    const std::string out = StreamOut(edit, SF_RTF, &calls);
    EXPECT_GT(calls, 2);
    // Parsing the output again shows that no text was lost between chunks and that evenly
    // formatted text stays one run.
    EXPECT_EQ(ReadRtf(out)->paragraphs[0].runs[0].text.size(), 10000u);
    // Positions 5 to 9 are the second "word", without its trailing space.
    CHARRANGE range{5, 9};
    SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(StreamOut(edit, SF_TEXT | SFF_SELECTION), "word");
    // The result is the change in length: one character replaces the four selected, so 1 - 4 = -3.
    EXPECT_EQ(StreamIn(edit, "{\\rtf1 {\\b X}}", SF_RTF | SFF_SELECTION), -3);
    EXPECT_EQ(TextOf(edit).substr(0, 12), "word X word ");
    // Input that does not start as RTF loads nothing and gives 0.
    EXPECT_EQ(StreamIn(edit, "not rtf at all"), 0);
}

TEST_F(RichEdits, LimitSelectionNoticesBackgroundAndUndo)
{
    const HWND edit = MakeRich(0);
    SendMessage(edit, EM_EXLIMITTEXT, 0, 3);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
    // The setter returns the old event mask. It starts at 0, so the change and selection notices
    // have to be asked for before typing.
    EXPECT_EQ(SendMessage(edit, EM_SETEVENTMASK, 0, ENM_SELCHANGE | ENM_CHANGE), 0);
    RecordNotices(sizeof(SELCHANGE));
    for (const char c : std::string("abcd"))
        SendMessage(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    // The fourth character exceeds the limit of 3: it is dropped and EN_MAXTEXT is sent in place
    // of EN_CHANGE.
    EXPECT_EQ(TextOf(edit), "abc");
    const std::vector<WORD> codes = Commands(edit);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
    EXPECT_EQ(codes.back(), EN_MAXTEXT);
    // One selection notice for each accepted character; the refused one does not move the caret.
    ASSERT_EQ(m_notices.size(), 3u);
    EXPECT_EQ(m_notices.back().As<SELCHANGE>().chrg.cpMin, 3);
    m_notices.clear();
    CHARRANGE range{0, 2};
    SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    ASSERT_EQ(NoticeCodes(), std::vector<UINT>{EN_SELCHANGE});
    EXPECT_EQ(m_notices[0].As<SELCHANGE>().seltyp, SEL_TEXT);

    // The old colour is returned, so the first call shows the default white and the second shows
    // that the first took effect.
    EXPECT_EQ(SendMessage(edit, EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3)), static_cast<LRESULT>(RGB(255, 255, 255)));
    EXPECT_EQ(SendMessage(edit, EM_SETBKGNDCOLOR, 0, RGB(4, 5, 6)), static_cast<LRESULT>(RGB(1, 2, 3)));

    // The typed characters left something to undo, without which the check after emptying the
    // buffer would prove nothing.
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
}

TEST_F(RichEdits, FormatRangeMeasuresAndDrawsIntoAContext)
{
    const HWND edit = MakeRich();
    std::string rtf = "{\\rtf1\\fs24 ";
    for (int i = 0; i < 40; ++i)
        rtf += "line " + std::to_string(i) + "\\par ";
    rtf += "end}";
    StreamIn(edit, rtf);
    // The image is larger than the 300 x 200 pixels used for text, so drawing outside that area
    // can be detected.
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    const HDC dc = CreateImageDC(&page);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    FORMATRANGE range;
    range.hdc = range.hdcTarget = dc;
    // EM_FORMATRANGE takes twips, 1440 to the inch. At 96 dpi, for example, 300 pixels become 300
    // * 1440 / 96 = 4500.
    range.rc = RECT{0, 0, 300 * 1440 / dpi, 200 * 1440 / dpi};
    range.rcPage = range.rc;
    // A cpMax of -1 means up to the end of the text.
    range.chrg = CHARRANGE{0, -1};
    // The answer is the position of the first character that did not fit. It has to fall short of
    // the text length, or there would be nothing left for a second range.
    const LRESULT measured = SendMessage(edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_GT(measured, 20);
    EXPECT_LT(measured, static_cast<LRESULT>(GetWindowTextLength(edit)));
    EXPECT_EQ(page.pixel(5, 5), QColor(Qt::white).rgb()); // measuring draws nothing

    const RECT band{0, 0, 300, 200};
    EXPECT_TRUE(SendMessage(edit, EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&band)));
    int dark = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(page.pixel(x, y)) < 128)
            {
                ++dark;
                EXPECT_LT(y, 200);
                EXPECT_LT(x, 300);
            }
    // Guards against an empty page, on which the bounds checks above would pass without testing
    // anything.
    EXPECT_GT(dark, 100);
    // The next range starts where the first stopped.
    range.chrg.cpMin = static_cast<LONG>(measured);
    EXPECT_GT(SendMessage(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), measured);
    // A null range releases what the control cached for formatting.
    EXPECT_EQ(SendMessage(edit, EM_FORMATRANGE, FALSE, 0), 0);
    DeleteDC(dc);
}

TEST_F(RichEdits, KeysMoveTheCaretAndWithShiftOrADragSelect)
{
    const HWND edit = MakeRich();
    SetWindowText(edit, "abcdef");
    const auto selection = [edit]
    {
        CHARRANGE range;
        SendMessage(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return std::pair{int(range.cpMin), int(range.cpMax)};
    };
    SendMessage(edit, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(selection(), std::pair(6, 6));
    SendMessage(edit, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(selection(), std::pair(5, 5));
    // The key state is set apart from the messages, and released straight after Home so that the
    // later click does not extend the selection.
    SetKeyDown(VK_SHIFT, true);
    SendMessage(edit, WM_KEYDOWN, VK_HOME, 0);
    SetKeyDown(VK_SHIFT, false);
    // The caret has moved left from 5 to 0, but the range is still reported with the smaller
    // position first.
    EXPECT_EQ(selection(), std::pair(0, 5));

    // From the left edge to far right of the first line: the whole line.
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
    EXPECT_EQ(selection(), std::pair(0, 0));
    SendMessage(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(190, 5));
    SendMessage(edit, WM_LBUTTONUP, 0, MAKELPARAM(190, 5));
    SendMessage(edit, WM_MOUSEMOVE, 0, MAKELPARAM(1, 5));
    EXPECT_EQ(selection(), std::pair(0, 6)) << "moving without the button changes nothing";
}

TEST_F(RichEdits, BothClassNamesAreRichEdits)
{
    for (const char* name : {"RichEdit20A", "RICHEDIT"})
    {
        const HWND edit = Make(name, ES_MULTILINE);
        ASSERT_TRUE(edit) << name;
        // Bold on only one of two characters leaves CFM_BOLD out of the mask, which shows that
        // this class read the RTF and did not take it as plain text.
        StreamIn(edit, "{\\rtf1 {\\b b}c}");
        EXPECT_EQ(SelectionFormat(edit, 0, 2).dwMask & CFM_BOLD, 0u) << name;
    }
}
} // namespace
