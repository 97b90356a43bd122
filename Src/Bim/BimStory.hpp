// One story of the model: a level object of the exchange document.
#pragma once
#include "GS/UniString.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

namespace Bim {

class BimStory {
public:
    const GS::UniString& GetName() const { return name; }
    bool HasName() const { return hasName; }
    Int16 GetUniqueId() const { return uniqueId; }
    double GetLevel() const { return level; }
    void SetUniqueId(Int16 id) { uniqueId = id; }
    void SetLevel(double metres) { level = metres; }
    // hasOwnName: the host story had a name of its own (not one made up for it).
    void SetName(const GS::UniString& storyName, bool hasOwnName);
    void SetName(const char* utf8Name, bool hasOwnName);

    // {"name", "uniqueId", "level"} in UTF-8 and millimetres.
    Json::Value ToJson() const;
    // All three keys required; Status::OK or the first reader's Status::JsonFormat.
    AddonResult FromJson(const Json::Value& level);

    GS::UniString name;
    bool hasName = false;  // not in the document
    Int16 uniqueId = 0;    // the host story index, negative below the ground story
    double level = 0.0;    // elevation in metres
};

}  // namespace Bim
