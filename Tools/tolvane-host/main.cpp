// tolvane-host: loads an add-on deliverable into the simulated host and acts as
// the user would: chooses the menu item, presses the palette button (which
// starts the companion-browser stand-in), serves the bridge while the browser
// sends its requests, then quits and unloads the add-on.
#include "Session.hpp"

#include "GS/UniString.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Interface.hpp"
#include "Sim/Elements.hpp"
#include "Sim/Output.hpp"
#include "Sim/ProjectFile/ProjectFile.hpp"
#include "Sim/Stories.hpp"
#include "Win/StandIn.hpp"

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: tolvane-host --addon FILE [--host-version N] [--root DIR]\n"
                 "         [--requests FILE | --raw FILE] [--config-ini FILE] [--zephan-config FILE]\n"
                 "         [--browser PROGRAM] [--timeout MS] [--action ACTION]...\n"
                 "         [--project FILE] [--save-project FILE] [--reply-out FILE]\n"
                 "         [--select GUID[,GUID...]]\n"
                 "actions: menu, press, close-palette, palette:N (control message 1..7), serve, quit\n"
                 "With --requests or --raw and no action: menu, press, serve, quit.\n"
                 "--project opens a project file of the simulated host before the session, --save-project\n"
                 "saves the model after it, --reply-out writes each reply envelope into FILE, one a line.\n"
                 "--select selects the elements of the project (by GUID, in that order) before the session.\n"
                 "--timeout bounds each wait for the browser's next message, not the whole session\n"
                 "(default %d ms); a request that runs longer is served to its end.\n",
                 kDefaultTimeoutMs);
    return 2;
}

// Appends the comma-separated items of the text.
void AppendList(const std::string& text, std::vector<std::string>& items)
{
    // Empty items are kept: "A,,B" gives "A", "" and "B", and an empty text gives one empty item.
    // For "A,B" the first pass takes "A" and moves start to 2; the second finds no comma, takes
    // the rest and returns.
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}

// Selects the elements the GUIDs name; false (and which one on stderr) when one names none.
bool SelectElements(const std::vector<std::string>& guids)
{
    // The GUIDs are gathered first and selected in one call at the end, so a bad one leaves the
    // host's selection as it was. The order of the command line is kept.
    std::vector<API_Guid> selection;
    for (const auto& text : guids) {
        GS::Guid guid;
        if (!guid.ConvertFromString(text.c_str())) {
            std::fprintf(stderr, "tolvane-host: cannot select \"%s\": it is no GUID\n", text.c_str());
            return false;
        }
        if (Sim::GetElements().Find(GSGuid2APIGuid(guid)) == nullptr) {
            std::fprintf(stderr, "tolvane-host: cannot select %s: the project has no such element\n", text.c_str());
            return false;
        }
        selection.push_back(GSGuid2APIGuid(guid));
    }
    Sim::GetElements().Select(selection);
    return true;
}

// Returns false for an unknown option, a missing value or a forbidden combination, and main then
// prints the usage. A repeated option replaces its earlier value, except --action and --select,
// which add to their lists.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the value and moves i past it, so the loop doesn't read
        // it as an option. Whatever follows is taken, even text that begins with "--".
        auto next = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--addon") { if (!next(options.addon)) return false; }
        else if (arg == "--host-version") { if (!next(value)) return false; options.hostVersion = std::atoi(value.c_str()); }
        else if (arg == "--root") { if (!next(options.root)) return false; }
        else if (arg == "--requests") { if (!next(options.requests)) return false; }
        else if (arg == "--raw") { if (!next(options.raw)) return false; }
        else if (arg == "--config-ini") { if (!next(options.configIni)) return false; }
        else if (arg == "--zephan-config") { if (!next(options.zephanConfig)) return false; }
        else if (arg == "--browser") { if (!next(options.browserProgram)) return false; }
        else if (arg == "--timeout") { if (!next(value)) return false; options.timeoutMs = std::atoi(value.c_str()); }
        else if (arg == "--action") { if (!next(value)) return false; options.actions.push_back(value); }
        else if (arg == "--project") { if (!next(options.project)) return false; }
        else if (arg == "--save-project") { if (!next(options.saveProject)) return false; }
        else if (arg == "--reply-out") { if (!next(options.replyOut)) return false; }
        else if (arg == "--select") { if (!next(value)) return false; AppendList(value, options.select); }
        else return false;
    }
    // The add-on is required, and --requests and --raw exclude each other. Session::Prepare relies
    // on this when it picks one script and derives the browser mode from whether raw is empty.
    return !options.addon.empty() && (options.requests.empty() || options.raw.empty());
}

// Empty when the file can be read; else what is wrong with it.
std::string WhyUnreadable(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // errno is turned into text at once, before another library call can change it.
    if (file == nullptr) return std::strerror(errno);
    std::fclose(file);
    std::error_code ec;
    // On Linux, opening a folder for reading succeeds with fopen, so a folder has to be ruled out
    // separately.
    if (std::filesystem::is_directory(path, ec)) return "it is a folder, not a file";
    return "";
}

