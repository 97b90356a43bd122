// A simulated host with the add-on attached, a library part whose parameter list
// holds every host parameter kind (arrays included), and an object placed from it.
#pragma once
#include "Attributes/AttributeHandler.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Sim/LibraryParts.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/LogText.hpp"

#include <string>

class LibPartFixture : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        Sim::LibraryPartStore& parts = Sim::GetLibraryParts();
        // The order of the Add calls decides the indices. The general object part, Furniture and
        // the table go in one after another, and LibPartReadTest expects the table at index 3.
        parts.Add(Sim::GeneralObjectPart());
        Sim::SimLibPart parent;
        parent.name = GS::UniString("Furniture", GS::CC_UTF8);
        parent.mainGuid = GS::Guid("AAAAAAAA-1111-2222-3333-444444444444");
        // This closes the chain from the table through Furniture to its own parent. With the chain
        // intact IsObjectSubtype is expected to hold for the table; a test that gives the table an
        // unknown parent expects false.
        parent.parentMainGuid = GS::Guid("103E8D2C-8230-42E1-9597-46F84CCE28C0");
        parts.Add(parent);
        Sim::SimLibPart table;
        table.type = APILib_ObjectID;
        table.name = GS::UniString("Table 01", GS::CC_UTF8);
        table.fileName = GS::UniString("Table 01.gsm", GS::CC_UTF8);
        table.filePath = GS::UniString("/lib/Table 01.gsm", GS::CC_UTF8);
        table.mainGuid = GS::Guid("BBBBBBBB-1111-2222-3333-444444444444");
        table.revisionGuid = GS::Guid("CCCCCCCC-1111-2222-3333-444444444444");
        table.parentMainGuid = parent.mainGuid;
        table.defaults = EveryKind();
        tableIndex = parts.Add(table);
        object = Sim::CreateLibPartElement(API_ObjectID, tableIndex);
    }

    // One parameter of every host type, and arrays of numbers, texts, attribute indices and bools.
    static Sim::ParamList EveryKind()
    {
        // LibPartReadTest compares the JSON list with a table in this same order, so a parameter
        // added or moved here needs the matching row there.
        Sim::ParamList l;
        Sim::AddParam(l, Sim::MakeParam(APIParT_Integer, "count", 3.0, u"Count"));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Length, "A", 1.2, u"Width"));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Angle, "rot", 1.5707963267948966));
        Sim::AddParam(l, Sim::MakeParam(APIParT_RealNum, "ratio", 0.25));
        Sim::AddParam(l, Sim::MakeParam(APIParT_LightSw, "lamp", 1.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_ColRGB, "tint", 7.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Intens, "power", 50.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_LineTyp, "lineType", 3.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Mater, "topMat", 12.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_FillPat, "cutFill", 5.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_PenCol, "pen", 20.0));
        Sim::AddParam(l, Sim::MakeTextParam("wood", u"Oak"));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Boolean, "legs", 1.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Separator, "sep", 0.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Title, "title", 0.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_BuildingMaterial, "core", 9.0));
        Sim::AddParam(l, Sim::MakeParam(APIParT_Profile, "edge", 2.0));
        // Values are given row by row, so offsets becomes [[0.1, 0.2], [0.3, 0.4]] before any unit
        // conversion.
        Sim::AddParam(l, Sim::MakeArrayParam(APIParT_Length, "offsets", 2, 2), {0.1, 0.2, 0.3, 0.4});
        Sim::AddParam(l, Sim::MakeArrayParam(APIParT_CString, "labels", 2, 1), {}, {u"left", u"right"});
        Sim::AddParam(l, Sim::MakeArrayParam(APIParT_Mater, "mats", 1, 3), {12.0, 13.0, 14.0});
        Sim::AddParam(l, Sim::MakeArrayParam(APIParT_Boolean, "flags", 1, 2), {1.0, 0.0});
        return l;
    }

    // Returns a copy, so changes to it do not reach the store. The GUID must belong to an existing
    // element, since the result of Find is dereferenced directly.
    API_Element Record(const API_Guid& guid) { return Elements().Find(guid)->record; }
    // Returns a reference into the store, so a test can alter the placed object's memo in place.
    Sim::ElementMemoData& Memo() { return Elements().Find(object)->memo; }

    static Json::Value Parse(const std::string& text) { return ParseJson(text, false); }
    bool LogContains(const std::string& part) const { return LogText::Contains(part); }
    // Whether the debug output holds the line, with the line end each debug line ends with.
    bool DebugContains(const std::string& line) const
    {
        for (const std::string& d : Sim::GetOutput().debug)
            if (d == line + "\n") return true;
        return false;
    }

    Int32 tableIndex = 0;
    API_Guid object{};
    AttributeHandler handler;
};
