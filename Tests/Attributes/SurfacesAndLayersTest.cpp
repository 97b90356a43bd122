#include "AttributeFixture.hpp"

#include "GS/Guid.hpp"

namespace {

class SurfacesTest : public AttributeFixture {};
class LayersTest : public AttributeFixture {};

// The form the import reads, with keys that start in lower case. The numeric fields differ from
// each other, so a value read into the wrong field shows up. The "%d" makes this invalid JSON
// until SurfaceJson fills it in.
const char kSurface[] = R"({"index":4,"name":"Glass","ambientReflection":10,"diffuseReflection":20,
    "emissionAttenuation":30,"emissionColor":{"red":0,"green":0,"blue":0},"shine":40,
    "specularColor":{"red":255,"green":255,"blue":255},"specularReflection":50,
    "surfaceColor":{"red":255,"green":128,"blue":0},"transparency":60,"transparencyAttenuation":70,
    "surfacePatternID":%d})";

std::string SurfaceJson(int fillId)
{
    std::string s = kSurface;
    // Swaps the two characters of "%d" for the number, so SurfaceJson(-1) ends in
    // "surfacePatternID":-1. The placeholder must stay in kSurface: without it find gives npos and
    // replace throws.
    s.replace(s.find("%d"), 2, std::to_string(fillId));
    return s;
}

TEST_F(SurfacesTest, WrittenWithCapitalisedKeys)
{
    const Int32 fill = Store().AddFill(u"Solid", APIFill_Solid);
    const Int32 with = Store().AddSurface(u"Paint", fill, u"paint.jpg");
    // Half intensity is picked to show the conversion: 0.5 * 255 = 127.5, which is written as 127,
    // so the export cuts off and does not round.
    Store().Surfaces().At(with)->record.material.surfaceRGB = API_RGBColor{1.0, 0.5, 0.0};
    // Fill index 0 stands for no fill here. It is written as -1 and adds nothing to usedFills.
    const Int32 without = Store().AddSurface(u"Bare", 0);
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(with));
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(without));
    Json::Value surfaces(Json::arrayValue);
    ASSERT_EQ(GetSurfacesJSON(handler, surfaces), 0);
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0]["SurfaceColor"], Parse(R"({"Type":"NORMAL","Red":255,"Green":127,"Blue":0})"));
    EXPECT_EQ(surfaces[0]["SurfacePatternID"].asInt(), fill);
    EXPECT_EQ(surfaces[0]["Name"].asString(), "Paint");
    EXPECT_EQ(surfaces[0]["AmbientReflection"].asInt(), 50);
    EXPECT_EQ(surfaces[1]["SurfacePatternID"].asInt(), -1);
    EXPECT_EQ(handler.usedFills.GetSize(), 1u);  // only the fill the first surface uses
    EXPECT_TRUE(LogContains("Info: Surface export success: 'Paint' #" + std::to_string(with)));
}

TEST_F(SurfacesTest, ImportCreatesReusesAndRefuses)
{
    // A sender's fill id of -1 goes through fillMap like other ids, so mapping it to 7 must give
    // ifill 7 below.
    handler.fillMap.Add(-1, ACAPI_MakeAttributeIndex(7));
    ASSERT_EQ(ImportSurface(handler, Parse(SurfaceJson(-1))), 0);
    // GetSurfaceIndex takes the sender's index, 4 from the JSON, and returns the host's index,
    // which is what the store is addressed by.
    const Sim::SimAttribute& glass = *Store().Surfaces().At(Idx(handler.GetSurfaceIndex(4)));
    const API_MaterialType& m = glass.record.material;
    EXPECT_EQ(Idx(m.ifill), 7);
    EXPECT_EQ(m.fillCol, -1);
    // Colours go from 0..255 to 0..1 without loss of the fraction, so 128 gives 128/255, about
    // 0.502, and not 0.5.
    EXPECT_DOUBLE_EQ(m.surfaceRGB.f_green, 128.0 / 255.0);
    // The two attenuations are checked as a pair, 70 and 30, because swapping them would otherwise
    // go unnoticed.
    EXPECT_EQ(m.transpAtt, 70);
    EXPECT_EQ(m.emissionAtt, 30);

    // An unmapped fill gives fill 1; a missing colour gives grey and the import goes on.
    AttributeHandler second;
    Json::Value other = Parse(SurfaceJson(99));
    // "Glass" is in the store by now, so without a new name the import would reuse that surface
    // and never reach the defaults tested here.
    other["name"] = "Stone";
    other.removeMember("surfaceColor");
    ASSERT_EQ(ImportSurface(second, other), 0);
    const API_MaterialType& s = Store().Surfaces().At(Idx(second.GetSurfaceIndex(4)))->record.material;
    EXPECT_EQ(Idx(s.ifill), 1);
    EXPECT_DOUBLE_EQ(s.surfaceRGB.f_red, 0.5);

    // A name that exists leaves that surface untouched and maps to it.
    AttributeHandler third;
    // Only the name is left equal: the index is new and the shine differs, so a match by index or
    // an overwrite of the stored record would both be caught.
    Json::Value same = Parse(SurfaceJson(-1));
    same["index"] = 12;
    same["shine"] = 99;
    ASSERT_EQ(ImportSurface(third, same), 0);
    EXPECT_EQ(third.GetSurfaceIndex(12), handler.GetSurfaceIndex(4));
    // Still 40 from the first import, although the second JSON said 99.
    EXPECT_EQ(Store().Surfaces().At(Idx(handler.GetSurfaceIndex(4)))->record.material.shine, 40);
    EXPECT_TRUE(LogContains("Info: Surface is exist: 'Glass' #12 -> "));
}

