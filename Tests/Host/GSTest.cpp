/*
 * Pins down the base library that the host code is built on: text conversion between byte codes
 * and UTF-16 units, GUID text and byte layout, the insertion-ordered hash table, and memory
 * handles. The text tests set two ways of converting against each other: GS::UniString puts a
 * substitute where a character does not fit, while GS::EncodeText and GS::DecodeText report
 * failure for the same input. The handle tests read counters that outlive a single test, so they
 * compare with a count taken at their start and kill each handle they make.
 */
#include "GS/Guid.hpp"
#include "GS/HashTable.hpp"
#include "GS/MemoryHandle.hpp"
#include "GS/UniString.hpp"

#include <gtest/gtest.h>

TEST(UniString, ConvertsByCharacterCode)
{
    GS::UniString s("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC", GS::CC_UTF8);
    // Ten bytes of UTF-8 become six units: two letters, two two-byte characters, a space and the
    // three-byte euro sign.
    EXPECT_EQ(s.GetLength(), 6u);
    EXPECT_EQ(s.ToCStr(GS::CC_UTF8), "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC");
    EXPECT_EQ(s.ToCStr(GS::CC_Default), "Gr\xFC\xDF \x80");
    EXPECT_EQ(s.ToCStr(GS::CC_WestEuropean), "Gr\xFC\xDF \x80");
    EXPECT_EQ(GS::UniString("Gr\xFC\xDF \x80", GS::CC_Default), s);
    // A character the 8-bit code cannot hold becomes '?'.
    EXPECT_EQ(GS::UniString("\xE6\x97\xA5", GS::CC_UTF8).ToCStr(GS::CC_Default), "?");
    std::string out;
    // The strict call returns false for the same character that ToCStr has just turned into '?',
    // so a caller who must not lose text can tell.
    EXPECT_FALSE(GS::EncodeText(GS::UniString("\xE6\x97\xA5", GS::CC_UTF8).Units(), GS::CC_Default, out));
    std::u16string units;
    // A lead byte without its continuation fails, and so does C0 80 below, an overlong form of
    // U+0000 that UTF-8 forbids.
    EXPECT_FALSE(GS::DecodeText("\xC3", GS::CC_UTF8, units));
    EXPECT_FALSE(GS::DecodeText("\xC0\x80", GS::CC_UTF8, units));
}

TEST(UniString, SupplementaryCharactersRoundTrip)
{
    const std::string smile = "\xF0\x9F\x98\x80";
    GS::UniString s(smile, GS::CC_UTF8);
    // Length counts UTF-16 units, not characters: U+1F600 lies above U+FFFF and is held as a
    // surrogate pair.
    EXPECT_EQ(s.GetLength(), 2u);
    EXPECT_EQ(s.ToCStr(GS::CC_UTF8), smile);
    EXPECT_EQ(GS::UniString::FromWide(s.ToWString()), s);
    EXPECT_EQ(GS::UniString::Printf(L"%ls - %ls: %lu", L"A", s.ToWString().c_str(), 2ul).ToCStr(GS::CC_UTF8),
              "A - " + smile + ": 2");
}

