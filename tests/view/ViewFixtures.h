// Small structure files for the view's tests.
#pragma once

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace viewtest {

using Point = std::array<float, 3>;

// A .ccc text: the sequence, an empty line, one "x y z" line per residue.
inline std::string CccText(const std::string& sequence, const std::vector<Point>& points) {
    std::string text = sequence + "\n\n";
    char line[96];
    for (const Point& p : points) {
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n", p[0], p[1], p[2]);
        text += line;
    }
    return text;
}

// A compact chain that snakes through an nx x ny x nz grid, 3.8 apart (about
// the spacing of consecutive residues), cycling through the twenty amino acids.
inline std::string SnakeChain(int nx, int ny, int nz) {
    static const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
    std::string sequence;
    std::vector<Point> points;
    for (int z = 0; z < nz; ++z)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int y = z % 2 == 0 ? j : ny - 1 - j;
                const int x = (z * ny + j) % 2 == 0 ? i : nx - 1 - i;
                sequence += letters[sequence.size() % letters.size()];
                points.push_back({3.8f * x, 3.8f * y, 3.8f * z});
            }
    return CccText(sequence, points);
}

// Writes SnakeChain(nx, ny, nz) into the file; false when it cannot.
inline bool WriteSnakeChain(const std::string& fileName, int nx, int ny, int nz) {
    std::ofstream out(fileName, std::ios::binary);
    out << SnakeChain(nx, ny, nz);
    return static_cast<bool>(out);
}

}  // namespace viewtest
