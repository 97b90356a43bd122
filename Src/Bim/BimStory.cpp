#include "BimStory.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Units.hpp"

namespace Bim {

void BimStory::SetName(const GS::UniString& storyName, bool hasOwnName)
{
    name = storyName;
    hasName = hasOwnName;
}

void BimStory::SetName(const char* utf8Name, bool hasOwnName)
{
    SetName(GS::UniString(utf8Name != nullptr ? utf8Name : "", GS::CC_UTF8), hasOwnName);
}

Json::Value BimStory::ToJson() const
{
    Json::Value out(Json::objectValue);
    out["name"] = name.ToCStr(GS::CC_UTF8);
    out["uniqueId"] = static_cast<Int32>(uniqueId);
    out["level"] = level * Units::kMillimetresPerMetre;
    return out;
}

AddonResult BimStory::FromJson(const Json::Value& object)
{
    if (AddonResult result = JsonGetShort(object, "uniqueId", &uniqueId, true)) return result;
    if (AddonResult result = JsonGetLength(object, "level", &level, true)) return result;
    return JsonGetUniString(object, "name", &name, true);
}

}  // namespace Bim
