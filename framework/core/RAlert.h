// Modal alerts by string id or by text, answering YAlertValues, and the one
// checked formatter through which alert texts take arguments. A string id
// without a text shows an empty message.
#pragma once

#include "framework/core/MessageBoxSink.h"
#include "framework/core/StringSource.h"
#include "framework/text/RMBCString.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One typed argument of FormatAlertString: a text or an integer.
class RAlertArgument
{
public:
    RAlertArgument(const RMBCString& text) : m_Value(text) {}
    RAlertArgument(const char* text) : m_Value(RMBCString(text)) {}
    RAlertArgument(const std::string& text) : m_Value(RMBCString(text)) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) RAlertArgument(T value) : m_Value(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) RAlertArgument(T value) : m_Value(static_cast<std::uint64_t>(value)) {}

    const std::variant<RMBCString, std::int64_t, std::uint64_t>& GetValue() const { return m_Value; }

private:
    std::variant<RMBCString, std::int64_t, std::uint64_t> m_Value;
};

class RAlert
{
public:
    // An error: OK only.
    static YAlertValues AlertUser(YResourceId id);
    static YAlertValues AlertUser(const RMBCString& text);
    // A warning: OK only.
    static YAlertValues WarnUser(YResourceId id);
    static YAlertValues WarnUser(const RMBCString& text);
    // A notice: OK only.
    static YAlertValues InformUser(YResourceId id);
    static YAlertValues InformUser(const RMBCString& text);
    // A question: kAlertYes or kAlertNo.
    static YAlertValues QueryUser(YResourceId id);
    static YAlertValues QueryUser(const RMBCString& text);
    // A question: kAlertOk or kAlertCancel.
    static YAlertValues AskUser(YResourceId id);
    static YAlertValues AskUser(const RMBCString& text);
    // Asks for another disc: Retry answers kAlertOk, Cancel kAlertCancel.
    static YAlertValues AskUserForCdSwap(YResourceId id);
    static YAlertValues AskUserForCdSwap(const RMBCString& text);

    // Replaces %s, %d, %u, %ld and %x, in order, by the arguments, and %% by
    // one %. %s takes any argument (integers in decimal); the others take
    // integers only (%u and %x show a negative value as its 32-bit pattern).
    // A specifier without an argument, or whose argument is a text where an
    // integer belongs, stays as written; the argument is still used up. Any
    // other % sequence stays as written. The format is never handed to printf.
    static RMBCString FormatAlertString(const RMBCString& format,
                                        std::initializer_list<RAlertArgument> arguments = {});
    // The same on the text of a string id (empty when the id has none).
    static RMBCString FormatAlertString(YResourceId id, std::initializer_list<RAlertArgument> arguments = {});

    // The caption every alert carries: the program's name, set at start-up.
    static void SetCaption(const RMBCString& caption);
    static const RMBCString& GetCaption();
};