TEST_F(SurfacesTest, MalformedSurfacesCreateNothing)
{
    // The export writes "Name" and the import wants "name", so a surface in the export's own form
    // is refused.
    Json::Value writerForm = Parse(SurfaceJson(1));
    writerForm.removeMember("name");
    writerForm["Name"] = "Written";
    Json::Value badColour = Parse(SurfaceJson(1));
    // Green is missing. A colour that is present but incomplete is an error, unlike a colour that
    // is absent, which falls back to grey.
    badColour["surfaceColor"] = Parse(R"({"red":1,"blue":2})");
    Json::Value badShort = Parse(SurfaceJson(1));
    badShort["shine"] = "bright";
    for (const Json::Value& v : {Json::Value(3), writerForm, badColour, badShort}) {
        EXPECT_EQ(ImportSurface(handler, v), 6) << WriteJson(v);
        // Checked after each case, so a surface created before the bad field was noticed would be
        // seen.
        EXPECT_EQ(Store().Surfaces().Count(), 0);
    }
    // A null section counts as malformed for surfaces, while ImportLayers accepts null and returns
    // 0.
    EXPECT_EQ(ImportSurfaces(handler, Json::Value()), 6);
    EXPECT_TRUE(Out().ReportContains("Error: Surfaces section is not an array."));
    Calls().FailOn("ACAPI_Attribute_Create", APIERR_MEMFULL);
    // The JSON is valid this time, so the result comes from the host call alone: 12 instead of 6.
    EXPECT_EQ(ImportSurfaces(handler, Parse("[" + SurfaceJson(1) + "]")), 12);
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_Create: APIERR_MEMFULL"));
}

TEST_F(LayersTest, FirstLayerIsWrittenAsTheHostsOwn)
{
    const Int32 walls = Store().AddLayer(u"W\u00E4nde", 0, 5);
    handler.AddLayerIndex(ACAPI_MakeAttributeIndex(1));
    handler.AddLayerIndex(ACAPI_MakeAttributeIndex(walls));
    handler.AddLayerIndex(ACAPI_MakeAttributeIndex(1));
    Json::Value layers(Json::arrayValue);
    ASSERT_EQ(GetLayersJSON(handler, layers), 0);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0], Parse(R"({"name":"ArchiCAD","index":1,"priority":1,
                                   "archicadId":"00000000-0000-0000-0000-000000000000"})"));
    EXPECT_EQ(layers[1]["name"].asString(), "W\xC3\xA4nde");
    EXPECT_EQ(layers[1]["priority"].asInt(), 5);
    EXPECT_EQ(layers[1]["archicadId"].asString(),
              APIGuid2GSGuid(Store().Layers().At(walls)->record.header.guid).ToString());

    // A layer index the host has none for is left out with a line; any other refusal
    // fails with no line of its own.
    handler.AddLayerIndex(ACAPI_MakeAttributeIndex(9));
    layers = Json::Value(Json::arrayValue);
    ASSERT_EQ(GetLayersJSON(handler, layers), 0);
    EXPECT_EQ(layers.size(), 2u);
    EXPECT_TRUE(LogContains("Warning: Attribute is not exported, the host has none of that index: 'GetLayersJSON' #9 "
                            "#APIERR_BADINDEX"));
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_GENERAL, 1);
    const size_t logged = State().commandLog.GetSize();
    EXPECT_EQ(GetLayersJSON(handler, layers), 12);
    EXPECT_EQ(State().commandLog.GetSize(), logged + 1);  // the first layer before it, no line for the failure
}

