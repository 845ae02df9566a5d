// A PDB entry converted into a .ccc file, over an existing one: the result
// reads back as one point per letter, and a conversion that fails leaves the
// old file as it was.
#include "FuzzSupport.h"

#include "engine/CccFile.h"
#include "engine/Filetransform.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string entry = fuzz::ScratchFile("pdb1abc.ent");
    const std::string ccc = fuzz::ScratchFile("1abc.pdb.ccc");
    const std::string old = "OLD\n\n\n1.00 2.00 3.00\n";
    fuzz::WriteFile(entry, fuzz::Text(data, size));
    fuzz::WriteFile(ccc, old);

    const TConvertResult result = ConvertPdbEntry(entry, ccc);
    fuzz::Check(!ConvertResultMessage(result, entry, ccc).empty(), "no message for a result");
    if (result != TConvertResult::Converted) {
        fuzz::Check(fuzz::ReadFile(ccc) == old, "a failed conversion changed the old file");
        return 0;
    }
    std::string sequence;
    std::vector<std::array<double, 3>> points;
    fuzz::Check(Velmora::ReadCccFile(ccc, sequence, points), "the converted file does not open");
    fuzz::Check(!sequence.empty(), "a conversion with residues wrote no sequence");
    for (char c : sequence) fuzz::Check(c != 0 && std::strchr("ARDNCEQGHILKMFPSTWYVX", c), "a letter outside the table");
    fuzz::Check(points.size() == sequence.size(), "not one point per letter");

    // The two passes on their own write the same file.
    const std::string twoPasses = fuzz::ScratchFile("two.ccc");
    std::remove(twoPasses.c_str());
    fuzz::Check(ConvertSequence(entry, twoPasses) && ConvertCoordinates(entry, twoPasses), "a pass failed");
    fuzz::Check(fuzz::ReadFile(twoPasses) == fuzz::ReadFile(ccc), "the passes differ from the whole conversion");
    return 0;
}
