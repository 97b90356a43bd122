// The add-on in a fresh host with a library folder of its own that already holds
// the files of a door, a window and a table part, and builders for the element
// objects of exchange documents (lengths given in metres, written as the
// document's millimetres).
#pragma once
#include "Library/LibraryDownloadFixture.hpp"

#include "Bim/BimElements.hpp"
#include "Sim/LibraryParts.hpp"

#include <json/json.h>

#include <string>
#include <vector>

class ImportFixture : public LibraryDownloadFixture {
protected:
    void SetUp() override;

public:
    static constexpr const char* kDoorPart = "D0D0D0D0-1111-2222-3333-444444444444";
    static constexpr const char* kWindowPart = "E1E1E1E1-1111-2222-3333-444444444444";
    static constexpr const char* kTablePart = "7AB1E000-1111-2222-3333-444444444444";

    // A document of the platform with one level "Ground Floor" (0, 0 m) and empty sections.
    static Json::Value Document(const char* platform = "archicad");
    static Json::Value Wall(const std::string& bimId, API_Coord begin, API_Coord end);
    static Json::Value Slab(const std::string& bimId, const std::vector<API_Coord>& contour);
    static Json::Value Roof(const std::string& bimId, const std::vector<API_Coord>& contour, double angle);
    // A door (or window) of the part at the position along its wall.
    static Json::Value Opening(const std::string& bimId, API_ElemTypeID type, const std::string& hostId,
                               const char* part, double position, const std::string& downloadUrl = "");
    static Json::Value Object(const std::string& bimId, const char* part, API_Coord position,
                              const std::string& downloadUrl = "");
    static std::vector<API_Coord> Square(double x0, double y0, double size);

    // A wall (0,0)-(6,0) with a door at 1 m and a window at 4 m, a 4 m square slab,
    // a roof over it sloped 30 degrees and a table at (1,2).
    static constexpr const char* kWallId = "11111111-0000-0000-0000-000000000001";
    static constexpr const char* kSlabId = "22222222-0000-0000-0000-000000000002";
    static constexpr const char* kRoofId = "33333333-0000-0000-0000-000000000003";
    static constexpr const char* kDoorId = "44444444-0000-0000-0000-000000000004";
    static constexpr const char* kWindowId = "55555555-0000-0000-0000-000000000005";
    static constexpr const char* kTableId = "66666666-0000-0000-0000-000000000006";
    static Json::Value SmallModel(const char* platform = "archicad");

protected:

    // The host's elements of a type, in creation order.
    std::vector<const Sim::SimElement*> HostElements(API_ElemTypeID type);
    // The bimId in the element's user data; empty when it has none.
    std::string StoredBimId(const API_Guid& guid);
    bool LogHas(const std::string& line) const;
    // A request over the dispatcher, as a peer sends it; gives the response. Its
    // log is the one the last log window shows.
    std::string Send(const Json::Value& request, unsigned* status = nullptr);
    std::vector<std::string> ShownLog() const;
    bool ShownLogHas(const std::string& line) const;
    // How many shown log lines hold the text.
    size_t ShownLogCount(const std::string& text) const;

    Int32 doorIndex = 0, windowIndex = 0, tableIndex = 0;
};
