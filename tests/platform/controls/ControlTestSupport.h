// A parent window that records what its controls tell it, and helpers to
// make controls of our classes under it.
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace control_test
{
using namespace window_test;

// One WM_NOTIFY as it arrived: the code and a copy of the record.
struct RNotice
{
    UINT code = 0;
    std::vector<std::byte> record;

    // Copies no more than was recorded: a T larger than the record keeps zeros in its tail, a
    // smaller one gets the front of the record.
    template <class T>
    T As() const
    {
        T value{};
        std::memcpy(&value, record.data(), std::min(sizeof(T), record.size()));
        return value;
    }
};

class RControlFixture : public testing::Test, public RWindowFixture
{
protected:
    RControlFixture()
    {
        RegisterControlClasses();
        m_parent = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{0, 0, 400, 300});
    }

    HWND Parent() const { return m_parent; }

    // The rect gives edges, not a size: the default makes a control 150 wide and 100 high at (10,
    // 10) in the parent. The id travels in the menu argument, as Win32 has it for child windows.
    HWND Make(const char* className, DWORD style, int id = 100, RECT rect = RECT{10, 10, 160, 110},
              const char* text = "")
    {
        return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, m_parent,
                              HMENU(static_cast<std::uint32_t>(id)), HINSTANCE(), nullptr);
    }

    // The notification codes of WM_COMMAND from one control, in order.
    std::vector<WORD> Commands(HWND control) const
    {
        std::vector<WORD> codes;
        // WM_COMMAND carries the sender's handle in lParam and the code in the high word of
        // wParam, so other controls under the same parent are filtered out here.
        for (const MSG& entry : Log(m_parent, WM_COMMAND))
            if (static_cast<std::uint32_t>(entry.lParam) == control.id)
                codes.push_back(HIWORD(entry.wParam));
        return codes;
    }

    // Records every WM_NOTIFY (record size bytes) and answers with answer.
    void RecordNotices(std::size_t size, LRESULT answer = 0)
    {
        // The handler copies size bytes from lParam, so size must not exceed the record the
        // control sends.
        On(m_parent, WM_NOTIFY,
           [this, size, answer](HWND, WPARAM, LPARAM lParam)
           {
               const auto* header = reinterpret_cast<const NMHDR*>(lParam);
               RNotice notice;
               notice.code = header->code;
               notice.record.resize(size);
               std::memcpy(notice.record.data(), header, size);
               m_notices.push_back(notice);
               return m_answer ? m_answer(notice) : answer;
           });
    }
    std::vector<UINT> NoticeCodes() const
    {
        std::vector<UINT> codes;
        for (const RNotice& notice : m_notices)
            codes.push_back(notice.code);
        return codes;
    }

    // The buffer takes 511 characters and the terminator; longer text comes back cut.
    static std::string TextOf(HWND window)
    {
        char buffer[512] = {};
        GetWindowText(window, buffer, sizeof buffer);
        return buffer;
    }

    // Mouse messages carry x in the low word and y in the high word, each cut to 16 bits.
    static LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
    static LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

    std::vector<RNotice> m_notices;
    // When set, it gives the reply in place of RecordNotices' fixed answer. It is looked up as
    // each notice arrives, so it can be set or changed after recording has begun.
    std::function<LRESULT(const RNotice&)> m_answer;

private:
    HWND m_parent;
};
} // namespace control_test
