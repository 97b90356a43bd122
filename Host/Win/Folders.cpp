// The stand-in's root folder and what is mapped below it: known folders,
// module file names; path helpers, code pages and the COM counters.
#include "StandIn.hpp"
#include "WinShell.hpp"

#include "GS/UniString.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// An empty path means that no root has been chosen yet. Only a root marked temporary is deleted
// again, and only by the process in owner.
struct RootState {
    std::string path;
    bool temporary = false;
    pid_t owner = 0;
};

RootState& Root()
{
    // Allocated and not freed, so it still exists when RemoveTemporaryRoot runs at exit.
    static auto* r = new RootState();
    return *r;
}

void RemoveTemporaryRoot()
{
    RootState& r = Root();
    // A forked child inherits this state and the exit handler, but its process id differs, so it
    // leaves its parent's folder alone.
    if (r.temporary && r.owner == getpid()) {
        // With an error code, a removal that fails does not throw during exit.
        std::error_code ec;
        fs::remove_all(r.path, ec);
    }
}

// Maps a module's load address to its file. GetModuleHandleExA fills it and GetModuleFileNameW
// reads it, so a handle that did not come from the former is unknown to the latter.
std::map<void*, std::string>& ModuleFiles()
{
    static auto* m = new std::map<void*, std::string>();
    return *m;
}

std::wstring Wide(const std::string& utf8) { return GS::UniString(utf8, GS::CC_UTF8).ToWString(); }

size_t WLen(LPCWSTR s) { return std::wcslen(s); }

// Known folders are whole paths on Windows, whatever the working folder: a
// relative root is taken from the working folder once, when it is set.
std::string AbsoluteFolder(const std::string& path)
{
    if (path.empty()) return path;
    std::error_code ec;
    fs::path whole = fs::absolute(path, ec).lexically_normal();
    if (ec) return path;
    std::string text = whole.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

namespace Win {

void SetRootFolder(const std::string& path)
{
    RemoveTemporaryRoot();
    Root() = RootState{AbsoluteFolder(path), false, getpid()};
    if (path.empty()) return;  // back to the default
    std::error_code ec;
    fs::create_directories(path, ec);
}

std::string RootFolder()
{
    RootState& r = Root();
    // The choice is made on first use and then kept: the folder named by TOLVANE_ROOT if that is
    // set and not empty, otherwise a fresh temporary one.
    if (r.path.empty()) {
        const char* env = std::getenv("TOLVANE_ROOT");
        if (env != nullptr && *env != '\0') {
            SetRootFolder(env);
        } else {
            std::string pattern = (fs::temp_directory_path() / "tolvane-root-XXXXXX").string();
            // mkdtemp replaces the six X's in place, so pattern then holds the real name. If it
            // fails, the path stays empty and the next call tries again.
            if (::mkdtemp(pattern.data()) != nullptr) {
                r = RootState{pattern, true, getpid()};
                std::atexit(&RemoveTemporaryRoot);
            }
        }
    }
    return r.path;
}

std::string FolderUnderRoot(const std::string& relative)
{
    // relative must not start with a slash, since joining an absolute path would drop the root.
    fs::path p = fs::path(RootFolder()) / relative;
    std::error_code ec;
    fs::create_directories(p, ec);
    return p.string();
}

}  // namespace Win

HRESULT SHGetKnownFolderPath(const KNOWNFOLDERID& folder, DWORD, HANDLE, LPWSTR* path)
{
    if (path == nullptr) return E_INVALIDARG;
    *path = nullptr;
    std::string relative;
    if (folder == FOLDERID_ProgramFilesX64) relative = "ProgramFiles";
    else if (folder == FOLDERID_RoamingAppData) relative = "AppData/Roaming";
    else if (folder == FOLDERID_Documents) relative = "Documents";
    else return E_INVALIDARG;
    std::wstring text = Wide(Win::FolderUnderRoot(relative));
    // The caller releases this with CoTaskMemFree, which is plain free here, so it has to come
    // from malloc. The extra character is for the null.
    auto* out = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    if (out == nullptr) return E_FAIL;
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    *path = out;
    return S_OK;
}

void CoTaskMemFree(void* memory) { std::free(memory); }

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module)
{
    if (module == nullptr) return FALSE;
    *module = nullptr;
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) return FALSE;  // only by address here
    Dl_info info{};
    // dladdr looks up the module that contains the given address, so the argument is used as an
    // address and not read as a name.
    if (::dladdr(moduleNameOrAddress, &info) == 0 || info.dli_fbase == nullptr || info.dli_fname == nullptr) {
        SetLastError(126);
        return FALSE;
    }
    // The load address serves as the handle; noting it here lets GetModuleFileNameW find the file.
    ModuleFiles()[info.dli_fbase] = info.dli_fname;
    *module = static_cast<HMODULE>(info.dli_fbase);
    return TRUE;
}

