// The application-settings file: every element below /configuration/appSettings
// with the attributes key and value; "name" and "version" are taken.
#include "ConfigFiles.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Win/WinShell.hpp"
#include "Win/XmlDom.hpp"

#include <memory>
#include <vector>

namespace {

// The steps stop at the first failing HRESULT, so a document may exist although setup failed; the
// caller therefore tests the result as well as the pointer.
HRESULT CreateXmlDocument(std::unique_ptr<Win::XmlDocument>& document)
{
    HRESULT hr = Win::XmlDocument::Create(document);
    if (FAILED(hr)) return hr;
    // Synchronous, unvalidated, and never reaching outside the file.
    if (FAILED(hr = document->PutAsync(false))) return hr;
    if (FAILED(hr = document->PutValidateOnParse(false))) return hr;
    return document->PutResolveExternals(false);
}

std::string ToSystemCodePage(const std::wstring& text)
{
    // The first call only measures. The length is passed explicitly, so n counts no terminator;
    // empty text gives 0 and leaves at the next line.
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void ReadSettingsDocument(const std::wstring& path)
{
    // The document and the nodes are locals of this function so that they are released before the
    // caller reaches CoUninitialize.
    std::unique_ptr<Win::XmlDocument> document;
    if (FAILED(CreateXmlDocument(document)) || document == nullptr) return;
    bool parsed = false;
    if (FAILED(document->Load(path, parsed)) || !parsed) return;
    std::vector<Win::XmlNode> nodes;
    if (FAILED(document->SelectNodes(L"/configuration/appSettings/*", nodes))) return;
    for (const Win::XmlNode& node : nodes) {
        std::wstring key;
        std::wstring value;
        // An element lacking either attribute is skipped. When a key occurs twice the later
        // element wins, and a key that is absent leaves the earlier value in the state.
        if (node.GetAttribute(L"key", key) != S_OK || node.GetAttribute(L"value", value) != S_OK) continue;
        if (key == L"name") State().pluginName = ToSystemCodePage(value);
        else if (key == L"version") State().pluginVersion = ToSystemCodePage(value);
    }
}

}  // namespace

void ReadAppSettings(const std::wstring& path)
{
    // A failed CoInitialize must not be paired with CoUninitialize, hence the early return;
    // S_FALSE (already initialised on this thread) passes FAILED and is balanced below.
    if (FAILED(CoInitialize(nullptr))) return;
    ReadSettingsDocument(path);
    CoUninitialize();
}
