#include "Support/LogText.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Sim/Output.hpp"

#include <algorithm>
#include <sstream>

namespace LogText {

namespace {

size_t CountHolding(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace

std::vector<std::string> Lines(GS::CharCode code)
{
    std::vector<std::string> lines;
    for (const GS::UniString& line : State().commandLog) lines.push_back(line.ToCStr(code));
    return lines;
}

std::string Text()
{
    std::string text;
    for (const std::string& line : Lines()) text += line + "\n";
    return text;
}

bool Has(const std::string& line)
{
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Contains(const std::string& part, GS::CharCode code) { return CountHolding(Lines(code), part) > 0; }

int Count(const std::string& part) { return static_cast<int>(CountHolding(Lines(), part)); }

std::vector<std::string> ShownLines()
{
    std::vector<std::string> lines;
    if (Sim::GetOutput().textWindows.empty()) return lines;
    std::istringstream in(Sim::GetOutput().textWindows.back().content);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool ShownHas(const std::string& line)
{
    const std::vector<std::string> lines = ShownLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

size_t ShownCount(const std::string& part) { return CountHolding(ShownLines(), part); }

}  // namespace LogText