TEST(Guid, TextRoundTripAndNull)
{
    GS::Guid g("{e3d072ac-4008-4ba9-ad44-346381f7bd78}");
    EXPECT_FALSE(g.IsNull());
    EXPECT_EQ(g.ToString(), "E3D072AC-4008-4BA9-AD44-346381F7BD78");
    EXPECT_EQ(GS::Guid(g.ToString().c_str()), g);
    // The group E3D072AC is stored as AC 72 D0 E3 and 4008 as 08 40, but from byte 8 on the bytes
    // stand in the order of the text, so AD comes first.
    EXPECT_EQ(g.GetBytes()[0], 0xAC);  // first group is little-endian
    EXPECT_EQ(g.GetBytes()[4], 0x08);
    EXPECT_EQ(g.GetBytes()[8], 0xAD);
    // In turn: empty, one digit short, a letter that is no hex digit, a wrong separator, and an
    // opening brace without its closing one. Each must leave the GUID null, not partly filled.
    for (const char* bad : {"", "E3D072AC-4008-4BA9-AD44-346381F7BD7", "X3D072AC-4008-4BA9-AD44-346381F7BD78",
                            "E3D072AC+4008-4BA9-AD44-346381F7BD78", "{E3D072AC-4008-4BA9-AD44-346381F7BD78"}) {
        GS::Guid parsed;
        EXPECT_FALSE(parsed.ConvertFromString(bad)) << bad;
        EXPECT_TRUE(parsed.IsNull()) << bad;
    }
    GS::Guid a = GS::Guid::Generate(), b = GS::Guid::Generate();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsNull());
    EXPECT_EQ(GS::NULLGuid.ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(HashTable, WalksInInsertionOrderThroughDeletes)
{
    GS::HashTable<int, std::string> table;
    // 7 and 100 share no factor, so i * 7 % 100 gives each key from 0 to 99 once, in an order that
    // is neither sorted nor the order of the keys' values.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(table.Add(i * 7 % 100, std::to_string(i)));
    EXPECT_FALSE(table.Add(0, "again"));
    for (int i = 0; i < 100; i += 2) EXPECT_TRUE(table.Delete(i * 7 % 100));
    std::vector<int> keys;
    for (const auto& pair : table) keys.push_back(pair.key);
    ASSERT_EQ(keys.size(), 50u);
    // The entries with an even i are gone, so the k-th survivor was added with i = 2k + 1: keys 7,
    // 21, 35 and so on.
    for (size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(keys[k], static_cast<int>((2 * k + 1) * 7 % 100));
    EXPECT_EQ(table.Get(7), "1");
    EXPECT_EQ(table.GetPtr(0), nullptr);
    EXPECT_THROW(table.Get(0), GS::GSException);
}

TEST(MemoryHandle, CountsLiveHandlesAndAllowsZeroSize)
{
    Int64 before = BMGetLiveHandleCount();
    GSHandle empty = BMAllocateHandle(0, ALLOCATE_CLEAR, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(*empty, nullptr);
    EXPECT_EQ(BMGetHandleSize(empty), 0);
    GSHandle grown = BMReallocHandle(empty, 16, ALLOCATE_CLEAR, 0);
    // Resizing keeps the handle itself, so copies of it stay valid; only the block it points to
    // may change.
    ASSERT_EQ(grown, empty);
    EXPECT_EQ(BMGetHandleSize(grown), 16);
    EXPECT_EQ((*grown)[15], 0);
    EXPECT_EQ(BMGetLiveHandleCount(), before + 1);
    BMKillHandle(&grown);
    EXPECT_EQ(grown, nullptr);
    BMKillHandle(&grown);  // killing a null handle is harmless
    EXPECT_EQ(BMGetLiveHandleCount(), before);
}

TEST(MemoryHandle, InjectedFailureHitsTheNthAllocationOrResizeOnly)
{
    const Int64 before = BMGetLiveHandleCount();
    const Int64 asked = BMGetAllocationCount();
    // Requests are counted from here: the allocation of first is the first, its resize is the
    // second and fails, and third succeeds because the failure strikes once.
    BMFailAllocation(2);
    GSHandle first = BMAllocateHandle(8, ALLOCATE_CLEAR, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BMReallocHandle(first, 32, ALLOCATE_CLEAR, 0), nullptr);
    EXPECT_EQ(BMError(), static_cast<GSErrCode>(0x81060002));
    EXPECT_EQ(BMGetHandleSize(first), 8);  // a failed resize leaves the block as it was
    GSHandle third = BMAllocateHandle(8, ALLOCATE_CLEAR, 0);
    EXPECT_NE(third, nullptr);
    BMFailAllocation(1);
    // Zero disarms the failure armed just before; otherwise fourth would be refused.
    BMFailAllocation(0);
    GSHandle fourth = BMAllocateHandle(8, ALLOCATE_CLEAR, 0);
    EXPECT_NE(fourth, nullptr);
    EXPECT_EQ(BMGetAllocationCount() - asked, 4);  // the failed resize counts too
    BMKillHandle(&first);
    BMKillHandle(&third);
    BMKillHandle(&fourth);
    EXPECT_EQ(BMGetLiveHandleCount(), before);
}

TEST(UniString, UndecodableBytesLoseOnlyThemselves)
{
    // A stray byte in UTF-8 becomes U+FFFD; the characters around it stay.
    GS::UniString mixed("a\xC3\xA9\xFF" "b\xE2\x82", GS::CC_UTF8);
    // E2 82 is the start of a three-byte character that never ends, and each of its two bytes gets
    // its own U+FFFD. The literals are split before b because b would otherwise be read as a
    // further hex digit of the escape.
    EXPECT_EQ(mixed.ToCStr(GS::CC_UTF8), "a\xC3\xA9\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
    // An unassigned Windows-1252 byte stands for the control character of its number.
    GS::UniString eightBit("\xE9\x81\x80", GS::CC_Default);
    ASSERT_EQ(eightBit.GetLength(), 3u);
    EXPECT_EQ(eightBit[0], u'\u00E9');
    EXPECT_EQ(eightBit[1], u'\u0081');
    EXPECT_EQ(eightBit[2], u'\u20AC');
    std::u16string strict;
    // The constructor keeps byte 81 as U+0081, but the strict decoder refuses it.
    EXPECT_FALSE(GS::DecodeText("\xE9\x81", GS::CC_Default, strict));
}
