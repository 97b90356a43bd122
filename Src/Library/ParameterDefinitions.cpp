#include "ParameterDefinitions.hpp"

#include "GdlScriptText.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/TextHelpers.hpp"

#include <map>

namespace {

using Bim::BimGdlParam;

constexpr size_t kGdlIdentifierMaxBytes = 31;

// variableType is the text expected in the JSON; typeName and kind are what the parameter table
// gets for it.
struct TypeRow {
    const char* variableType;
    const char* typeName;
    UInt32 kind;
};

const TypeRow kTypes[] = {
    {"Text", "string", Bim::kGdlKindString},
    {"YesNo", "bool", Bim::kGdlKindBool},
    {"Integer", "integer", Bim::kGdlKindInteger},
    {"Double", "real", Bim::kGdlKindReal},
};

struct GroupRow {
    const char* group;  // null: any other text
    const char* tabTitle;
    const char* pageName;
};

// The order counts: FindGroup takes the first match and the null row matches any text, so a row
// placed after it would never be reached.
const GroupRow kGroups[] = {
    {"TV_CONSTRUCTION", "Construction", "ui_TV_CONSTRUCTION"},
    {"TV_GEOMETRY", "Geometry", "ui_TV_GEOMETRY"},
    {nullptr, "General", "ui_TV_GENERAL"},
};

// Gives null for a member that is absent, not a text or not in the table; the comparison is exact,
// so "text" does not match "Text".
const TypeRow* FindType(const Json::Value& variableType)
{
    if (!variableType.isString()) return nullptr;
    for (const TypeRow& row : kTypes)
        if (variableType.asString() == row.variableType) return &row;
    return nullptr;
}

const GroupRow& FindGroup(const std::string& group)
{
    for (const GroupRow& row : kGroups)
        if (row.group == nullptr || group == row.group) return row;
    // Not reached while the table ends with the null row; it gives the function a result on every
    // path.
    return kGroups[2];
}

// JsonCpp's const operator[] gives a null value for a missing key but must not be used on a text,
// number or array, hence the isObject test. The static null value lets a reference be returned in
// that case too.
const Json::Value& MemberOf(const Json::Value& object, const char* key)
{
    static const Json::Value none;
    return object.isObject() ? object[key] : none;
}

// A text member, empty when absent or not a text.
std::string TextMember(const Json::Value& object, const char* key)
{
    const Json::Value& v = MemberOf(object, key);
    return v.isString() ? v.asString() : std::string();
}

// A control character of the text (UTF-8): C0 but the tab, DEL, C1, and the
// line and paragraph separators, which end a line or vanish in a script.
bool HoldsControlCharacter(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
        if (c == 0xE2 && next == 0x80 && i + 2 < text.size()) {
            const auto third = static_cast<unsigned char>(text[i + 2]);
            if (third == 0xA8 || third == 0xA9) return true;
        }
    }
    return false;
}

// What a script text between backticks or quotes must not hold.
bool BreaksScript(const std::string& text) { return text.find_first_of("`\"\r\n") != std::string::npos; }

// A JSON bool counts as a number here; asDouble later turns true into 1.0.
bool IsNumberValue(const Json::Value& v) { return v.isNumeric() || v.isBool(); }
// Goes by the stored type, because JsonCpp's isInt would also accept a real such as 2.0.
bool IsJsonInteger(const Json::Value& v) { return v.type() == Json::intValue || v.type() == Json::uintValue; }

// The format must hold exactly one %s, which takes the name.
void Refuse(const char* format, const std::string& name)
{
    ReportVerbose(GS::FormatText(kLogLineMax, format, name.c_str()).c_str());
}

