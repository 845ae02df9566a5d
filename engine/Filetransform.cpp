#include "engine/Filetransform.h"

#include "platform/TextFile.h"

#include <cstdio>
#include <vector>

namespace {

const char ResidueNames[] = "ALAARGASPASNCYSGLUGLNGLYHISILELEULYSMETPHEPROSERTHRTRPTYRVALACE";
const char ResidueLetters[] = "ARDNCEQGHILKMFPSTWYVX";

// Columns 31-54 hold x, y and z; a record must reach them to be converted.
const size_t CoordinateEnd = 54;

// The records of an entry that the conversion takes: the ATOM records of the
// backbone carbonyl carbon ("C" alone in the atom-name field, columns 14-15
// "C "), from the first ATOM record up to the first record that begins with
// 'H' or 'M' (HETATM, HELIX, MODEL, MASTER, ...). Only ATOM records long
// enough to hold all three coordinates and naming a residue of the table are
// taken, so every letter has exactly one coordinate line and other records of
// the same atom (ANISOU, SIGUIJ) cannot shift the pairing.
bool SelectedRecords(const std::string& pdbName, std::vector<std::string>& records) {
    std::FILE* in = platform::OpenFile(pdbName, "rb");
    if (!in) return false;
    // Line by line, keeping only the selected records; the conversion reads
    // no column beyond the occupancy, so longer lines are cut.
    platform::TLineReader reader(in, 255);
    std::string line;
    bool started = false;
    while (reader.ReadLine(line)) {
        if (!started && line.compare(0, 4, "ATOM") != 0) continue;
        started = true;
        if (!line.empty() && (line[0] == 'H' || line[0] == 'M')) break;
        if (line.compare(0, 4, "ATOM") != 0 || line.size() < CoordinateEnd) continue;
        if (line[13] != 'C' || line[14] != ' ') continue;
        if (ResidueLetter(line.substr(17, 3)) == 0) continue;
        records.push_back(line);
    }
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

bool WriteAll(const std::string& cccName, const char* mode, const std::string& text) {
    std::FILE* out = platform::OpenFile(cccName, mode);
    if (!out) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

std::string SequenceText(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) text += ResidueLetter(record.substr(17, 3));
    return text + "\n\n\n";
}

std::string CoordinateText(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) {
        // Columns 31-56: x, y, z and the first two characters of the occupancy.
        std::string columns = record.substr(30, 26);
        columns.resize(26, ' ');
        text += columns + "\n";
    }
    return text;
}

}  // namespace

char ResidueLetter(const std::string& residueName) {
    if (residueName.size() != 3) return 0;
    for (int row = 0; ResidueLetters[row] != '\0'; ++row)
        if (residueName.compare(0, 3, ResidueNames + 3 * row, 3) == 0) return ResidueLetters[row];
    return 0;
}

bool ConvertSequence(const std::string& pdbName, const std::string& cccName) {
    std::vector<std::string> records;
    if (!SelectedRecords(pdbName, records)) return false;
    return WriteAll(cccName, "wb", SequenceText(records));
}

bool ConvertCoordinates(const std::string& pdbName, const std::string& cccName) {
    std::vector<std::string> records;
    if (!SelectedRecords(pdbName, records)) return false;
    return WriteAll(cccName, "ab", CoordinateText(records));
}

TConvertResult ConvertPdbEntry(const std::string& pdbName, const std::string& cccName) {
    std::vector<std::string> records;
    if (!SelectedRecords(pdbName, records)) return TConvertResult::EntryUnreadable;
    if (records.empty()) return TConvertResult::NoResidues;
    if (!platform::WriteTextFileAtomic(cccName, SequenceText(records) + CoordinateText(records)))
        return TConvertResult::OutputUnwritable;
    return TConvertResult::Converted;
}

std::string ConvertResultMessage(TConvertResult result, const std::string& pdbName, const std::string& cccName) {
    switch (result) {
        case TConvertResult::Converted:
            return "\"" + pdbName + "\" was converted into \"" + cccName + "\".";
        case TConvertResult::EntryUnreadable:
            return "The entry file \"" + pdbName + "\" cannot be read.";
        case TConvertResult::NoResidues:
            return "The entry file \"" + pdbName + "\" holds no residue with a backbone carbonyl carbon (ATOM record).";
        case TConvertResult::OutputUnwritable:
            return "The structure file \"" + cccName + "\" cannot be written; the file that was there is unchanged.";
    }
    return std::string();
}
