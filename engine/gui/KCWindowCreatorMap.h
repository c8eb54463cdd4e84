#pragma once
// The process-wide registry of window creators by the "_type" of a window description. It is
// made on first use, so registrations made by static initialisers before main are kept.

#include <map>
#include <memory>
#include <string>

namespace KAV {

class KCWindow;

class KCWindowCreatorMap {
public:
    // A new, unloaded window.
    using Creator = std::unique_ptr<KCWindow> (*)();

    // A later registration of a type replaces the earlier one. Returns the creator.
    static Creator Register(const std::string& type, Creator creator);
    // Null for a type nobody registered.
    [[nodiscard]] static Creator Find(const std::string& type);

private:
    static std::map<std::string, Creator>& Creators();
};

// The registered creator's new window; null for an unknown type.
[[nodiscard]] std::unique_ptr<KCWindow> CreateRegisteredWindow(const std::string& type);

} // namespace KAV
