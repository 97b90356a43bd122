#include "Api/APIErrors.hpp"
#include "Pellam/JsonIO.hpp"
#include "Pellam/Log.hpp"
#include "Pellam/RequestStatus.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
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
    EXPECT_EQ(GetStatusJSON(0), "{\"status\":\"OK\"}");
    for (const auto& [status, text] : cases)
        EXPECT_EQ(GetStatusJSON(static_cast<RequestStatus>(status)),
                  std::string("{\"status\":\"ERR\",\"message\":\"") + text + "\"}")
            << status;
}

TEST(ErrorNames, EveryHostErrorHasItsName)
{
    std::vector<std::pair<GSErrCode, std::string>> names;
#define API_ERROR(name, value) names.emplace_back(name, #name);
#include "Api/APIErrors.def"
#undef API_ERROR
    ASSERT_EQ(names.size(), 73u);
    std::set<GSErrCode> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(GetErrorName(names[i].first), names[i].second);
        EXPECT_TRUE(seen.insert(names[i].first).second) << names[i].second << " shares its code";
        if (i > 0) {
            EXPECT_LT(static_cast<UInt32>(names[i - 1].first), static_cast<UInt32>(names[i].first));
        }
    }
    EXPECT_STREQ(GetErrorName(0), "???");
    EXPECT_STREQ(GetErrorName(static_cast<GSErrCode>(0x81060004u)), "???");
    EXPECT_STREQ(GetErrorName(-1), "???");
}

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

TEST(JsonWriter, EscapesEveryNonAsciiCharacter)
{
    Json::Value v;
    v["name"] = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80 \"q\"\\\n";
    EXPECT_EQ(WriteJson(v), "{\"name\":\"Gr\\u00fc\\u00df \\u20ac \\ud83d\\ude00 \\\"q\\\"\\\\\\n\"}\n");
    for (unsigned char c : WriteJson(v)) EXPECT_LT(c, 0x80);
    // The reader gives the UTF-8 text back unchanged.
    EXPECT_EQ(ParseJson(WriteJson(v))["name"].asString(), v["name"].asString());
}

}  // namespace
