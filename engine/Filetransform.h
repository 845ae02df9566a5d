// Conversion of a PDB entry file into a .ccc structure file: one letter and
// one point (the backbone carbonyl carbon C) per residue. Two passes over the
// same entry: the sequence line first, then the coordinate lines.
#pragma once

#include <string>

// Creates (or empties) cccName and writes the sequence line and two empty
// lines. False, with cccName untouched, when the entry cannot be opened;
// false when the output cannot be opened or written.
bool ConvertSequence(const std::string& pdbName, const std::string& cccName);

// Appends the coordinate lines to cccName (created when absent). Same results.
bool ConvertCoordinates(const std::string& pdbName, const std::string& cccName);

// Both passes at once, for every caller that replaces a structure file: the
// whole output is written to a temporary file beside cccName, which is renamed
// over cccName only when it is complete. Any failure leaves an existing
// cccName as it was.
enum class TConvertResult { Converted, EntryUnreadable, NoResidues, OutputUnwritable };
TConvertResult ConvertPdbEntry(const std::string& pdbName, const std::string& cccName);
// "The entry file ... cannot be read." and the like, naming the files.
std::string ConvertResultMessage(TConvertResult result, const std::string& pdbName, const std::string& cccName);

// The one-letter code for a residue name of the conversion table ('X' for
// the acetyl cap ACE), or 0 for a name the table does not hold.
char ResidueLetter(const std::string& residueName);
