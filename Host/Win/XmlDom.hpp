// The XML DOM reader of the Windows stand-in, in the roles of the system's DOM
// document: created with its loading options, loads a file, selects nodes by an
// XPath expression and reads attributes. Built on libxml2 with network access,
// DTD loading and entity expansion always off: an entity reference in a value
// stays as its literal text.
#pragma once
#include "GS/Types.hpp"
#include "WinTypes.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Win {

class TOLVANE_PLATFORM_API XmlNode {
public:
    explicit XmlNode(void* node) : node(node) {}
    // The attribute's value as text; S_FALSE when the node has no such attribute.
    HRESULT GetAttribute(const std::wstring& name, std::wstring& value) const;
    std::wstring NodeName() const;

private:
    void* node;
};

class TOLVANE_PLATFORM_API XmlDocument {
public:
    // Needs CoInitialize on the thread, as the system's document does.
    static HRESULT Create(std::unique_ptr<XmlDocument>& out);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Loading options; only synchronous loading without validation or external
    // resolving is offered, so setting anything else fails.
    HRESULT PutAsync(bool value);
    HRESULT PutValidateOnParse(bool value);
    HRESULT PutResolveExternals(bool value);

    // parsed: whether the file held a well-formed document.
    HRESULT Load(const std::wstring& path, bool& parsed);
    const std::wstring& ParseErrorReason() const { return reason; }

    // The nodes the expression selects, in document order.
    HRESULT SelectNodes(const std::wstring& xpath, std::vector<XmlNode>& nodes) const;

private:
    XmlDocument() = default;
    void* doc = nullptr;
    std::wstring reason;
};

}  // namespace Win
