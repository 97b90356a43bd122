/*
 * Takes one add-on through its life: open the library or accept its two entry points, check
 * versions, parse resources, hand over the function table, then run its callbacks. Load and Attach
 * meet in Start, and failures go through Refuse, which records the reason. Unload reverses the
 * steps, with the library closed last because the earlier steps still call its code.
 */
#include "AddonSlot.hpp"

#include "Interface.hpp"

#include <dlfcn.h>

#include <regex>
#include <stdexcept>

namespace Sim {

AddonSlot& GetAddonSlot() { return Current().Get<AddonSlot>(); }

AddonSlot::~AddonSlot() { Unload(); }

Int32 AddonSlot::VersionFromFileName(const std::string& file)
{
    static const std::regex pattern(R"(_(\d\d)_x64_[a-z]+\.apx$)");
    std::smatch m;
    // "Tolvane_27_x64_eng.apx" gives 27. The pattern demands exactly two digits, so stoi cannot
    // fail.
    if (!std::regex_search(file, m, pattern)) return 0;
    return std::stoi(m[1].str());
}

bool AddonSlot::Refuse(const std::string& why)
{
    lastError = why;
    state = AddonState::Refused;
    // Dropped along with the library, so that a later Unload does not call into closed code.
    setImports = nullptr;
    if (library != nullptr) {
        dlclose(library);
        library = nullptr;
    }
    return false;
}

bool AddonSlot::Load(const std::string& file)
{
    if (state != AddonState::None) return Refuse("an add-on is already loaded");
    path = file;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // add-on's symbols from serving other libraries.
    library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return Refuse(std::string("cannot open the add-on: ") + dlerror());
    auto* getExports = reinterpret_cast<GetExportedFuncAddrsProc*>(dlsym(library, "GetExportedFuncAddrs"));
    auto* imports = reinterpret_cast<SetImportedFuncAddrsProc*>(dlsym(library, "SetImportedFuncAddrs"));
    if (getExports == nullptr || imports == nullptr) return Refuse("the file is not an add-on (no kit exports)");
    return Start(getExports, imports);
}

bool AddonSlot::Attach(GetExportedFuncAddrsProc* getExports, SetImportedFuncAddrsProc* imports,
                       const std::string& file)
{
    if (state != AddonState::None) return Refuse("an add-on is already loaded");
    path = file;
    // The library pointer stays null, so Unload has nothing to close.
    return Start(getExports, imports);
}

bool AddonSlot::Start(GetExportedFuncAddrsProc* getExports, SetImportedFuncAddrsProc* imports)
{
    setImports = imports;
    Host& host = Current();
    exports = API_AddonExports{};
    getExports(&exports);
    // Both numbers must match before the add-on gets the function table.
    if (exports.builtForHostVersion != host.Version() ||
        exports.interfaceVersion != HostVersions::InterfaceVersion(host.Version()))
        return Refuse("the add-on was built for host version " + std::to_string(exports.builtForHostVersion) +
                      " (interface " + std::to_string(exports.interfaceVersion) + "); this host runs version " +
                      std::to_string(host.Version()));
    try {
        resources = ResourceSet::Parse(exports.resourceText != nullptr ? exports.resourceText : "");
    } catch (const std::exception& e) {
        return Refuse(std::string("the add-on's resources are malformed: ") + e.what());
    }
    // Has to precede checkEnvironment, the first callback in which the add-on may need host
    // functions.
    if (setImports(&host.Table(), kModule) != NoError) return Refuse("the add-on refused the function table");

    API_EnvirParams envir;
    envir.serverInfo.serverApplication = applicationId;
    envir.serverInfo.mainVersion = host.Version();
    addonType = exports.checkEnvironment(&envir);
    name = envir.addOnInfo.name;
    description = envir.addOnInfo.description;
    // An add-on that declines still counts as loaded: the result is true, but it is neither
    // registered nor initialized, and Unload leaves out freeData.
    if (addonType == APIAddon_DontRegister) {
        state = AddonState::NotRegistered;
        return true;
    }
    registerResult = exports.registerInterface();
    // Runs whatever registerInterface returned; that result is only kept. A failed initialize also
    // returns true, so callers must look at State().
    initializeResult = exports.initialize();
    state = initializeResult == NoError ? AddonState::Running : AddonState::InitFailed;
    return true;
}

void AddonSlot::Unload()
{
    if (state == AddonState::Running || state == AddonState::InitFailed || state == AddonState::NotRegistered) {
        if (exports.freeData != nullptr && state != AddonState::NotRegistered) exports.freeData();
        // Nothing the add-on registered may be called once its code is gone.
        GetInterface().Clear();
    }
    // The kit answers for itself again once the host's table is gone.
    if (setImports != nullptr) setImports(nullptr, 0);
    // The table was taken back while the library was still mapped; after dlclose that call would
    // jump into unmapped code.
    setImports = nullptr;
    if (library != nullptr) {
        dlclose(library);
        library = nullptr;
    }
    // Load and Attach start only from None, so this also frees a refused slot for another try.
    state = AddonState::None;
    resources.reset();
}

}  // namespace Sim
