// The add-on's custom property group and the definition templates of its meta
// information.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/UniString.hpp"

namespace PropertyHelpers {

// The group record kept in the add-on's state (made on first use, named by
// resource 32530 item 6; ResetAddonState forgets it). Result: 0 with the group when found or created, 0 with a
// null GUID when absent and create is off; any other host error is returned.
GSErrCode GetCommonPropertyGroup(API_PropertyGroup& group, bool create);
// Forgets the group record alone.
void ResetCommonPropertyGroup();

}  // namespace PropertyHelpers

// A custom definition template in the group, named after the trimmed name.
API_PropertyDefinition MakePropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name);
API_PropertyDefinition MakeRealPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name);
API_PropertyDefinition MakeIntegerPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name);
API_PropertyDefinition MakeStringPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name);
API_PropertyDefinition MakeBoolPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name);
