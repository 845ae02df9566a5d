// The BLAST report ".\blast\bpoutput.txt" with the query ".\blast\bpinput.txt"
// and the sequence list ".//blast//pdb.txt" it is measured against, as the PDB
// road reads them into the hit list ".\blast\file.txt"; and the FASTA lines the
// sequence list is built from. The input holds query, report and list, in
// this order, separated by NUL bytes; its first two bytes are the identity
// bounds.
#include "FuzzSupport.h"

#include "engine/Blast.h"
#include "engine/Pdbroad.h"
#include "platform/TextFile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int upper = data[0] % 128, lower = data[1] % 128;
    const std::vector<std::string> parts = fuzz::Split(fuzz::Text(data + 2, size - 2), '\0', 3);
    fuzz::InScratch here;
    // The identity is quadratic in the query's length; a real query is a few
    // hundred residues.
    fuzz::WriteFile("blast/bpinput.txt", parts[0].substr(0, 400));
    fuzz::WriteFile("blast/bpoutput.txt", parts[1]);
    fuzz::WriteFile("blast/pdb.txt", parts[2]);

    const int count = ReadBlastResult(upper, lower);
    std::vector<std::string> hits;
    fuzz::Check(platform::ReadLines(BlastHitListFile, hits), "no hit list was written");
    fuzz::Check(count >= 0 && static_cast<size_t>(count) == hits.size(), "the count differs from the hit list");
    for (const std::string& hit : hits) fuzz::Check(hit.size() == 4, "a hit that is not four characters");
    if (upper < lower) fuzz::Check(count == 0, "a hit outside an empty range");

    for (const std::string* text : {&parts[1], &parts[2]}) {
        for (const std::string& line : platform::SplitLines(*text)) {
            const std::string piece = SequenceListPiece(line);
            fuzz::Check(piece.find('\n') == std::string::npos || line.empty() || line[0] == '>',
                        "a sequence line gave a line break");
        }
    }
    const std::string& query = parts[0].substr(0, 200);
    const float identity = BlastIdentity(query, parts[2].substr(0, 400));
    fuzz::Check(identity >= 0 && identity <= 100, "an identity outside 0 .. 100");
    return 0;
}
