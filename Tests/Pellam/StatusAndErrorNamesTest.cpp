#include "Api/APIErrors.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(StatusReplies, EveryStatusHasItsText)
{
    const std::vector<std::pair<unsigned, const char*>> cases = {
        {1, "object library download error"}, {2, "libpart handling error"}, {3, "toolbox setting error"},
        {4, "object settings dialog error"},  {5, "parameter change error"}, {6, "json format error"},
        {7, "element list error"},            {8, "missing uuid error"},     {9, "request error"},
        {10, "element database error"},       {11, "selection error"},       {12, "attribute error"},
        {13, "memory full"},                  {14, "missing json value"},    {15, "unknown error"},
        {9999, "unknown error"},              {65535, "unknown error"}};
    EXPECT_EQ(GetStatusJSON(Status::OK), "{\"status\":\"OK\"}");
    for (const auto& [status, text] : cases)
        EXPECT_EQ(GetStatusJSON(static_cast<RequestStatus>(status)),
                  std::string("{\"status\":\"ERR\",\"message\":\"") + text + "\"}")
            << status;
}

TEST(ErrorNames, EveryHostErrorHasItsName)
{
    // The codes are held as UInt32 because they exceed 0x7FFFFFFF, the largest signed 32-bit
    // value, and are cast to GSErrCode only for the call. The low parts run in groups with gaps:
    // 0x0065 is 101, 0x00C9 is 201, 0x012D is 301.
    const std::vector<std::pair<UInt32, const char*>> names = {
        {0x81060001, "APIERR_GENERAL"}, {0x81060002, "APIERR_MEMFULL"}, {0x81060003, "APIERR_CANCEL"},
        {0x81060065, "APIERR_BADID"}, {0x81060066, "APIERR_BADINDEX"}, {0x81060067, "APIERR_BADNAME"},
        {0x81060068, "APIERR_BADPARS"}, {0x81060069, "APIERR_BADPOLY"}, {0x8106006A, "APIERR_BADDATABASE"},
        {0x8106006B, "APIERR_BADWINDOW"}, {0x8106006C, "APIERR_BADKEYCODE"}, {0x8106006D, "APIERR_BADPLATFORMSIGN"},
        {0x8106006E, "APIERR_BADPLANE"}, {0x8106006F, "APIERR_BADUSERID"}, {0x81060070, "APIERR_BADVALUE"},
        {0x81060071, "APIERR_BADELEMENTTYPE"}, {0x81060072, "APIERR_IRREGULARPOLY"}, {0x810600C9, "APIERR_NO3D"},
        {0x810600CA, "APIERR_NOMORE"}, {0x810600CB, "APIERR_NOPLAN"}, {0x810600CC, "APIERR_NOLIB"},
        {0x810600CD, "APIERR_NOLIBSECT"}, {0x810600CE, "APIERR_NOSEL"}, {0x810600CF, "APIERR_NOTEDITABLE"},
        {0x810600D0, "APIERR_NOTSUBTYPEOF"}, {0x810600D1, "APIERR_NOTEQUALMAIN"},
        {0x810600D2, "APIERR_NOTEQUALREVISION"}, {0x810600D3, "APIERR_NOTEAMWORKPROJECT"},
        {0x810600DC, "APIERR_NOUSERDATA"}, {0x810600DD, "APIERR_MOREUSER"}, {0x810600DE, "APIERR_LINKEXIST"},
        {0x810600DF, "APIERR_LINKNOTEXIST"}, {0x810600E0, "APIERR_WINDEXIST"}, {0x810600E1, "APIERR_WINDNOTEXIST"},
        {0x810600E2, "APIERR_UNDOEMPTY"}, {0x810600E3, "APIERR_REFERENCEEXIST"},
        {0x810600E4, "APIERR_NAMEALREADYUSED"}, {0x8106012D, "APIERR_ATTREXIST"}, {0x8106012E, "APIERR_DELETED"},
        {0x8106012F, "APIERR_LOCKEDLAY"}, {0x81060130, "APIERR_HIDDENLAY"}, {0x81060131, "APIERR_INVALFLOOR"},
        {0x81060132, "APIERR_NOTMINE"}, {0x81060133, "APIERR_NOACCESSRIGHT"}, {0x81060134, "APIERR_BADPROPERTY"},
        {0x81060135, "APIERR_BADCLASSIFICATION"}, {0x81060191, "APIERR_MODULNOTINSTALLED"},
        {0x81060192, "APIERR_MODULCMDMINE"}, {0x81060193, "APIERR_MODULCMDNOTSUPPORTED"},
        {0x81060194, "APIERR_MODULCMDVERSNOTSUPPORTED"}, {0x81060195, "APIERR_NOMODULEDATA"},
        {0x810601F5, "APIERR_PAROVERLAP"}, {0x810601F6, "APIERR_PARMISSING"}, {0x810601F7, "APIERR_PAROVERFLOW"},
        {0x810601F8, "APIERR_PARIMPLICIT"}, {0x810601F9, "APIERR_RUNOVERLAP"}, {0x810601FA, "APIERR_RUNMISSING"},
        {0x810601FB, "APIERR_RUNOVERFLOW"}, {0x810601FC, "APIERR_RUNIMPLICIT"}, {0x810601FD, "APIERR_RUNPROTECTED"},
        {0x810601FE, "APIERR_EOLOVERLAP"}, {0x810601FF, "APIERR_TABOVERLAP"}, {0x81060385, "APIERR_NOTINIT"},
        {0x81060386, "APIERR_NESTING"}, {0x81060387, "APIERR_NOTSUPPORTED"}, {0x81060388, "APIERR_REFUSEDCMD"},
        {0x81060389, "APIERR_REFUSEDPAR"}, {0x8106038A, "APIERR_READONLY"}, {0x8106038B, "APIERR_SERVICEFAILED"},
        {0x8106038C, "APIERR_COMMANDFAILED"}, {0x8106038D, "APIERR_NEEDSUNDOSCOPE"},
        {0x810603E9, "APIERR_MISSINGCODE"}, {0x810603EA, "APIERR_MISSINGDEF"}};
    // Catches a row dropped or added by accident, which the loop below could not notice.
    ASSERT_EQ(names.size(), 73u);
    // Compares the characters, not the pointers. A failure prints the code in decimal, so
    // 0x81060001 appears as 2164654081.
    for (const auto& [code, name] : names) EXPECT_STREQ(GetErrorName(static_cast<GSErrCode>(code)), name) << code;
    // Most of these lie right beside a named code, such as 0x81060064 before APIERR_BADID and
    // 0x81060073 after APIERR_IRREGULARPOLY, so a lookup that treats a group as wider than it is
    // gets caught.
    for (UInt32 unnamed : {0u, 0x81060004u, 0x81060064u, 0x81060073u, 0x810600D4u, 0x810603EBu, 0xFFFFFFFFu})
        EXPECT_STREQ(GetErrorName(static_cast<GSErrCode>(unnamed)), "???") << unnamed;
}

