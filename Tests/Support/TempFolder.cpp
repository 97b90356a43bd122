#include "Support/TempFolder.hpp"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    path = pattern;
}

TempFolder::~TempFolder()
{
    if (kept) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}
