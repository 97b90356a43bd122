// "config.ini" lines and file, and the application-settings file.
#include "Support/ShellFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/ConfigFiles.hpp"

#include "Win/WinShell.hpp"

namespace {

// The plugin, browser and verbose members are the state expected after the line has been applied
// to "P", "B" and false, so an unchanged letter means the line had no effect on that value.
struct LineCase {
    const char* name;
    std::string line;
    std::string plugin, browser;
    bool verbose;
};

class ConfigLineTest : public ShellFixture {};

TEST_F(ConfigLineTest, EachLineAppliesItsKeys)
{
    const std::string longValue(300, 'x');
    // The value starts at a fixed place, 7 characters in for "plugin=". In "xplugin=abc" the first
    // 7 characters are "xplugin", which leaves "=abc". VerboseMode counts by being present, so
    // even "=0" turns it on. Refused values are those that could lead out of the folder or break
    // the command line, such as separators, "..", drives and quotes.
    const LineCase cases[] = {
        {"plugin", "plugin=MyPlugin", "MyPlugin", "B", false},
        {"browser", "browser=2.1.0", "P", "2.1.0", false},
        {"verbose with any value", "VerboseMode=0", "P", "B", true},
        {"commented", ";VerboseMode", "P", "B", false},
        {"commented key", ";plugin=X", "P", "B", false},
        {"empty plugin", "plugin=", "", "B", false},
        {"carriage return cut", "browser=3.0\r", "P", "3.0", false},
        {"key inside the line, value from a fixed place", "xplugin=abc", "=abc", "B", false},
        {"longer than 255 bytes", "plugin=" + longValue, longValue, "B", false},
        {"other form", "hello=world", "P", "B", false},
        {"path separator refused", "plugin=../../evil", "P", "B", false},
        {"backslash refused", "browser=1.0\\..\\x", "P", "B", false},
        {"quote refused", "plugin=a\" --evil \"b", "P", "B", false},
        {"control character refused", std::string("plugin=a\x01z"), "P", "B", false},
        {"dot dot refused", "browser=..", "P", "B", false},
        {"drive refused", "browser=D:evil", "P", "B", false},
        {"drive alone refused", "plugin=C:", "P", "B", false},
    };
    for (const auto& c : cases) {
        // Set again for each case, since the state carries over. The letter also separates a
        // refused value, which leaves "P", from an accepted empty one, which gives "".
        State().configPlugin = "P";
        State().configBrowser = "B";
        State().verboseMode = false;
        ApplyConfigLine(c.line);
        EXPECT_EQ(State().configPlugin, c.plugin) << c.name;
        EXPECT_EQ(State().configBrowser, c.browser) << c.name;
        EXPECT_EQ(State().verboseMode, c.verbose) << c.name;
    }
}

TEST_F(ConfigLineTest, ConversionToTheHostCodeAndLineSplitting)
{
    std::string out;
    // The two UTF-8 bytes C3 A9 become the single byte E9.
    ConvertConfigLine("plugin=Caf\xC3\xA9", out);
    EXPECT_EQ(out, "plugin=Caf\xE9");
    ConvertConfigLine("plugin=\xFF\xFE", out);  // not UTF-8: taken unchanged
    EXPECT_EQ(out, "plugin=\xFF\xFE");
    // The conversion is all or nothing: one character without a place in the host's code leaves
    // the whole line as it was, with no partly converted text.
    ConvertConfigLine("\xE2\x82\xAC\xE4\xB8\x80", out);  // not in the host's code: unchanged
    EXPECT_EQ(out, "\xE2\x82\xAC\xE4\xB8\x80");

    const std::string text = "a\r\nbb\n\nlast";
    const char* p = text.data();
    std::string line;
    std::vector<std::string> lines;
    while (p < text.data() + text.size()) {
        // Each call moves p past the line and its newline, which is what ends this loop. The
        // carriage return stays on "a" and is cut later, when the line is applied; an empty line
        // is returned as one, and the last needs no newline.
        ReadConfigLine(p, text.data() + text.size(), line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a\r", "bb", "", "last"}));
}

TEST_F(ConfigLineTest, RefusedValueGetsAVerboseLine)
{
    // The refusal is reported only as a verbose line, so the mode has to be on before the line is
    // applied.
    State().verboseMode = true;
    ApplyConfigLine("plugin=a/b");
    EXPECT_TRUE(Out().ReportContains("the plugin= value is refused"));
}

TEST_F(ConfigLineTest, FileBesideTheAddonIsReadAtTheFirstMenuChoice)
{
    // Lines apply in order, so the second plugin value replaces the first. The zero byte is added
    // as a separate string because a literal would end there.
    WriteFile(AddonFolder() + "/config.ini",
              "plugin=MyPlugin\r\nbrowser=2.1.0\n;VerboseMode\nplugin=Later\n" + std::string(1, '\0') + "VerboseMode");
    ASSERT_EQ(ChooseMenu(), NoError);
    EXPECT_EQ(State().configPlugin, "Later");
    EXPECT_EQ(State().configBrowser, "2.1.0");
    EXPECT_FALSE(State().verboseMode);  // the text ends at the zero byte
}

TEST_F(ConfigLineTest, EmptyPluginValueMakesTheNextChoiceReadAgain)
{
    // An empty plugin name also marks the configuration as not yet read. Having stored one, the
    // next menu choice goes to the file again and starts from the defaults: the browser returns to
    // 1.0.0, not 9.9, because the second file does not name it.
    WriteFile(AddonFolder() + "/config.ini", "browser=9.9\nplugin=\n");
    ASSERT_EQ(ChooseMenu(), NoError);
    EXPECT_TRUE(State().configPlugin.empty());
    WriteFile(AddonFolder() + "/config.ini", "VerboseMode\n");
    ASSERT_EQ(ChooseMenu(), NoError);
    EXPECT_EQ(State().configPlugin, "vesk by Tolvane");
    EXPECT_EQ(State().configBrowser, "1.0.0");
    EXPECT_TRUE(State().verboseMode);
}

TEST_F(ConfigLineTest, NoFileLeavesTheDefaults)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    EXPECT_EQ(State().configPlugin, "vesk by Tolvane");
    EXPECT_EQ(State().configBrowser, "1.0.0");
    EXPECT_FALSE(State().verboseMode);
}

class AppSettingsTest : public ShellFixture {
protected:
    // Writes the text to a file under the test's root and reads it through the wide-character path
    // that ReadAppSettings takes.
    void Read(const std::string& xml)
    {
        WriteFile(Root() + "/zephan.config", xml);
        ReadAppSettings(GS::UniString(Root() + "/zephan.config", GS::CC_UTF8).ToWString());
    }
};

TEST_F(AppSettingsTest, NameAndVersionAreTaken)
{
    // The reference &#233; has to arrive as the one byte E9 and &amp; as a plain ampersand. An
    // unknown key and an entry with no key are passed over without stopping the read.
    Read(R"(<?xml version="1.0"?><configuration><appSettings>
          <add key="name" value="Caf&#233; &amp; Co"/><add key="other" value="x"/>
          <add key="version" value="3.4.5"/><add value="no key"/></appSettings></configuration>)");
    EXPECT_EQ(State().pluginName, "Caf\xE9 & Co");  // in the system code page
    EXPECT_EQ(State().pluginVersion, "3.4.5");
    // A depth of 0 means that each COM initialization made by the read was matched by its release.
    EXPECT_EQ(CoInitializedDepth(), 0);
}

TEST_F(AppSettingsTest, KeysCompareExactlyAndBadFilesKeepTheValues)
{
    State().pluginName = "kept";
    State().pluginVersion = "1";
    // In order: keys that differ by a capital or a trailing space, a file that is not well formed,
    // an empty file and a different root element. The second names the right key before its error,
    // and still nothing may be taken from it.
    const std::string files[] = {
        R"(<configuration><appSettings><add key="Name" value="no"/><add key="name " value="no"/></appSettings></configuration>)",
        "<configuration><appSettings><add key=\"name\" value=\"broken\"></configuration>",
        "",
        R"(<other><appSettings><add key="name" value="elsewhere"/></appSettings></other>)",
    };
    for (const auto& xml : files) {
        Read(xml);
        EXPECT_EQ(State().pluginName, "kept") << xml;
        EXPECT_EQ(State().pluginVersion, "1") << xml;
    }
}

TEST_F(AppSettingsTest, EntitiesAreNeitherExpandedNorLoaded)
{
    // The file really exists, so a parser that loaded external entities would find it and its text
    // would show up in the version.
    WriteFile(Root() + "/secret.txt", "SECRET");
    Read("<?xml version=\"1.0\"?><!DOCTYPE configuration [<!ENTITY big \"EXPANDED\">"
         "<!ENTITY ext SYSTEM \"file://" + Root() + "/secret.txt\">]>"
         "<configuration><appSettings><add key=\"name\" value=\"&big;\"/>"
         "<add key=\"version\" value=\"&ext;\"/></appSettings></configuration>");
    EXPECT_EQ(State().pluginName.find("EXPANDED"), std::string::npos);
    EXPECT_EQ(State().pluginVersion.find("SECRET"), std::string::npos);
}

}  // namespace