// The first value of ParameterValues, or null when it gives none; false when it
// cannot be read (an element that is no object, a Value that is an array or object).
bool FirstValue(const Json::Value& definition, const std::string& name, const Json::Value*& value)
{
    value = nullptr;
    const Json::Value& values = MemberOf(definition, "ParameterValues");
    if (!values.isArray() || values.empty()) return true;
    const Json::Value& first = values[0u];
    // A null element passes: [null] and [{}] both end with value pointing at a JSON null, which
    // differs from the null pointer that an absent or empty array gives.
    if (!first.isObject() && !first.isNull()) {
        Refuse("Error: ParameterValues of '%s' in json object is malformed, it should be an array of objects.", name);
        return false;
    }
    const Json::Value& v = MemberOf(first, "Value");
    if (v.isArray() || v.isObject()) {
        Refuse("Error: Value parameter of '%s' in json object is malformed, it should be a text or a number.", name);
        return false;
    }
    // Points into the definition, or at MemberOf's static null value, so it is valid only as long
    // as the definition lives.
    value = &v;
    return true;
}

// Array parameters and unknown kinds take no value at all. A JSON null fits every other kind, a
// text fits only a string parameter, and a number or bool fits every kind but string: "3" is
// refused for an Integer, 3 for a Text.
bool ValueFits(const Json::Value& value, UInt32 kind, UInt32 dimension)
{
    if (dimension != 0 || kind == Bim::kGdlKindUnknown || kind == Bim::kGdlKindNone) return false;
    if (value.isNull()) return true;
    if (value.isString()) return kind == Bim::kGdlKindString;
    return IsNumberValue(value) && kind != Bim::kGdlKindString;
}

// The well-formed leading entries of EnumValues; their texts must not break the script.
bool EnumTextsAreSafe(const Json::Value& definition, const std::string& name)
{
    const Json::Value& entries = MemberOf(definition, "EnumValues");
    if (!entries.isArray()) return true;
    for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
        const Json::Value& entry = entries[i];
        if (!entry.isObject()) return true;
        const Json::Value& id = entry["Id"];
        const Json::Value& text = entry["Text"];
        if (!(id.isNull() || IsJsonInteger(id)) || !(text.isNull() || text.isString())) return true;
        if (text.isString() && BreaksScript(text.asString())) {
            Refuse("Error: an EnumValues text of '%s' holds a backtick, a double quote or a line break.", name);
            return false;
        }
        if (text.isString() && HoldsControlCharacter(text.asString())) {
            Refuse("Error: an EnumValues text of '%s' holds a control character.", name);
            return false;
        }
    }
    return true;
}

// createdHere: the kinds that earlier definitions of the request gave their parameters.
RequestStatus CheckDefinition(const Json::Value& definition, const Bim::ObjectInfo& info,
                              std::map<std::string, UInt32>& createdHere)
{
    if (definition.isNull()) return Status::OK;
    if (!definition.isObject()) {
        ReportVerbose("Error: familyParameterInformations parameter in json object is malformed, it should be an object.");
        return Status::JsonFormat;
    }
    const Json::Value& variableName = definition["VariableName"];
    if (!variableName.isString()) return Status::OK;  // skipped whole
    const std::string name = variableName.asString();
    if (!IsGdlIdentifier(name)) {
        Refuse("Error: VariableName '%s' is not a GDL identifier (a letter, then letters, digits or _, at most 31 bytes).",
               name);
        return Status::JsonFormat;
    }
    const std::string reserved = GdlScript::ReservedNameReason(name);
    if (!reserved.empty()) {
        ReportVerbose(GS::FormatText(kLogLineMax, "Error: VariableName '%s' is refused: it is %s.", name.c_str(),
                                     reserved.c_str())
                          .c_str());
        return Status::JsonFormat;
    }
    const std::string description = TextMember(definition, "ParameterName");
    if (BreaksScript(description)) {
        Refuse("Error: ParameterName of '%s' holds a backtick, a double quote or a line break.", name);
        return Status::JsonFormat;
    }
    if (HoldsControlCharacter(description)) {
        Refuse("Error: ParameterName of '%s' holds a control character.", name);
        return Status::JsonFormat;
    }
    if (!EnumTextsAreSafe(definition, name)) return Status::JsonFormat;

    const BimGdlParam* existing = info.params.GetPtr(GS::UniString(name, GS::CC_UTF8));
    const auto earlier = createdHere.find(name);
    const TypeRow* type = FindType(definition["VariableType"]);
    if (existing == nullptr && earlier == createdHere.end() && type == nullptr) {
        Refuse("Error: VariableType of the new parameter '%s' is missing or unknown.", name);
        return Status::JsonFormat;
    }
    // The kind the parameter has when this definition's value is set.
    UInt32 kind = Bim::kGdlKindUnknown;
    if (type != nullptr) kind = type->kind;
    else if (earlier != createdHere.end()) kind = earlier->second;
    else kind = existing->GetValueKind();
    const UInt32 dimension = existing != nullptr ? existing->GetDimension() : 0;
    const Json::Value* value = nullptr;
    if (!FirstValue(definition, name, value)) return Status::JsonFormat;
    if (value != nullptr && !ValueFits(*value, kind, dimension)) {
        Refuse("Error: the Value of '%s' does not fit the parameter's type.", name);
        return Status::JsonFormat;
    }
    createdHere[name] = kind;
    return Status::OK;
}

