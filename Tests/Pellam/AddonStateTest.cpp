// The add-on's state: one reset gives back the values of a fresh load, whatever was changed.
#include "Pellam/Base/AddonState.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each field first gets a value other than its load-time one, so a field the reset left out would
// fail its check below. That is why paletteUserClosed is set to false here: its load-time value is
// true.
TEST(AddonState, ResetGivesTheLoadTimeValues)
{
    AddonState& s = State();
    s.configPlugin = "p";
    s.configBrowser = "b";
    s.verboseMode = true;
    s.pluginName = "n";
    s.pluginVersion = "v";
    std::strcpy(s.libraryFolderPath, "/somewhere");
    s.paletteInstance = reinterpret_cast<PLPalette*>(&s);  // never dereferenced
    s.paletteUserClosed = false;
    s.paletteOffsetX = 50;
    s.paletteOffsetY = 60;
    s.browserWindow = reinterpret_cast<HWND>(&s);
    s.browserLaunchPending = 1;
    // A function's address serves as a procedure value that is surely not null; it is compared and
    // never called.
    s.savedPaletteWindowProc = reinterpret_cast<WNDPROC>(&ResetAddonState);
    s.subclassedPaletteWindow = reinterpret_cast<HWND>(&s);
    s.browserProcess = &s;
    s.browserProcessId = 4242;
    s.requestActive = true;
    s.commandLog.Push(GS::UniString("line"));

    ResetAddonState();

    EXPECT_EQ(&State(), &s);  // the same object: references taken before stay valid
    EXPECT_EQ(s.configPlugin, "");
    EXPECT_EQ(s.configBrowser, "");
    EXPECT_FALSE(s.verboseMode);
    EXPECT_EQ(s.pluginName, "");
    EXPECT_EQ(s.pluginVersion, "");
    EXPECT_EQ(std::string(s.libraryFolderPath), "");
    EXPECT_EQ(s.paletteInstance, nullptr);
    EXPECT_TRUE(s.paletteUserClosed);
    EXPECT_EQ(s.paletteOffsetX, 0);
    EXPECT_EQ(s.paletteOffsetY, 0);
    EXPECT_EQ(s.browserWindow, nullptr);
    EXPECT_EQ(s.browserLaunchPending, 0);
    EXPECT_EQ(s.savedPaletteWindowProc, nullptr);
    EXPECT_EQ(s.subclassedPaletteWindow, nullptr);
    EXPECT_EQ(s.browserProcess, nullptr);
    EXPECT_EQ(s.browserProcessId, 0u);
    EXPECT_FALSE(s.requestActive);
    EXPECT_TRUE(s.commandLog.IsEmpty());
}

TEST(AddonState, ASavedCopyPutsEverythingBack)
{
    // The reset comes first so that the copy holds verboseMode as false, whatever an earlier test
    // left behind.
    ResetAddonState();
    State().configPlugin = "saved";
    State().commandLog.Push(GS::UniString("kept"));
    // The copy must own its log lines: the Clear below empties the live log, and "kept" can come
    // back only if the copy was not sharing it.
    const AddonState saved = State();
    State().configPlugin = "changed";
    State().commandLog.Clear();
    State().verboseMode = true;
    State() = saved;
    EXPECT_EQ(State().configPlugin, "saved");
    ASSERT_EQ(State().commandLog.GetSize(), 1u);
    EXPECT_EQ(State().commandLog[0].ToCStr(GS::CC_UTF8), "kept");
    EXPECT_FALSE(State().verboseMode);
    // The state outlives a test and no fixture restores it here, so "saved" and the log line would
    // otherwise reach the next test in this process.
    ResetAddonState();
}

}  // namespace