// Keeps only the real file name and places it in the add-ons folder: a module loaded from
// /build/Demo.so appears as AddOns/Demo.so under the root.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    std::string real;
    if (module == nullptr) {
        std::error_code ec;
        // A null module means the running program, whose file Linux gives through this link.
        real = fs::read_symlink("/proc/self/exe", ec).string();
    } else {
        auto it = ModuleFiles().find(module);
        if (it == ModuleFiles().end()) {
            SetLastError(126);
            return 0;
        }
        real = it->second;
    }
    // Modules appear where the host's add-ons live: the add-ons folder under the root.
    std::wstring text = Wide(Win::FolderUnderRoot("AddOns") + "/" + fs::path(real).filename().string());
    if (fileName == nullptr || size == 0) return 0;
    // The null needs room too. Ten characters fit a size of 11; with a size of 8, seven characters
    // and a null are written and 8 is returned, so a result equal to size tells the caller that
    // the name was cut.
    if (text.size() + 1 > size) {
        std::wmemcpy(fileName, text.c_str(), size - 1);
        fileName[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::wmemcpy(fileName, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

// Cuts at the last separator of either kind: "a/b/c" becomes "a/b", "/a" becomes "/" and a bare
// "a" becomes empty. FALSE means that nothing was removed.
BOOL PathRemoveFileSpecW(LPWSTR path)
{
    if (path == nullptr) return FALSE;
    size_t n = WLen(path);
    size_t cut = std::wstring::npos;
    for (size_t i = 0; i < n; ++i)
        if (path[i] == L'/' || path[i] == L'\\') cut = i;
    if (cut == std::wstring::npos) {
        if (n == 0) return FALSE;
        path[0] = L'\0';
        return TRUE;
    }
    if (cut == 0) {  // the root keeps its separator
        if (n == 1) return FALSE;
        path[1] = L'\0';
        return TRUE;
    }
    path[cut] = L'\0';
    return TRUE;
}

BOOL PathAppendW(LPWSTR path, LPCWSTR more)
{
    if (path == nullptr || more == nullptr) return FALSE;
    // Put together in a copy, so path stays as it was when the result does not fit.
    std::wstring result = path;
    std::wstring tail = more;
    while (!tail.empty() && (tail.front() == L'/' || tail.front() == L'\\')) tail.erase(0, 1);
    // One separator joins the parts, however many the second begins with: "a" and "//b" give
    // "a/b". A second part that is empty or only separators leaves the path unchanged.
    if (!tail.empty()) {
        if (!result.empty() && result.back() != L'/' && result.back() != L'\\') result += L'/';
        result += tail;
    }
    if (result.size() >= static_cast<size_t>(MAX_PATH)) return FALSE;  // the buffer holds MAX_PATH characters
    std::wmemcpy(path, result.c_str(), result.size() + 1);
    return TRUE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, LPWSTR out, int outLength)
{
    if (text == nullptr) return 0;
    // A negative length means that the text ends with a null, which is converted and counted: "ab"
    // gives 3. With a given length no null is added.
    std::string bytes = length < 0 ? std::string(text, std::strlen(text) + 1) : std::string(text, length);
    std::u16string units;
    // Any code page other than CP_UTF8 is read as West European.
    GS::CharCode cc = codePage == CP_UTF8 ? GS::CC_UTF8 : GS::CC_WestEuropean;
    if (!GS::DecodeText(bytes, cc, units)) {
        if (codePage == CP_UTF8 && (flags & MB_ERR_INVALID_CHARS) != 0) {
            SetLastError(1113);
            return 0;
        }
        // Without the strict flag the conversion still succeeds: the text is taken byte by byte,
        // and in UTF-8 each byte from 0x80 up becomes one U+FFFD.
        units.clear();
        for (unsigned char c : bytes) units.push_back(codePage == CP_UTF8 && c >= 0x80 ? u'\uFFFD' : c);
    }
    std::wstring wide = GS::UnitsToWide(units);
    // A length of zero asks for the size needed; out is not touched and may be null.
    if (outLength == 0) return static_cast<int>(wide.size());
    if (out == nullptr || static_cast<int>(wide.size()) > outLength) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(out, wide.data(), wide.size());
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, char* out, int outLength,
                        const char* defaultChar, BOOL* usedDefault)
{
    if (text == nullptr) return 0;
    std::wstring wide = length < 0 ? std::wstring(text, WLen(text) + 1) : std::wstring(text, length);
    std::string bytes;
    bool substituted = false;
    if (codePage == CP_UTF8) {
        GS::EncodeText(GS::WideToUnits(wide), GS::CC_UTF8, bytes);
    } else {
        // Goes one character at a time, so only those without a West European code are replaced
        // and the rest of the text is kept.
        for (wchar_t w : wide) {
            std::string one;
            if (GS::EncodeText(GS::WideToUnits(std::wstring(1, w)), GS::CC_WestEuropean, one)) {
                bytes += one;
            } else {
                bytes += defaultChar != nullptr ? *defaultChar : '?';
                substituted = true;
            }
        }
    }
    // Set before the length checks, so a caller that only asks for the size learns of replacements
    // too.
    if (usedDefault != nullptr) *usedDefault = substituted ? TRUE : FALSE;
    if (outLength == 0) return static_cast<int>(bytes.size());
    if (out == nullptr || static_cast<int>(bytes.size()) > outLength) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}

namespace {
int comDepth = 0;
}

// The first call gives S_OK and nested ones S_FALSE, which also counts as success, so each call
// needs its own CoUninitialize.
HRESULT CoInitialize(void*) { return comDepth++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize()
{
    // A surplus call is ignored, which keeps the depth from going below zero.
    if (comDepth > 0) --comDepth;
}

int CoInitializedDepth() { return comDepth; }
