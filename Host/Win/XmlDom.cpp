/*
 * Loads an XML file into a libxml2 tree and reads nodes and attributes out of it, converting
 * between the callers' wide strings and the library's UTF-8. A caller creates a document, loads a
 * file, selects nodes by XPath and then asks each node for its name or attributes. The document
 * owns the tree, and the nodes it hands out are bare pointers into it. They must therefore not be
 * used after the next load or after the document is destroyed.
 */
#include "XmlDom.hpp"

#include "GS/UniString.hpp"
#include "WinShell.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <fstream>
#include <sstream>

namespace Win {

namespace {

std::string Utf8(const std::wstring& text) { return GS::UniString(text.c_str()).ToCStr(GS::CC_UTF8); }
std::wstring Wide(const xmlChar* text)
{
    return GS::UniString(reinterpret_cast<const char*>(text != nullptr ? text : BAD_CAST ""), GS::CC_UTF8).ToWString();
}

// Nothing outside the file itself is ever read.
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

}  // namespace

HRESULT XmlNode::GetAttribute(const std::wstring& name, std::wstring& value) const
{
    value.clear();
    auto* element = static_cast<xmlNodePtr>(node);
    if (element == nullptr || element->type != XML_ELEMENT_NODE) return S_FALSE;
    // Converted once, because libxml2 keeps names in UTF-8.
    const std::string wanted = Utf8(name);
    for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next) {
        // Attributes in a namespace are passed over, so asking for "href" does not find a
        // namespaced one such as xlink:href.
        if (attr->ns != nullptr || wanted != reinterpret_cast<const char*>(attr->name)) continue;
        std::string text;
        // The value is spread over child nodes when it holds entity references: "a&x;b" is a text,
        // a reference and a text, joined here back into "a&x;b".
        for (xmlNodePtr child = attr->children; child != nullptr; child = child->next) {
            if (child->type == XML_TEXT_NODE && child->content != nullptr)
                text += reinterpret_cast<const char*>(child->content);
            else if (child->type == XML_ENTITY_REF_NODE)  // not expanded
                text += "&" + std::string(reinterpret_cast<const char*>(child->name)) + ";";
        }
        value = GS::UniString(text, GS::CC_UTF8).ToWString();
        return S_OK;
    }
    return S_FALSE;
}

std::wstring XmlNode::NodeName() const
{
    auto* n = static_cast<xmlNodePtr>(node);
    return n != nullptr ? Wide(n->name) : std::wstring();
}

HRESULT XmlDocument::Create(std::unique_ptr<XmlDocument>& out)
{
    out.reset();
    if (CoInitializedDepth() == 0) return static_cast<HRESULT>(0x800401F0u);  // CO_E_NOTINITIALIZED
    // The constructor is private, which rules out std::make_unique.
    out.reset(new XmlDocument());
    return S_OK;
}

XmlDocument::~XmlDocument()
{
    if (doc != nullptr) xmlFreeDoc(static_cast<xmlDocPtr>(doc));
}

HRESULT XmlDocument::PutAsync(bool value) { return value ? E_INVALIDARG : S_OK; }
HRESULT XmlDocument::PutValidateOnParse(bool value) { return value ? E_INVALIDARG : S_OK; }
HRESULT XmlDocument::PutResolveExternals(bool value) { return value ? E_INVALIDARG : S_OK; }

HRESULT XmlDocument::Load(const std::wstring& path, bool& parsed)
{
    parsed = false;
    reason.clear();
    // The old tree goes first, so after a failed load there is no document and SelectNodes gives
    // E_FAIL instead of stale nodes.
    if (doc != nullptr) {
        xmlFreeDoc(static_cast<xmlDocPtr>(doc));
        doc = nullptr;
    }
    std::ifstream in(Utf8(path), std::ios::binary);
    if (!in) {
        reason = L"the file cannot be opened";
        return S_FALSE;
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    // The file is read here; the parser itself may open nothing at all.
    xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
    // The loader is one setting for the whole process in libxml2, so the previous one is put back
    // right after the parse, before either return.
    xmlSetExternalEntityLoader(&RefuseExternal);
    // No network, no DTD loading, no entity substitution, no messages on standard error.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr parsedDoc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
    xmlSetExternalEntityLoader(previous);
    if (parsedDoc == nullptr) {
        const xmlError* error = xmlGetLastError();
        // The message is copied before the reset below, which frees it.
        reason = error != nullptr && error->message != nullptr ? Wide(BAD_CAST error->message) : L"not parsed";
        xmlResetLastError();
        return S_FALSE;
    }
    doc = parsedDoc;
    parsed = true;
    return S_OK;
}

// E_FAIL means no document or an expression that could not be evaluated. An expression that
// matches nothing gives S_OK and an empty list.
HRESULT XmlDocument::SelectNodes(const std::wstring& xpath, std::vector<XmlNode>& nodes) const
{
    nodes.clear();
    if (doc == nullptr) return E_FAIL;
    xmlXPathContextPtr context = xmlXPathNewContext(static_cast<xmlDocPtr>(doc));
    if (context == nullptr) return E_FAIL;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST Utf8(xpath).c_str(), context);
    HRESULT hr = E_FAIL;
    if (result != nullptr) {
        hr = S_OK;
        // An expression such as count(//a) yields a number rather than nodes, and then the list
        // stays empty with S_OK.
        if (result->type == XPATH_NODESET && result->nodesetval != nullptr)
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.emplace_back(result->nodesetval->nodeTab[i]);
        xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return hr;
}

}  // namespace Win
