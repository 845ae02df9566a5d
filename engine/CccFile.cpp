#include "engine/CccFile.h"

#include "platform/Convert.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"

namespace Velmora {

namespace {

bool ReadReal(platform::TokenReader& in, float& v) { return in.ReadFloat(v); }
bool ReadReal(platform::TokenReader& in, double& v) { return in.ReadDouble(v); }

}  // namespace

template <class Real>
bool ReadCccFile(const std::string& fileName, std::string& sequence,
                 std::vector<std::array<Real, 3>>& coordinates) {
    std::string content;
    if (!platform::ReadTextFile(fileName, content)) return false;
    platform::TokenReader in(std::move(content));
    std::string word;
    if (!in.ReadWord(word)) word.clear();
    sequence = word;
    coordinates.assign(sequence.size(), std::array<Real, 3>{0, 0, 0});
    for (auto& position : coordinates) {
        for (Real& c : position) {
            Real v = 0;
            if (ReadReal(in, v)) c = v;
        }
    }
    return true;
}

template bool ReadCccFile<float>(const std::string&, std::string&, std::vector<std::array<float, 3>>&);
template bool ReadCccFile<double>(const std::string&, std::string&, std::vector<std::array<double, 3>>&);

std::string ResultHeader(const std::string& sequence) { return sequence + "\n\n"; }

std::string ResultLine(double x, double y, double z, TResultLayout layout) {
    const bool templatePath = layout == TResultLayout::TemplatePath;
    const int decimals = templatePath ? 2 : 6;
    const int width = templatePath ? 7 : 0;
    return platform::FormatFixed(x, decimals, width) + " " + platform::FormatFixed(y, decimals, width) + " " +
           platform::FormatFixed(z, decimals, width) + "\n";
}

}  // namespace Velmora
