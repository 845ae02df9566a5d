#include "engine/CccFile.h"

#include "engine/Runinput.h"

#include "platform/Convert.h"
#include "platform/Paths.h"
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
    std::FILE* file = platform::OpenFile(fileName, "rb");
    if (!file) return false;
    // Only what the structure needs is read, one item at a time: no run takes
    // a longer chain, and a huge file costs no more than a small one.
    platform::TokenReader in(file, LongestStructure);
    std::string word;
    if (!in.ReadWord(word)) word.clear();
    if (in.TooLong()) {
        std::fclose(file);
        throw ERunInputError("The structure file " + platform::ResolvePath(fileName) +
                             " does not begin with a sequence of at most " + std::to_string(LongestStructure) +
                             " residues; it is not loaded.");
    }
    sequence = word;
    coordinates.assign(sequence.size(), std::array<Real, 3>{0, 0, 0});
    for (auto& position : coordinates) {
        for (Real& c : position) {
            Real v = 0;
            if (ReadReal(in, v)) c = v;
        }
    }
    std::fclose(file);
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
