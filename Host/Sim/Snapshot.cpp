/*
 * Copies a host's components and call record and puts them back later. Restore assigns the copies
 * into the live components instead of replacing them, so references to those stay valid. Copyable
 * components made since the snapshot are dropped, and those that cannot be copied stay as they
 * are.
 */
#include "Host.hpp"

namespace Sim {

HostSnapshot::HostSnapshot() = default;
HostSnapshot::~HostSnapshot() = default;
HostSnapshot::HostSnapshot(HostSnapshot&&) noexcept = default;
HostSnapshot& HostSnapshot::operator=(HostSnapshot&&) noexcept = default;

HostSnapshot Host::Snapshot() const
{
    HostSnapshot snapshot;
    for (const auto& [type, component] : byType)
        if (std::unique_ptr<Component> copy = component->Clone()) snapshot.copies.emplace(type, std::move(copy));
    snapshot.calls = calls;
    return snapshot;
}

void Host::Restore(const HostSnapshot& snapshot)
{
    // Newest first, as the destructor goes, so a component made later goes before the ones it may lean on.
    for (size_t i = components.size(); i-- > 0;) {
        Component* component = components[i].get();
        // The key is found by comparing pointers. It is used right after the search, so every
        // component must have an entry in byType.
        auto entry = byType.end();
        for (auto it = byType.begin(); it != byType.end(); ++it)
            if (it->second == component) { entry = it; break; }
        auto copy = snapshot.copies.find(entry->first);
        if (copy != snapshot.copies.end()) {
            component->Assign(*copy->second);
        } else if (component->Copyable()) {
            // The map entry goes first, so byType is not left pointing at a component that is
            // gone.
            byType.erase(entry);
            components.erase(components.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    calls = snapshot.calls;
}

}  // namespace Sim
