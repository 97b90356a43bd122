// Each deliverable loads into the simulated host of its own version, registers
// its name, description and menu, carries its own version's resources, exports
// only the host's entry points, and is refused by a host of another version.
#include "Sim/AddonSlot.hpp"
#include "Sim/Interface.hpp"

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The version is part of the file name, so 27 gives Tolvane_27_x64_eng.apx in the add-on folder.
std::string Deliverable(int version)
{
    return std::string(TOLVANE_ADDON_DIR) + "/Tolvane_" + std::to_string(version) + "_x64_eng.apx";
}

// The names a 64-bit ELF file defines in its dynamic symbol table: what another
// module can find in it.
std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty and so gives an empty set, which the export test
    // then reports as a mismatch.
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    Elf64_Ehdr header;
    if (file.size() < sizeof header) return names;
    std::memcpy(&header, file.data(), sizeof header);
    // The structures used below are the 64-bit ones, so a file of another class or without the ELF
    // magic yields no names.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
    // Copies section header i out of the file bytes, stepping by the entry size the file states.
    // The copy avoids reading a structure through a pointer that may not be aligned for it.
    auto section = [&](size_t i) {
        Elf64_Shdr s;
        std::memcpy(&s, file.data() + header.e_shoff + i * header.e_shentsize, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        // For a symbol table, sh_link is the index of the string section that holds its names.
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size; offset += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, file.data() + symbols.sh_offset + offset, sizeof symbol);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            // An undefined section index marks a symbol the module imports, and local symbols are
            // not visible to others. Weak ones are kept because another module can bind to them
            // just as to global ones.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            // st_name is an offset into the string section, where the name ends at a zero byte.
            names.insert(file.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

class DeliverableTest : public ::testing::TestWithParam<int> {};

TEST_P(DeliverableTest, LoadsIntoItsOwnHostVersion)
{
    const int version = GetParam();
    Sim::Host host(version);
    Sim::AddonSlot& slot = Sim::GetAddonSlot();
    // An assertion, not an expectation: the checks that follow mean nothing if the load failed,
    // and the slot's own error text explains why.
    ASSERT_TRUE(slot.Load(Deliverable(version))) << slot.LastError();
    EXPECT_EQ(slot.State(), Sim::AddonState::Running);
    EXPECT_EQ(slot.AddonType(), APIAddon_Preload);
    EXPECT_EQ(slot.Name().ToCStr(GS::CC_UTF8), "Tolvane Add-on");
    EXPECT_EQ(slot.Description().ToCStr(GS::CC_UTF8), "Tolvane Add-on ver 2.03");
    const auto& menus = Sim::GetInterface().menus;
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menuResID, 32500);
    // Stops the test before texts[1] is read if the menu has fewer entries than the title and one
    // item.
    ASSERT_EQ(menus[0].texts.size(), 2u);
    EXPECT_EQ(menus[0].texts[0].ToCStr(GS::CC_UTF8), "Tolvane");
    EXPECT_EQ(menus[0].texts[1].ToCStr(GS::CC_UTF8), "vesk^31000^E3");
    EXPECT_EQ(menus[0].prompts[1].ToCStr(GS::CC_UTF8), "Show the vesk palette");
    slot.Unload();
    EXPECT_EQ(slot.State(), Sim::AddonState::None);
    // The host forgets what the unloaded add-on registered, so nothing calls into it.
    EXPECT_TRUE(Sim::GetInterface().menus.empty());
    EXPECT_TRUE(Sim::GetInterface().menuHandlers.empty());
    EXPECT_TRUE(Sim::GetInterface().palettes.empty());
    EXPECT_EQ(Sim::GetInterface().newElementHandler, nullptr);
    // The same menu ID as above must now give an error instead of reaching a handler in the
    // unloaded module.
    EXPECT_EQ(Sim::GetInterface().ChooseMenuItem(32500, 1), APIERR_GENERAL);
}

TEST_P(DeliverableTest, CarriesTheButtonIconOfItsOwnVersion)
{
    // A version added to the suite's values needs an entry here too, as at() throws for a missing
    // key.
    const std::map<int, std::string> iconOfVersion{
        {24, "TolvaneButton_24"}, {25, "TolvaneButton_25"}, {26, "TolvaneButton_26"}, {27, "TolvaneButton_27"}};
    const int version = GetParam();
    Sim::Host host(version);
    Sim::AddonSlot& slot = Sim::GetAddonSlot();
    ASSERT_TRUE(slot.Load(Deliverable(version))) << slot.LastError();
    ASSERT_NE(slot.Resources(), nullptr);
    const std::map<Int32, std::string> expected{{31000, iconOfVersion.at(version)}};
    // The whole map is compared, so an additional icon, such as one left in from another version,
    // fails too.
    EXPECT_EQ(slot.Resources()->Icons(), expected);
}

TEST_P(DeliverableTest, ExportsOnlyTheEntryPointsTheHostLooksUp)
{
    // Set equality works both ways: a missing entry point fails, and so does any other symbol that
    // becomes visible, for instance a weak one from an inline function.
    const std::set<std::string> expected{"GetExportedFuncAddrs", "SetImportedFuncAddrs"};
    EXPECT_EQ(DefinedDynamicSymbols(Deliverable(GetParam())), expected);
}

TEST_P(DeliverableTest, IsRefusedByEveryOtherHostVersion)
{
    const int built = GetParam();
    for (int version = HostVersions::First; version <= HostVersions::Last; ++version) {
        if (version == built) continue;
        // Each round builds its own host, which is destroyed at the end of the round before the
        // next version's is made.
        Sim::Host host(version);
        Sim::AddonSlot& slot = Sim::GetAddonSlot();
        EXPECT_FALSE(slot.Load(Deliverable(built))) << built << " in " << version;
        EXPECT_EQ(slot.State(), Sim::AddonState::Refused);
        // The message has to name the version the deliverable was built for, not that of the host
        // refusing it.
        EXPECT_NE(slot.LastError().find("built for host version " + std::to_string(built)), std::string::npos);
        EXPECT_TRUE(Sim::GetInterface().menus.empty());
    }
}

TEST_P(DeliverableTest, AForeignHostApplicationGetsNothing)
{
    const int version = GetParam();
    Sim::Host host(version);
    Sim::AddonSlot& slot = Sim::GetAddonSlot();
    // Set before Load, because the add-on's answer while loading is what is tested. Load still
    // returns true here: declining to register is a different outcome from being refused, and
    // shows in the state and the add-on type.
    slot.applicationId = 2;
    ASSERT_TRUE(slot.Load(Deliverable(version))) << slot.LastError();
    EXPECT_EQ(slot.State(), Sim::AddonState::NotRegistered);
    EXPECT_EQ(slot.AddonType(), APIAddon_DontRegister);
    EXPECT_TRUE(slot.Name().IsEmpty());
    EXPECT_TRUE(slot.Description().IsEmpty());
    EXPECT_TRUE(Sim::GetInterface().menus.empty());
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, DeliverableTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