// The value list of the entries up to the first malformed one; false when one is malformed.
bool BuildValueList(const Json::Value& entries, const std::string& name, std::string& out)
{
    // Built apart from out, which is assigned only when at least one entry is good. For "mat" with
    // the entries 1 "Oak" and 2 "Ash" the result is values{2} "mat" 1, `Oak`, 2, `Ash`.
    std::string list;
    bool wellFormed = true;
    Json::ArrayIndex good = 0;
    for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
        const Json::Value& entry = entries[i];
        // For an entry that is no object both references fall back to the entry itself, so that
        // operator[] is not used on it; the next test then refuses it.
        const Json::Value& id = entry.isObject() ? entry["Id"] : entry;
        const Json::Value& text = entry.isObject() ? entry["Text"] : entry;
        if (!entry.isObject() || !(id.isNull() || IsJsonInteger(id)) || !(text.isNull() || text.isString())) {
            ReportVerbose(GS::FormatText(kLogLineMax,
                                         "Error: EnumValues entry %u of '%s' is malformed; the value list ends before it.",
                                         i + 1, name.c_str())
                              .c_str());
            wellFormed = false;
            break;
        }
        if (good++ > 0) list += ", ";
        // A missing Id is written as 0. Unsigned values have their own branch because asLargestInt
        // throws for one above the signed range.
        list += id.isNull() ? "0" : (id.type() == Json::uintValue ? std::to_string(id.asLargestUInt())
                                                                   : std::to_string(id.asLargestInt()));
        list += ", `";
        list += text.isString() ? text.asString() : std::string();
        list += "`";
    }
    if (good > 0) out = "values{2} \"" + name + "\" " + list;
    return wellFormed;
}

}  // namespace

bool IsGdlIdentifier(const std::string& name)
{
    // The limit counts bytes, and only ASCII letters pass below, so bytes and characters are the
    // same for an accepted name.
    if (name.empty() || name.size() > kGdlIdentifierMaxBytes) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '_') return false;
    return true;
}

RequestStatus CheckFamilyParameterInformations(const std::vector<const Json::Value*>& definitions,
                                               const Bim::ObjectInfo& info)
{
    std::map<std::string, UInt32> createdHere;
    for (const Json::Value* definition : definitions)
        if (const RequestStatus status = CheckDefinition(*definition, info, createdHere); status != Status::OK)
            return status;
    return Status::OK;
}

