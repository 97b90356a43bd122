// The add-on in a simulated host whose Windows stand-in has a root folder of its
// own, with library parts whose files exist on disk: a window, a door, a chair
// and a lamp of the general object family, and a stair that is not of it.
#pragma once
#include "AddonFixture.hpp"
#include "ModelFixture.hpp"
#include "TempFolder.hpp"

#include <string>

class ExportFixture : public AddonFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The model of ModelFixture::BuildSmallModel with its doors, windows, object
    // and lamp placed from the library parts below, building material 1
    // "Concrete" and surface "White Paint" on the wall's reference side.
    ModelFixture::SmallModel BuildLibraryModel();

    // Gives the element a stored bimId, as an earlier export would have.
    void StoreBimId(const API_Guid& element, const char* bimId);

    // A file of the given text at the path under the root (folders made).
    void WriteFile(const std::string& relative, const std::string& text) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // The local library folder's path under the root.
    static std::string LibraryFolder() { return "Documents/Tolvane"; }

    bool LogContains(const std::string& part) const;
    int LogCount(const std::string& part) const;
    std::string LogText() const;

    TempFolder temp{"tolvane-export"};
    std::string root;
    Int32 windowPart = 0, doorPart = 0, chairPart = 0, lampPart = 0, stairPart = 0;
};
