// A named token that the first running copy of a program holds for as long
// as it runs, so later copies can tell that one is already there. It is a
// lock on a file under the store root, so it goes when its holder ends,
// however it ends. Beside it, the holder may listen for requests to come
// forward, on a socket only its user can reach.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RRaiseListener;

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

    // The holder hears, on the Qt thread, when a later copy asks it to come
    // forward; false when it cannot listen.
    bool OnRaiseRequest(std::function<void()> handler);
    // A later copy asks the holder to come forward; false when none listens.
    bool RequestRaise() const;

private:
    std::string fRaisePath;
    int fDescriptor = -1;
    bool fHeldByAnother = false;
    std::unique_ptr<RRaiseListener> fListener;
};