GSErrCode ParseFamilyParameterInformation(const Json::Value& definition, Bim::ObjectInfo& info,
                                          std::vector<std::string>& tabTitles, std::vector<std::string>& variables,
                                          ParameterDefinitionLines& lines)
{
    const Json::Value& variableName = MemberOf(definition, "VariableName");
    // A definition without a text name is skipped as a success, with the table and the lines left
    // as they were.
    if (!variableName.isString()) return NoError;
    const std::string name = variableName.asString();
    const GS::UniString key(name, GS::CC_UTF8);

    BimGdlParam* existing = info.params.GetPtr(key);
    BimGdlParam created;
    // An existing parameter is changed in place, while a new one is built in created and enters
    // the table only at Add below.
    BimGdlParam& param = existing != nullptr ? *existing : created;
    param.SetName(key);
    param.SetDescription(GS::UniString(TextMember(definition, "ParameterName"), GS::CC_UTF8));
    const TypeRow* type = FindType(MemberOf(definition, "VariableType"));
    // The type is set before the value, the order on which the check's choice of kind rests.
    // Without a known type an existing parameter keeps the one it has.
    if (type != nullptr) param.SetTypeByName(GS::UniString(type->typeName, GS::CC_UTF8), type->kind);

    const Json::Value* value = nullptr;
    if (FirstValue(definition, name, value) && value != nullptr) {
        if (value->isString()) param.SetString(value->asCString());
        else if (value->isNull()) param.SetNumber(0.0);
        else param.SetNumber(value->asDouble());
        // A request's value is in request units: it is converted when written.
        param.SetOrigin(Bim::GdlValueOrigin::Incoming);
    }
    if (existing == nullptr && type != nullptr) {
        // Created also without a value, with its type's default, so the part's
        // defaults hold every parameter the scripts name.
        param.SetDimension(0);
        param.SetOrigin(Bim::GdlValueOrigin::Incoming);
        info.params.Add(key, param);
    }

    const Json::Value& group = MemberOf(definition, "ParameterGroup");
    // The parameter is in the table by now; this return leaves out only the script lines.
    if (!group.isString()) return APIERR_COMMANDFAILED;
    const GroupRow& row = FindGroup(group.asString());
    size_t tabNumber = 0;
    while (tabNumber < tabTitles.size() && tabTitles[tabNumber] != row.tabTitle) ++tabNumber;
    // Only the first definition of a tab gives a tab line. The index found equals the old size
    // here, which is just where push_back puts the title.
    if (tabNumber == tabTitles.size()) {
        tabTitles.push_back(row.tabTitle);
        lines.tab = std::string("sUITabs[nId][1] = `") + row.tabTitle + "` : sUITabs[nId][2] = \"" + row.pageName +
                    "\" \t: iUITabType[nId] = 1 : nId = nId + 1";
    }
    // Must come before the general line, which uses the new size as this variable's position.
    variables.push_back(name);
    lines.page = "sUIPagePars[nId][1] = `" + TextMember(definition, "ParameterName") +
                 "` : sUIPagePars[nId][2] = \"" + name + "\" : sPictNames[nId] = \"\"  : nId = nId + 1";
    // Both numbers count from 1. For the third variable, placed on the second tab, tabNumber is 1
    // and the size is 3, so the line sets 2 and 3.
    lines.general = "iGenParams[nId][1] = " + std::to_string(tabNumber + 1) + " : iGenParams[nId][2] = " +
                    std::to_string(variables.size()) + " : nId = nId + 1";

    const Json::Value& entries = MemberOf(definition, "EnumValues");
    // On a malformed entry the page, tab and general lines are already filled, and the value list
    // holds the good entries before it.
    if (entries.isArray() && !entries.empty() && !BuildValueList(entries, name, lines.valueList))
        return APIERR_COMMANDFAILED;
    return NoError;
}

void AppendDefinitionLines(const ParameterDefinitionLines& lines, ParameterScriptLines& texts)
{
    // Only the four texts grow here; tabTitles and variables are not touched.
    texts.valueLists += lines.valueList + "\r\n";
    texts.pages += lines.page + "\r\n";
    texts.tabs += lines.tab + "\r\n";
    texts.generals += lines.general + "\r\n";
}
