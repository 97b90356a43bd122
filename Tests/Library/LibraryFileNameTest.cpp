// The file name a library file's URL gives, and the names that are refused.
#include "Library/Download/LibraryFileName.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Accepted names come back decoded, with ok set; the reason is printed only to explain a failing
// row.
TEST(LibraryFileNameTest, LastPathSegmentDecoded)
{
    struct Case {
        const char* url;
        const char* name;
    };
    // The query and fragment must be cut off before the last slash is looked for: otherwise
    // "Chair%20Big.gsm?token=a/b#part" would yield "b#part". Escapes are decoded once, so
    // "100%25.gsm" becomes "100%.gsm", and a raw or an escaped "ü" gives the same two bytes.
    // "Console" and "COM10" merely begin like device names and stay allowed.
    const std::vector<Case> cases = {
        {"http://parts.example/lib/Chair.gsm", "Chair.gsm"},
        {"https://parts.example/lib/Chair%20Big.gsm?token=a/b#part", "Chair Big.gsm"},
        {"https://parts.example:8443/a/b/c/Table.lcf#x/y", "Table.lcf"},
        {"http://parts.example/lib/St%C3%BChl.gsm", "St\xC3\xBChl.gsm"},
        {"http://parts.example/lib/Stühl.gsm", "St\xC3\xBChl.gsm"},
        {"http://parts.example/lib/100%25.gsm", "100%.gsm"},
        {"http://parts.example/Console.gsm", "Console.gsm"},
        {"http://parts.example/COM10.gsm", "COM10.gsm"},
        {"http://parts.example/.hidden", ".hidden"},
        {"parts.example/lib/Lamp.gsm", "Lamp.gsm"},
    };
    for (const Case& c : cases) {
        Library::FileNameOfUrl result = Library::LibraryFileNameOfUrl(c.url);
        EXPECT_TRUE(result.ok) << c.url << ": " << result.reason;
        EXPECT_EQ(result.name, c.name) << c.url;
    }
}

// Each refusal is compared by its exact reason, so the order of the checks matters where a name
// breaks several rules.
TEST(LibraryFileNameTest, NamesThatCouldLeaveTheFolderOrNameADeviceAreRefused)
{
    struct Case {
        const char* url;
        const char* reason;
    };
    // "..%2F..%2Fetc%2Fpasswd" holds both separators and parent steps, and the separator is what
    // gets reported. Two dots are refused anywhere, even in "a..b.gsm". Device names are matched
    // in any letter case on the part before the first dot, ignoring a space at its end, so
    // "Nul.tar.gz" and "AUX%20.gsm" are both refused. A slash counts as a path only after the host
    // and before the query, and a decoded zero byte is found as a control character instead of
    // ending the name.
    const std::vector<Case> cases = {
        {"http://parts.example/lib/", "the name is empty"},
        {"http://parts.example/lib/?file=Chair.gsm", "the name is empty"},
        {"http://parts.example", "the URL has no path"},
        {"http://parts.example?x=/Chair.gsm", "the URL has no path"},
        {"Chair.gsm", "the URL has no path"},
        {"", "the URL has no path"},
        {"http://parts.example/lib/..%2F..%2Fetc%2Fpasswd", "the name holds a path separator"},
        {"http://parts.example/lib/..%5CWindows%5Cwin.ini", "the name holds a path separator"},
        {"http://parts.example/lib/%2e%2e", "the name holds a parent folder step"},
        {"http://parts.example/lib/..", "the name holds a parent folder step"},
        {"http://parts.example/lib/.", "the name holds a parent folder step"},
        {"http://parts.example/lib/%2E", "the name holds a parent folder step"},
        {"http://parts.example/lib/a..b.gsm", "the name holds a parent folder step"},
        {"http://parts.example/lib/C%3Aevil.gsm", "the name holds a drive colon"},
        {"http://parts.example/lib/bad%0Aname.gsm", "the name holds a control character"},
        {"http://parts.example/lib/bad%00name.gsm", "the name holds a control character"},
        {"http://parts.example/lib/bad%7Fname.gsm", "the name holds a control character"},
        {"http://parts.example/lib/tab\tname.gsm", "the name holds a control character"},
        {"http://parts.example/lib/CON", "the name is reserved on Windows"},
        {"http://parts.example/lib/con.gsm", "the name is reserved on Windows"},
        {"http://parts.example/lib/Nul.tar.gz", "the name is reserved on Windows"},
        {"http://parts.example/lib/AUX%20.gsm", "the name is reserved on Windows"},
        {"http://parts.example/lib/prn", "the name is reserved on Windows"},
        {"http://parts.example/lib/COM1.gsm", "the name is reserved on Windows"},
        {"http://parts.example/lib/lpt9", "the name is reserved on Windows"},
        {"http://parts.example/lib/%zz.gsm", "the name holds a malformed percent escape"},
        {"http://parts.example/lib/Chair.gsm%2", "the name holds a malformed percent escape"},
        {"http://parts.example/lib/%FF.gsm", "the name is not UTF-8 text"},
        {"http://parts.example/lib/%C3.gsm", "the name is not UTF-8 text"},
        {"http://parts.example/lib/%C0%AE.gsm", "the name is not UTF-8 text"},  // an overlong "."
        {"http://parts.example/lib/%ED%A0%80.gsm", "the name is not UTF-8 text"},  // a lone surrogate
    };
    for (const Case& c : cases) {
        Library::FileNameOfUrl result = Library::LibraryFileNameOfUrl(c.url);
        EXPECT_FALSE(result.ok) << c.url << " gave " << result.name;
        EXPECT_EQ(result.reason, c.reason) << c.url;
    }
}

