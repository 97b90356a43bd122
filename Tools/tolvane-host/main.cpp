// tolvane-host: loads an add-on deliverable into the simulated host and acts as
// the user would. For now it reports what the add-on registered.
#include "Sim/AddonSlot.hpp"
#include "Sim/Interface.hpp"
#include "Sim/Output.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    std::string addon;
    Int32 hostVersion = 0;
};

int Usage()
{
    std::fprintf(stderr, "usage: tolvane-host --addon FILE [--host-version N]\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--addon" && i + 1 < argc) options.addon = argv[++i];
        else if (arg == "--host-version" && i + 1 < argc) options.hostVersion = std::atoi(argv[++i]);
        else return false;
    }
    return !options.addon.empty();
}

void PrintRegistration(const Sim::AddonSlot& slot)
{
    std::printf("add-on: %s\n", slot.Name().ToCStr(GS::CC_UTF8).c_str());
    std::printf("description: %s\n", slot.Description().ToCStr(GS::CC_UTF8).c_str());
    for (const auto& menu : Sim::GetInterface().menus) {
        std::printf("menu %d:", menu.menuResID);
        for (size_t i = 0; i < menu.texts.size(); ++i)
            std::printf(" %s\"%s\"", i == 1 ? "items " : "", menu.texts[i].ToCStr(GS::CC_UTF8).c_str());
        std::printf("\n");
        for (const auto& prompt : menu.prompts) std::printf("  prompt: \"%s\"\n", prompt.ToCStr(GS::CC_UTF8).c_str());
    }
    for (const auto& palette : Sim::GetInterface().palettes)
        std::printf("palette: reference id 0x%08X, guid %s\n", static_cast<UInt32>(palette.referenceID),
                    APIGuid2GSGuid(palette.guid).ToString().c_str());
}

void PrintReport()
{
    for (const auto& line : Sim::GetOutput().report)
        std::printf("report%s: %s\n", line.alert ? " (alert)" : "", line.text.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    Int32 version = options.hostVersion != 0 ? options.hostVersion : Sim::AddonSlot::VersionFromFileName(options.addon);
    if (!HostVersions::IsKnown(version)) {
        std::fprintf(stderr, "tolvane-host: cannot tell the host version; give --host-version 24..27\n");
        return 2;
    }
    Sim::Host host(version);
    std::printf("host version %d\n", version);
    Sim::AddonSlot& slot = Sim::GetAddonSlot();
    if (!slot.Load(options.addon)) {
        std::fprintf(stderr, "tolvane-host: refused %s: %s\n", options.addon.c_str(), slot.LastError().c_str());
        return 1;
    }
    if (slot.State() == Sim::AddonState::NotRegistered) {
        std::printf("the add-on did not register with this host\n");
        return 1;
    }
    PrintRegistration(slot);
    PrintReport();
    slot.Unload();
    return slot.InitializeResult() == NoError ? 0 : 1;
}
