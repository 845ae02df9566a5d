// A .ccc structure file as the template database, the comparison and the
// viewer read it: the sequence word, then x y z per letter.
#include "FuzzSupport.h"

#include "engine/CccFile.h"
#include "engine/Database.h"
#include "engine/Protein.h"
#include "engine/Runinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = fuzz::ScratchFile("Data");
    const std::string name = folder + "/1ABC_A.ccc";
    fuzz::WriteFile(name, fuzz::Text(data, size));

    std::string sequence;
    std::vector<std::array<float, 3>> single;
    try {
        fuzz::Check(Velmora::ReadCccFile(name, sequence, single), "an existing file does not open");
    } catch (const Velmora::ERunInputError&) {
        // Only a first word beyond the longest chain is refused.
        fuzz::Check(size > Velmora::LongestStructure, "a short file was refused");
        return 0;
    }
    fuzz::Check(single.size() == sequence.size(), "not one float triple per letter");
    std::vector<std::array<double, 3>> wide;
    std::string again;
    Velmora::ReadCccFile(name, again, wide);
    fuzz::Check(again == sequence && wide.size() == sequence.size(), "the double reading differs");

    TProtein protein;
    fuzz::Check(protein.LoadFromFile(name), "TProtein does not load an existing file");
    fuzz::Check(protein.GetSequence() == sequence &&
                    static_cast<size_t>(protein.GetLocationCount()) == sequence.size(),
                "TProtein does not hold one position per letter");

    TDatabase database;
    database.LoadFromDirectory(folder);
    std::vector<ACOTProtein> templates;
    LoadTemplates(folder, templates);
    fuzz::Check(database.GetCount() == 1 && templates.size() == 1, "the database does not hold the one file");
    return 0;
}
