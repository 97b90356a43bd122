// The simulated host application: one per process, running as host version 24
// to 27. Its state lives in components that each area of the host adds on first
// use (Get<T>()), so areas stay in their own files.
#pragma once
#include "Api/FunctionTable.hpp"
#include "Calls.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Sim {

// A host record with every byte zero. A union member written "= {}" in a class
// with a constructor has only its first member zeroed by some compilers (clang
// among them), so the rest would hold whatever the memory held before.
template <typename Record>
Record ZeroFilled()
{
    Record record{};
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    return record;
}

class Component {
public:
    virtual ~Component() = default;
    // A copy of this component's state for a snapshot; null for a component that
    // holds more than plain values (a loaded library, a window) and is not snapshotted.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Takes back the state of a clone of the same type.
    virtual void Assign(const Component&) {}
    virtual bool Copyable() const { return false; }
};

// The base of a component whose state is plain, copyable values: it snapshots by copying.
template <typename T>
class CopyableComponent : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    void Assign(const Component& from) override { static_cast<T&>(*this) = static_cast<const T&>(from); }
    bool Copyable() const override { return true; }
};

// The state of a host's copyable components and its call journal at one moment.
class HostSnapshot {
public:
    HostSnapshot();
    ~HostSnapshot();
    HostSnapshot(HostSnapshot&&) noexcept;
    HostSnapshot& operator=(HostSnapshot&&) noexcept;

private:
    friend class Host;
    std::unordered_map<std::type_index, std::unique_ptr<Component>> copies;
    Calls calls;
};

class Host {
public:
    explicit Host(Int32 version);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Int32 Version() const { return version; }
    const API_HostFunctionTable& Table() const { return table; }

    // A host call that this host no longer offers answers APIERR_NOTSUPPORTED through the kit.
    bool Withdraw(const std::string& functionName);

    Calls& GetCalls() { return calls; }

    // Copies the state of every copyable component and the call journal.
    HostSnapshot Snapshot() const;
    // Puts that state back into the same component objects; a copyable component made
    // since the snapshot is dropped (the next Get() makes it afresh). The others stay.
    void Restore(const HostSnapshot& snapshot);

    template <typename T>
    T& Get()
    {
        auto it = byType.find(typeid(T));
        if (it != byType.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>();
        T& ref = *made;
        byType.emplace(typeid(T), made.get());
        components.push_back(std::move(made));
        return ref;
    }

private:
    Int32 version;
    API_HostFunctionTable table;
    Calls calls;
    // Destroyed in reverse order of creation, after the add-on has been unloaded.
    std::vector<std::unique_ptr<Component>> components;
    std::unordered_map<std::type_index, Component*> byType;
};

// The running host; throws when none runs.
Host& Current();
bool HasCurrent();

// Selectors and type numbers of the running version.
inline Int32 RunningVersion() { return Current().Version(); }

}  // namespace Sim
