// Reader of the .ccc structure file: the sequence as the first word, then
// x y z for each of its letters. Line structure carries no meaning.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Velmora {

// The longest chain a structure file may hold. Runs take far shorter ones
// (they check their own limit), but the viewers show whole PDB entries; the
// bound keeps a huge one-word file from costing more than a small one.
constexpr size_t LongestStructure = 100000;
// The most of a structure file that is shown whole as text: ample for
// LongestStructure residues with their coordinates.
constexpr size_t LongestStructureText = size_t(64) << 20;

// Reads the sequence and one triple per letter. A file that runs out of
// numbers (or holds a non-number) still gives one triple per letter: the
// missing coordinates are 0. A file with no word gives an empty sequence.
// False only when the file does not open (or is not a regular file); a first
// word longer than LongestStructure raises ERunInputError, before it is read.
template <class Real>
bool ReadCccFile(const std::string& fileName, std::string& sequence,
                 std::vector<std::array<Real, 3>>& coordinates);

// The two layouts of a prediction's "result.ccc": the sequence and one empty
// line, then one coordinate line per residue, "%7.2f %7.2f %7.2f" on the
// template path and "%f %f %f" on the sliced lattice.
enum class TResultLayout { TemplatePath, SlicedLattice };
std::string ResultHeader(const std::string& sequence);
std::string ResultLine(double x, double y, double z, TResultLayout layout);

}  // namespace Velmora
