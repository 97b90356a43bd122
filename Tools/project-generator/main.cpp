// tolvane-project-generator: writes a project file of the simulated host with a
// model of the asked size (see ModelGenerator.hpp), the same for the same options.
#include "Generator/ModelGenerator.hpp"

#include "Sim/Host.hpp"
#include "Sim/ProjectFile/ProjectFile.hpp"
#include "Win/StandIn.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Returns the exit code for bad arguments, so main can return the call directly; failures while
// building or saving give 1.
int Usage()
{
    std::fprintf(stderr,
                 "usage: tolvane-project-generator --out FILE [--elements N] [--stories N] [--seed N]\n"
                 "  --elements N  elements in all (default: one house); a house on S stories holds\n"
                 "                11 a story (4 walls, a door on the ground story or else a window,\n"
                 "                3 windows, a slab, a table, a lamp) and a roof on its top story\n"
                 "  --stories N   stories from 0 up, 3 m apart (default 2)\n"
                 "  --seed N      the same seed gives the same file (default 1)\n");
    return 2;
}

// Accepts a whole decimal number only: "" leaves end at text, "12x" leaves a rest, and a value too
// large sets errno. A leading minus is refused because strtoull would wrap "-1" round to a huge
// value.
bool Number(const char* text, unsigned long long& value)
{
    char* end = nullptr;
    // strtoull sets errno on failure but does not clear it on success.
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && text[0] != '-';
}

}  // namespace

int main(int argc, char** argv)
{
    Generator::Options options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so an option in last place is an error, and the reads of
        // argv[++i] below stay in range.
        if (i + 1 >= argc) return Usage();
        unsigned long long value = 0;
        // The index moves on only after a name has matched. A bad number then matches none of the
        // later names and ends in Usage.
        if (arg == "--out") out = argv[++i];
        else if (arg == "--elements" && Number(argv[++i], value)) options.elements = value;
        else if (arg == "--stories" && Number(argv[++i], value) && value >= 1 && value <= 100) options.stories = int(value);
        else if (arg == "--seed" && Number(argv[++i], value)) options.seed = value;
        else return Usage();
    }
    if (out.empty()) return Usage();
    try {
        // BuildModel and SaveProjectFile work on this host, so it must exist before them and live
        // until the save is done.
        Sim::Host host(27);
        // The library-part files go under a root of their own; the project file carries their text.
        const std::string root = Win::RootFolder();
        const Generator::Counts counts = Generator::BuildModel(options, root);
        std::string error;
        if (!Sim::SaveProjectFile(out, root, error)) {
            std::fprintf(stderr, "tolvane-project-generator: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %zu elements (%zu walls, %zu doors, %zu windows, %zu slabs, %zu roofs, %zu objects, "
                    "%zu lamps) on %d stories\n",
                    out.c_str(), counts.Total(), counts.walls, counts.doors, counts.windows, counts.slabs,
                    counts.roofs, counts.objects, counts.lamps, options.stories);
    } catch (const std::exception& e) {
        // Also reports what BuildModel throws, such as a library-part file that cannot be written.
        std::fprintf(stderr, "tolvane-project-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
