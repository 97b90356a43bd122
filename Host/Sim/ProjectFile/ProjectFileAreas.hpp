// The areas of a project file, each saved from and loaded into its own host
// component. Loading fills components made aside (Staged) and throws
// ProjectJson::Error at the first bad value, so the running host changes only
// once the whole file has been read (ProjectFile.cpp).
#pragma once
#include "Sim/Attributes.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/ElementDefaults.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryList.hpp"
#include "Sim/LibraryParts.hpp"
#include "ProjectFileJson.hpp"
#include "Sim/Properties.hpp"
#include "Sim/Stories.hpp"

#include <string>
#include <vector>

namespace Sim::ProjectFile {

using ProjectJson::At;

// A library-part file that the project file carries and the loader writes.
struct PendingFile {
    std::string path;     // absolute, under the root
    std::string content;
};

struct Staged {
    StoryStore stories;
    ClassificationStore classifications;
    PropertyStore properties;
    AttributeStore attributes;
    LibraryPartStore libraryParts;
    LibraryList libraryList;
    ElementStore elements;
    std::vector<PendingFile> files;
};

// Paths in the file are relative to the root when they lie under it.
std::string PathInFile(const std::string& path, const std::string& root);
std::string PathFromFile(const At& at, const std::string& root);

Json::Value SaveStories(const StoryStore& stories);
void LoadStories(const At& at, StoryStore& stories);

Json::Value SaveClassifications(const ClassificationStore& store);
void LoadClassifications(const At& at, ClassificationStore& store);
// A list of classification item GUIDs, each known to the store.
Json::Value SaveItemList(const std::vector<API_Guid>& items);
std::vector<API_Guid> LoadItemList(const At& at, const ClassificationStore& store);

Json::Value SavePropertyValue(const API_PropertyValue& value);
API_PropertyValue LoadPropertyValue(const At& at);
// Groups and definitions (values live with their attribute or element).
Json::Value SaveProperties(const PropertyStore& store);
void LoadProperties(const At& at, PropertyStore& store, const ClassificationStore& classifications);

// The attribute type names of the file and the running version's numbers.
struct AttributeTypeName {
    const char* name;
    API_AttrTypeID (*type)();
};
const std::vector<AttributeTypeName>& AttributeTypes();
Json::Value SaveAttributes(AttributeStore& attributes, const PropertyStore& properties);
void LoadAttributes(const At& at, Staged& staged);

Json::Value SaveParams(const ParamList& list);
ParamList LoadParams(const At& at);

Json::Value SaveLibrary(const LibraryPartStore& parts, const std::string& root);
void LoadLibrary(const At& at, Staged& staged, const std::string& root);
Json::Value SaveLibraryList(const LibraryList& list, const std::string& root);
void LoadLibraryList(const At& at, LibraryList& list, const std::string& root);

Json::Value SaveElement(const SimElement& element, const ClassificationStore& classifications,
                        const PropertyStore& properties);
// Elements one at a time (the file's items may be parsed one by one), then the
// checks that need them all (each opening's owner is a wall).
class ElementLoader {
public:
    explicit ElementLoader(Staged& staged);
    void Load(const At& item);
    void Finish() const;

private:
    Staged& staged;
    ElementDefaults defaults;  // a fresh host's tool settings fill what a record leaves out
    std::vector<std::pair<API_Guid, std::string>> openings;  // owner, place in the file
};
void LoadElements(const At& at, Staged& staged);

}  // namespace Sim::ProjectFile
