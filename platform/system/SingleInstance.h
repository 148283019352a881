// A named token that the first running copy of a program holds for as long
// as it runs, so later copies can tell that one is already there. It is a
// lock on a file under the store root, so it goes when its holder ends,
// however it ends.
#pragma once

#include <string>
#include <string_view>

class RSingleInstanceToken
{
public:
    // Tries to take the token; names keep letters, digits, '.', '-' and '_'.
    explicit RSingleInstanceToken(std::string_view name);
    ~RSingleInstanceToken();
    RSingleInstanceToken(const RSingleInstanceToken&) = delete;
    RSingleInstanceToken& operator=(const RSingleInstanceToken&) = delete;

    bool IsHeld() const { return fDescriptor >= 0; }
    // True only when another holder has it; a store that cannot be used
    // lets the program run as if it were the first.
    bool IsHeldByAnother() const { return fHeldByAnother; }

private:
    int fDescriptor = -1;
    bool fHeldByAnother = false;
};
