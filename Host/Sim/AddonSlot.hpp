// Loading one add-on deliverable into the host, as the host application does:
// open the library, check the version it was built for, exchange the function
// tables, then CheckEnvironment, RegisterInterface and Initialize; FreeData at unload.
#pragma once
#include "Host.hpp"
#include "Resources.hpp"

#include <optional>
#include <string>

namespace Sim {

enum class AddonState { None, Refused, NotRegistered, Running, InitFailed };

class AddonSlot : public Component {
public:
    ~AddonSlot() override;

    // The host application id that CheckEnvironment sees (1: the real host).
    Int32 applicationId = 1;

    // Opens the file with dlopen. On failure the reason is in LastError().
    bool Load(const std::string& path);
    // The same lifecycle for an add-on linked into this process (unit tests).
    bool Attach(GetExportedFuncAddrsProc* getExports, SetImportedFuncAddrsProc* imports, const std::string& path);
    // FreeData, then the library is closed.
    void Unload();

    AddonState State() const { return state; }
    const std::string& LastError() const { return lastError; }
    const std::string& Path() const { return path; }
    const GS::UniString& Name() const { return name; }
    const GS::UniString& Description() const { return description; }
    API_AddonType AddonType() const { return addonType; }
    GSErrCode InitializeResult() const { return initializeResult; }
    GSErrCode RegisterResult() const { return registerResult; }

    const ResourceSet* Resources() const { return resources ? &*resources : nullptr; }
    const ResourceSet* ResourcesOf(GSResModule module) const { return module == kModule ? Resources() : nullptr; }

    // The version a deliverable was built for, read from its file name ("Tolvane_27_x64_eng.apx"); 0 if none.
    static Int32 VersionFromFileName(const std::string& path);

private:
    bool Start(GetExportedFuncAddrsProc* getExports, SetImportedFuncAddrsProc* imports);
    bool Refuse(const std::string& why);

    static constexpr GSResModule kModule = 0x7A11;
    void* library = nullptr;
    API_AddonExports exports{};
    SetImportedFuncAddrsProc* setImports = nullptr;
    AddonState state = AddonState::None;
    std::string lastError;
    std::string path;
    GS::UniString name;
    GS::UniString description;
    API_AddonType addonType = APIAddon_DontRegister;
    GSErrCode registerResult = NoError;
    GSErrCode initializeResult = NoError;
    std::optional<ResourceSet> resources;
};

AddonSlot& GetAddonSlot();

}  // namespace Sim