// The table above uses bare numbers; this test ties the APIERR constants themselves to those
// numbers, so the two cannot drift apart.
TEST(ErrorNames, CodesOtherPartsCompareAgainst)
{
    const std::vector<std::pair<GSErrCode, UInt32>> fixed = {
        {APIERR_GENERAL, 0x81060001},  {APIERR_MEMFULL, 0x81060002},   {APIERR_BADNAME, 0x81060067},
        {APIERR_NOSEL, 0x810600CE},    {APIERR_NOUSERDATA, 0x810600DC}, {APIERR_WINDEXIST, 0x810600E0},
        {APIERR_ATTREXIST, 0x8106012D}, {APIERR_NOTINIT, 0x81060385},  {APIERR_NOTSUPPORTED, 0x81060387},
        {APIERR_COMMANDFAILED, 0x8106038C}, {APIERR_BADID, 0x81060065}};
    for (const auto& [code, value] : fixed) EXPECT_EQ(static_cast<UInt32>(code), value) << GetErrorName(code);
    EXPECT_STREQ(GetErrorName(APIERR_NOSEL), "APIERR_NOSEL");
}

// Uses UTF-8 characters of two, three and four bytes, plus a quote, a backslash and a line break,
// and then reads the output back.
TEST(JsonWriter, EscapesEveryNonAsciiCharacter)
{
    Json::Value v;
    v["name"] = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80 \"q\"\\\n";
    // U+1F600 lies above U+FFFF and needs a surrogate pair: less 0x10000 it is 0xF600, whose upper
    // ten bits give d83d and lower ten de00. The final line break is the writer's own; the one in
    // the text is escaped.
    EXPECT_EQ(WriteJson(v), "{\"name\":\"Gr\\u00fc\\u00df \\u20ac \\ud83d\\ude00 \\\"q\\\"\\\\\\n\"}\n");
    // The unsigned type matters: where char is signed, a byte such as 0xC3 would be negative and
    // pass the comparison.
    for (unsigned char c : WriteJson(v)) EXPECT_LT(c, 0x80);
    // The reader gives the UTF-8 text back unchanged.
    EXPECT_EQ(ParseJson(WriteJson(v))["name"].asString(), v["name"].asString());
}

}  // namespace
