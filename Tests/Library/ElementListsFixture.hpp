// A small model for the element lists: a wall with a two-layer composite and a
// door of a library part with parameters of every listed kind, a roof with one
// layer, a slab without quantities, and a window and an object of other parts.
#pragma once
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/Quantities.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/ModelFixture.hpp"
#include "Support/LogText.hpp"

#include <cstring>
#include <string>

class ElementListsFixture : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        Sim::AttributeStore& attributes = Sim::GetAttributes();
        brick = attributes.AddBuildingMaterial(u"Brick", {});
        plaster = attributes.AddBuildingMaterial(u"Plaster", {});
        tiles = attributes.AddBuildingMaterial(u"Tiles", {});
        API_CWallComponent skin{};
        skin.buildingMaterial = ACAPI_MakeAttributeIndex(brick);
        skin.fillThick = 0.2;
        // The inner layer is a copy, so both layers are 0.2 thick and differ in their material
        // alone.
        API_CWallComponent inner = skin;
        inner.buildingMaterial = ACAPI_MakeAttributeIndex(plaster);
        // A composite has one line more than it has skins, so two skins need three line
        // components.
        composite = attributes.AddComposite(u"Brick Wall", APICWall_ForWall, {skin, inner},
                                            {API_CWallLineComponent{}, API_CWallLineComponent{}, API_CWallLineComponent{}});

        doorPart = AddPart("Door 01", "/lib/library folder/Door 01.gsm", DoorParams());
        windowPart = AddPart("Window 01", "/elsewhere/Window 01.gsm", {});
        objectPart = AddPart("Chair", "/lib/library folder/Chair.gsm", ObjectParams());

        wall = ModelFixture::AddWall({0.0, 0.0}, {6.0, 0.0});
        SetComposite(wall, composite);
        door = ModelFixture::AddOpening(API_DoorID, wall, 1.0, doorPart);
        const Sim::ParamList doorParams = DoorParams();
        // Taken by reference so that the assignments reach the stored element. The door gets its
        // own parameter values here; the window's memo is left as AddOpening made it.
        Sim::ElementMemoData& doorMemo = Elements().Find(door)->memo;
        doorMemo.params = doorParams.params;
        doorMemo.paramArrays = doorParams.paramArrays;
        doorMemo.paramTexts = doorParams.paramTexts;
        window = ModelFixture::AddOpening(API_WindowID, wall, 4.0, windowPart);
        object = Sim::CreateLibPartElement(API_ObjectID, objectPart);
        roof = ModelFixture::AddRoof({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)}, 0.5);
        slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)});

        Sim::SimQuantities w;
        // The values are positional. In the expected wall reply the first is NetVolume (1.5), the
        // second GrossVolume (2.0) and the sixth GrossArea (7.0).
        w.element.wall = {1.5, 2.0, 6.0, 5.5, 6.5, 7.0, 6.0};
        // The layer volumes 1.25 and 0.25 add up to the wall's 1.5.
        w.layers = {{brick, 1.25, 0.0}, {plaster, 0.25, 0.0}};
        Sim::GetElementQuantities().Set(wall, w);
        Sim::SimQuantities r;
        // No two volumes or areas that the roof reply shows are equal, so a mixed-up field is
        // noticed: 3.0 and 3.5 for volume, 24.5 and 25.5 for area.
        r.element.roof = {3.0, 3.5, 24.0, 24.5, 25.0, 25.5, 24.0};
        r.layers = {{tiles, 0.5, 0.0}};
        Sim::GetElementQuantities().Set(roof, r);
    }

    static Sim::ParamList DoorParams()
    {
        Sim::ParamList l;
        // Control characters between the words: the reply shows "Oak Ash Grey", with CR LF turned
        // into a single space.
        Sim::AddParam(l, Sim::MakeTextParam("finish", u"Oak\tAsh\r\nGrey"));
        // A stored 0.05 is expected back as false, 1.0 as true.
        Sim::AddParam(l, Sim::MakeParam(APIParT_Boolean, "glazed", 0.05));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Boolean, "handle", 1.0));
        // Listed as 2, and the -7.5 of "mat" as -7: the fraction is dropped towards zero, not
        // rounded.
        Sim::AddParam(l, Sim::MakeParam(APIParT_Integer, "panels", 2.9));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Length, "A", 2.5));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Mater, "mat", -7.5));
        Sim::AddParam(l, Sim::MakeParam(APIParT_ColRGB, "tint", 0.25));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Title, "title", 0.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_BuildingMaterial, "core", 3.0));
        Sim::AddParam(l, Sim::MakeArrayParam(APIParT_Length, "offsets", 1, 2), {0.5, 1.5});
        return l;
    }
    // Shares the name "finish" with the door but has another text, so a filter on that parameter
    // can tell the two apart.
    static Sim::ParamList ObjectParams()
    {
        Sim::ParamList l;
        Sim::AddParam(l, Sim::MakeTextParam("finish", u"Oak\tAsh"));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Integer, "count", 3.0));
        return l;
    }

    // Returns the new part's index, which elements use to refer to it. The file name is made from
    // the name, while the path is stored as given. Each part gets a newly generated guid.
    static Int32 AddPart(const char* name, const char* path, const Sim::ParamList& defaults)
    {
        Sim::SimLibPart part;
        part.type = APILib_ObjectID;
        part.name = GS::UniString(name, GS::CC_UTF8);
        part.fileName = GS::UniString(std::string(name) + ".gsm", GS::CC_UTF8);
        part.filePath = GS::UniString(path, GS::CC_UTF8);
        part.mainGuid = GS::Guid::Generate();
        part.defaults = defaults;
        return Sim::GetLibraryParts().Add(part);
    }

    // The element's type decides which member of the record is written. Whatever is neither wall
    // nor slab is written as a roof, so pass just these three, and a guid that exists.
    void SetComposite(const API_Guid& guid, Int32 index)
    {
        Sim::SimElement* e = Elements().Find(guid);
        if (e->record.header.typeID == API_WallID) e->record.wall.composite = ACAPI_MakeAttributeIndex(index);
        else if (e->record.header.typeID == API_SlabID) e->record.slab.composite = ACAPI_MakeAttributeIndex(index);
        else e->record.roof.composite = ACAPI_MakeAttributeIndex(index);
    }

    static std::string Uuid(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToUniString().ToCStr(GS::CC_UTF8); }

    static void SetLibraryFolder(const char* path)
    {
        // At most one byte less than the buffer is copied. For a shorter path strncpy fills the
        // rest with zeros, so nothing of an earlier, longer path remains.
        std::strncpy(State().libraryFolderPath, path, sizeof State().libraryFolderPath - 1);
    }

    static bool LogHas(const std::string& line) { return LogText::Has(line); }

    Int32 brick = 0, plaster = 0, tiles = 0, composite = 0;
    Int32 doorPart = 0, windowPart = 0, objectPart = 0;
    API_Guid wall{}, door{}, window{}, object{}, roof{}, slab{};
};
