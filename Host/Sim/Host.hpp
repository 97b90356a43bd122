// The simulated host application: one per process, running as host version 24
// to 27. Its state lives in components that each area of the host adds on first
// use (Get<T>()), so areas stay in their own files.
#pragma once
#include "Api/FunctionTable.hpp"
#include "Calls.hpp"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Sim {

class Component {
public:
    virtual ~Component() = default;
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
