#pragma once
// What the card-payment library's calls need of the windows above the economy: the
// card-reader hook, which stays off while the library runs (its own dialogs take key strokes
// that must not reach the program's swipe-card handling), and the main window, whose handle
// the library is given. The windows' library installs a host at start-up; until then there is
// no reader to switch and the handle is 0.
#include <QString>
#include <cstdint>
#include <memory>

class ICardLibraryHost {
public:
    virtual ~ICardLibraryHost() = default;
    virtual bool KeyboardReaderEnabled() = 0;
    // ASource names the caller, for the reader's log.
    virtual void SetKeyboardReaderEnabled(bool AValue, const QString& ASource) = 0;
    // The application's main window as the platform's 64-bit handle; 0 without one.
    virtual uint64_t MainWindowHandle() = 0;
};

namespace CardLibraryHost {
// Installing nullptr takes the host back.
void Set(std::shared_ptr<ICardLibraryHost> AHost);
// The installed host, or nullptr.
std::shared_ptr<ICardLibraryHost> Get();
}   // namespace CardLibraryHost