TEST(LibraryFileNameTest, TransferUrlEncodesWhatLiesOutsideAsciiInPathAndQueryOnly)
{
    struct Case {
        const char* url;
        const char* sent;
    };
    const std::vector<Case> cases = {
        {"http://parts.example/lib/T\xC3\xBCr.gsm", "http://parts.example/lib/T%C3%BCr.gsm"},
        {"HTTPS://parts.example/a%20b/\xC3\xA4.gsm?q=\xE2\x82\xAC&x=%C3%A4", "HTTPS://parts.example/a%20b/%C3%A4.gsm?q=%E2%82%AC&x=%C3%A4"},
        {"http://b\xC3\xBCro.example:8080/x\xC3\xA4", "http://b\xC3\xBCro.example:8080/x%C3%A4"},  // the host as it is
        {"http://b\xC3\xBCro.example?\xC3\xA4", "http://b\xC3\xBCro.example?%C3%A4"},
        {"http://parts.example/\xC3\xA4#\xC3\xA4", "http://parts.example/%C3%A4#\xC3\xA4"},  // the fragment is not sent
        {"parts.example/l\xC3\xA4mp.gsm", "parts.example/l%C3%A4mp.gsm"},
        {"http://parts.example/plain/Chair.gsm?rev=2", "http://parts.example/plain/Chair.gsm?rev=2"},
        {"http://b\xC3\xBCro.example", "http://b\xC3\xBCro.example"},
    };
    for (const Case& c : cases) EXPECT_EQ(Library::TransferUrl(c.url), c.sent) << c.url;
}

// An empty reason means that the name is accepted. The limit is inclusive: 255 bytes pass and 256
// do not. It counts bytes, so a letter such as "ü" uses up two in UTF-8.
TEST(LibraryFileNameTest, NameLengthLimit)
{
    const std::string longest(255, 'a');
    EXPECT_EQ(Library::RefusedFileNameReason(longest), "");
    EXPECT_EQ(Library::RefusedFileNameReason(longest + "a"), "the name is longer than 255 bytes");
}

}  // namespace