// An existing layer is shown, unlocked and written back, also when it already was
// both; the host's first layer cannot be changed and is used as it stands.
TEST_F(LayersTest, ImportFindsOrCreatesAndChangesEveryExistingLayerButTheFirst)
{
    const Int32 locked = Store().AddLayer(u"Locked", APILay_Hidden | APILay_Locked, 4);
    const Int32 plain = Store().AddLayer(u"Plain", 0, 2);
    // The lock is set directly in the store, to prove further down that the import leaves the
    // first layer's flags alone.
    Store().Layers().At(1)->record.header.flags = APILay_Locked;
    // Priorities 9 differ from the stored 4 and 2, so the checks can tell that an existing layer
    // keeps its own. "archicadId" may be absent or null GUID, and a sender's index may be
    // negative.
    const Json::Value section = Parse(R"([
        {"name":"Locked","index":70000,"priority":9},
        {"name":"Plain","index":2,"priority":9,"archicadId":"00000000-0000-0000-0000-000000000000"},
        {"name":"Default Layer","index":3,"priority":1},
        {"name":"New","index":-4,"priority":6,"archicadId":"6E5A2C71-0C4B-4B8E-9B44-1F0D5E3A7C21"}])");
    ASSERT_EQ(ImportLayers(handler, section), 0) << Out().ReportText();
    // Cut to 16 bits, 70000 would become 4464 and this lookup would miss.
    EXPECT_EQ(Idx(handler.GetLayerIndex(70000)), locked);  // a 32-bit sender id
    EXPECT_EQ(Store().Layers().At(locked)->record.header.flags, 0u);
    EXPECT_EQ(Store().Layers().At(locked)->record.layer.conClassId, 4);
    EXPECT_EQ(Idx(handler.GetLayerIndex(2)), plain);
    EXPECT_EQ(Store().Layers().At(plain)->record.layer.conClassId, 2);
    EXPECT_EQ(Idx(handler.GetLayerIndex(3)), 1);
    EXPECT_EQ(Store().Layers().At(1)->record.header.flags, static_cast<UInt32>(APILay_Locked));
    // One call each for "Locked" and "Plain". "Plain" had no flags to clear and is written back
    // all the same; the first layer and the new one add no call.
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_Modify"), 2);
    const std::string log = LogText();
    // The line break closes the search text, so an index of 2 cannot match a line that ends in 21.
    EXPECT_NE(log.find("Info: Layer is modified: 'Locked' #70000 -> " + std::to_string(locked) + "\n"),
              std::string::npos) << log;
    EXPECT_NE(log.find("Info: Layer is modified: 'Plain' #2 -> " + std::to_string(plain) + "\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Info: Layer is used unchanged: 'Default Layer' #3 -> 1\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Info: Layer is exist"), std::string::npos) << log;
    const Int32 created = Idx(handler.GetLayerIndex(-4));
    EXPECT_EQ(Store().Layers().At(created)->name, GS::UniString("New"));
    EXPECT_EQ(Store().Layers().At(created)->record.layer.conClassId, 6);
    // A sender's index that was never imported falls back to layer 1.
    EXPECT_EQ(Idx(handler.GetLayerIndex(12345)), 1);
}

TEST_F(LayersTest, MalformedLayersAndHostFailures)
{
    // In order: null and a number as items, no priority, an index given as text, no name, a bad
    // GUID, and an object where the array should be.
    const char* cases[] = {
        R"([null])",
        R"([5])",
        R"([{"name":"A","index":1}])",
        R"([{"name":"A","priority":1,"index":"1"}])",
        R"([{"priority":1,"index":1}])",
        R"([{"name":"A","index":1,"priority":1,"archicadId":"not a guid"}])",
        R"({"name":"A"})",
    };
    for (const char* json : cases) {
        EXPECT_EQ(ImportLayers(handler, Parse(json)), 6) << json;
        // The one layer left is the host's own first layer, which is there from the start, so the
        // count is 1 and not 0.
        EXPECT_EQ(Store().Layers().Count(), 1) << json;
    }
    EXPECT_EQ(ImportLayers(handler, Json::Value()), 0);
    Calls().FailOn("ACAPI_Attribute_Search", APIERR_MEMFULL);
    EXPECT_EQ(ImportLayers(handler, Parse(R"([{"name":"A","index":1,"priority":1}])")), 12);
    // The layer import logs the error name with a "#" before it, which the surface import's line
    // does not have.
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_Search: #APIERR_MEMFULL"));
    // A layer that exists and that the host will not change.
    Calls().ClearFaults();
    // The search fault had to be cleared first, since the lookup by name comes before the modify
    // call and would fail in its place.
    Store().AddLayer(u"Kept", 0, 1);
    Calls().FailOn("ACAPI_Attribute_Modify", APIERR_NOACCESSRIGHT);
    AttributeHandler other;
    EXPECT_EQ(ImportLayers(other, Parse(R"([{"name":"Kept","index":8,"priority":1}])")), 12);
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_Modify: #APIERR_NOACCESSRIGHT"));
    // The mapping is recorded only once the host has accepted the change, so a failed layer leaves
    // no entry.
    EXPECT_FALSE(other.layerMap.ContainsKey(8));
}

}  // namespace
