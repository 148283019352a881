/*
 * Shows alerts and formats their texts. The id forms load their text and call the text forms,
 * which end in Show; it adds the shared caption and hands the request to ShowMessageBox.
 * FormatAlertString walks its pattern once, taking arguments in order, and AppendArgument converts
 * each by its stored type, so a specifier that does not fit is noticed instead of misreading the
 * value.
 */
#include "framework/core/RAlert.h"

#include <cstdio>

namespace
{
RMBCString& Caption()
{
    static RMBCString caption;
    return caption;
}

YAlertValues Show(const RMBCString& text, EAlertButtons buttons, EAlertIcon icon)
{
    return ShowMessageBox(RMessageBoxRequest{text, Caption(), buttons, icon});
}

// Appends the argument as the specifier shows it; false when the specifier
// takes no argument of that type.
bool AppendArgument(std::string& out, std::string_view specifier, const RAlertArgument& argument)
{
    const auto& value = argument.GetValue();
    if (const auto* text = std::get_if<RMBCString>(&value))
    {
        // Returning before anything is appended lets the caller copy the specifier as written.
        if (specifier != "s")
            return false;
        out += text->ToStdString();
        return true;
    }
    // The text case has returned, so the value is one of the two integer types from here on.
    const bool isSigned = std::holds_alternative<std::int64_t>(value);
    const std::int64_t signedValue = isSigned ? std::get<std::int64_t>(value) : 0;
    const std::uint64_t unsignedValue = isSigned ? 0 : std::get<std::uint64_t>(value);
    // A negative value shown unsigned is its 32-bit pattern, as the platform's
    // 32-bit integers gave it.
    const std::uint64_t asUnsigned = isSigned ? (signedValue < 0 ? static_cast<std::uint32_t>(signedValue)
                                                                 : static_cast<std::uint64_t>(signedValue))
                                              : unsignedValue;
    // An argument of -1 prints as -1 here, as 4294967295 for u and as ffffffff for x. Unsigned
    // values above the signed range keep their full value with d too.
    if (specifier == "s" || specifier == "d" || specifier == "ld")
        out += isSigned ? std::to_string(signedValue) : std::to_string(unsignedValue);
    else if (specifier == "u")
        out += std::to_string(asUnsigned);
    else
    {
        // A 64-bit value needs at most 16 hex digits and a terminator, so it fits.
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(asUnsigned));
        out += hex;
    }
    return true;
}
} // namespace

YAlertValues RAlert::AlertUser(YResourceId id)
{
    return AlertUser(LoadFrameworkString(id));
}

YAlertValues RAlert::AlertUser(const RMBCString& text)
{
    return Show(text, EAlertButtons::kOk, EAlertIcon::kError);
}

YAlertValues RAlert::WarnUser(YResourceId id)
{
    return WarnUser(LoadFrameworkString(id));
}

YAlertValues RAlert::WarnUser(const RMBCString& text)
{
    return Show(text, EAlertButtons::kOk, EAlertIcon::kWarning);
}

YAlertValues RAlert::InformUser(YResourceId id)
{
    return InformUser(LoadFrameworkString(id));
}

YAlertValues RAlert::InformUser(const RMBCString& text)
{
    return Show(text, EAlertButtons::kOk, EAlertIcon::kInformation);
}

YAlertValues RAlert::QueryUser(YResourceId id)
{
    return QueryUser(LoadFrameworkString(id));
}

YAlertValues RAlert::QueryUser(const RMBCString& text)
{
    return Show(text, EAlertButtons::kYesNo, EAlertIcon::kQuestion);
}

YAlertValues RAlert::AskUser(YResourceId id)
{
    return AskUser(LoadFrameworkString(id));
}

YAlertValues RAlert::AskUser(const RMBCString& text)
{
    return Show(text, EAlertButtons::kOkCancel, EAlertIcon::kQuestion);
}

YAlertValues RAlert::AskUserForCdSwap(YResourceId id)
{
    return AskUserForCdSwap(LoadFrameworkString(id));
}

YAlertValues RAlert::AskUserForCdSwap(const RMBCString& text)
{
    return Show(text, EAlertButtons::kRetryCancel, EAlertIcon::kWarning);
}

RMBCString RAlert::FormatAlertString(const RMBCString& format,
                                     std::initializer_list<RAlertArgument> arguments)
{
    const std::string& in = format.ToStdString();
    std::string out;
    out.reserve(in.size());
    auto next = arguments.begin();
    std::size_t i = 0;
    while (i < in.size())
    {
        if (in[i] != '%')
        {
            out += in[i++];
            continue;
        }
        // When the % is the last character this view is empty, and the % is copied as plain text
        // below.
        const std::string_view rest = std::string_view(in).substr(i + 1);
        // Checked before the specifiers, so %% uses up no argument.
        if (rest.starts_with('%'))
        {
            out += '%';
            i += 2;
            continue;
        }
        std::string_view specifier;
        if (rest.starts_with("ld"))
            specifier = rest.substr(0, 2);
        else if (!rest.empty() && (rest[0] == 's' || rest[0] == 'd' || rest[0] == 'u' || rest[0] == 'x'))
            specifier = rest.substr(0, 1);
        if (specifier.empty())
        {
            // Copies just the %; the characters after it pass through the loop as ordinary text,
            // so %5d comes out as %5d and takes no argument.
            out += in[i++];
            continue;
        }
        const std::size_t length = specifier.size() + 1;
        // With the single argument 3, "%d of %d" becomes "3 of %d".
        if (next == arguments.end() || !AppendArgument(out, specifier, *next))
            out.append(in, i, length);
        // Moves on even after a mismatch, so later specifiers keep their own arguments: "%d %s"
        // with "a" and 7 gives "%d 7".
        if (next != arguments.end())
            ++next;
        i += length;
    }
    return RMBCString(std::move(out));
}

RMBCString RAlert::FormatAlertString(YResourceId id, std::initializer_list<RAlertArgument> arguments)
{
    return FormatAlertString(LoadFrameworkString(id), arguments);
}

void RAlert::SetCaption(const RMBCString& caption)
{
    Caption() = caption;
}

const RMBCString& RAlert::GetCaption()
{
    return Caption();
}