// A file the session depends on; false (and the reason on stderr) when it cannot be read.
bool Readable(const char* what, const std::string& path)
{
    const std::string why = WhyUnreadable(path);
    if (why.empty()) return true;
    std::fprintf(stderr, "tolvane-host: cannot read the %s %s: %s\n", what, path.c_str(), why.c_str());
    return false;
}

void PrintRegistration(const Sim::AddonSlot& slot)
{
    std::printf("add-on: %s\n", slot.Name().ToCStr(GS::CC_UTF8).c_str());
    std::printf("description: %s\n", slot.Description().ToCStr(GS::CC_UTF8).c_str());
    for (const auto& menu : Sim::GetInterface().menus) {
        std::printf("menu %d:", menu.menuResID);
        // The first text stands alone and the word "items" goes before the second, so the texts T,
        // A and B print as "T" items "A" "B".
        for (size_t i = 0; i < menu.texts.size(); ++i)
            std::printf(" %s\"%s\"", i == 1 ? "items " : "", menu.texts[i].ToCStr(GS::CC_UTF8).c_str());
        std::printf("\n");
        for (const auto& prompt : menu.prompts) std::printf("  prompt: \"%s\"\n", prompt.ToCStr(GS::CC_UTF8).c_str());
    }
    for (const auto& palette : Sim::GetInterface().palettes)
        std::printf("palette: reference id 0x%08X, guid %s\n", static_cast<UInt32>(palette.referenceID),
                    APIGuid2GSGuid(palette.guid).ToString().c_str());
}

// The host's report and text windows hold 8-bit text in its code page; printed as UTF-8.
std::string Utf8(const std::string& hostText) { return GS::UniString(hostText, GS::CC_Default).ToCStr(GS::CC_UTF8); }

void PrintOutput()
{
    for (const auto& line : Sim::GetOutput().report)
        std::printf("report%s: %s\n", line.alert ? " (alert)" : "", Utf8(line.text).c_str());
    for (const auto& window : Sim::GetOutput().textWindows)
        std::printf("text window \"%s\":\n%s\n", window.title.ToCStr(GS::CC_UTF8).c_str(),
                    Utf8(window.content).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    if (!options.requests.empty() && !Readable("requests file", options.requests)) return 2;
    if (!options.raw.empty() && !Readable("raw messages file", options.raw)) return 2;
    if (!options.project.empty() && !Readable("project file", options.project)) return 2;
    Int32 version = options.hostVersion != 0 ? options.hostVersion : Sim::AddonSlot::VersionFromFileName(options.addon);
    // A name that tells no version: when the file is missing too, that is what is wrong.
    if (!HostVersions::IsKnown(version) && !Readable("add-on", options.addon)) return 2;
    if (!HostVersions::IsKnown(version)) {
        std::fprintf(stderr, "tolvane-host: cannot tell the host version; give --host-version 24..27\n");
        return 2;
    }
    const bool browsing = !options.requests.empty() || !options.raw.empty();
    if (browsing && options.actions.empty()) options.actions = {"menu", "press", "serve", "quit"};

    // Memory freed at the end of a request stays with the process for the next one, as
    // a desktop host's allocator keeps it: given back and taken again at every request,
    // a long session paid page faults and heap consolidation instead of the add-on's work.
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::mallopt(M_TOP_PAD, 64 << 20);
    Sim::Host host(version);
    // The call journal is a test aid: a session keeps no record of every host call (on
    // a large model it was a tenth of an export and most of a long session's growth).
    host.GetCalls().SetJournalling(false);
    Session session(options);
    if (!options.project.empty()) {
        std::string error;
        if (!Sim::OpenProjectFile(options.project, Win::RootFolder(), error)) {
            std::fprintf(stderr, "tolvane-host: cannot open the project %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.select.empty() && !SelectElements(options.select)) return 2;
    if (!session.Prepare()) return 1;
    std::printf("host version %d\n", version);
    if (!options.project.empty())
        std::printf("project: %s, %zu elements on %zu stories\n", options.project.c_str(), Sim::GetElements().Size(),
                    Sim::GetStories().All().size());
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
    std::fflush(stdout);
    bool ok = true;
    for (const auto& action : options.actions) {
        ok = session.Act(action) && ok;
        std::fflush(stdout);
    }
    if (browsing) session.Quit();
    PrintOutput();
    if (!options.saveProject.empty()) {
        std::string error;
        if (Sim::SaveProjectFile(options.saveProject, Win::RootFolder(), error)) {
            std::printf("project saved: %s, %zu elements\n", options.saveProject.c_str(), Sim::GetElements().Size());
        } else {
            std::fprintf(stderr, "tolvane-host: cannot save the project: %s\n", error.c_str());
            ok = false;
        }
    }
    std::fflush(stdout);
    slot.Unload();
    Win::StopWindowServer();
    return ok && slot.InitializeResult() == NoError ? 0 : 1;
}
