#include "Fetcher.hpp"

#include "CurlFetcher.hpp"

namespace Library {

namespace {

Fetcher* installed = nullptr;

}  // namespace

Fetcher& CurrentFetcher()
{
    static CurlFetcher standard;
    return installed != nullptr ? *installed : standard;
}

ScopedFetcher::ScopedFetcher(Fetcher& fetcher) : previous(installed) { installed = &fetcher; }

ScopedFetcher::~ScopedFetcher() { installed = previous; }

}  // namespace Library
