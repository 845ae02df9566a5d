// Which residues of a chain occupy which cell of a cubic grid, so that both
// folders find a residue's close neighbours by looking up a few cells
// instead of testing every pair of the chain.
#pragma once

#include <cstddef>
#include <vector>

class TLatticeOccupancy {
public:
    // 2^axisBits buckets along each axis. Cells further apart than that wrap
    // around onto the same bucket and are told apart by their coordinates, so
    // a chain of any extent is handled; a table that spans the chain just
    // walks fewer strangers.
    explicit TLatticeOccupancy(int axisBits)
        : Bits(axisBits), Mask((1 << axisBits) - 1), Heads(static_cast<std::size_t>(1) << (3 * axisBits), -1) {}

    // Residues 0 .. count - 1 may be inserted. Empties the table.
    void Reserve(int count) {
        Clear();
        if (static_cast<int>(Next.size()) < count) {
            Next.resize(static_cast<std::size_t>(count));
            Cells.resize(static_cast<std::size_t>(count));
        }
    }

    // Each residue at most once between two Clears.
    void Insert(int residue, int x, int y, int z) {
        int& head = Heads[Bucket(x, y, z)];
        Next[static_cast<std::size_t>(residue)] = head;
        Cells[static_cast<std::size_t>(residue)] = {x, y, z};
        head = residue;
        Inserted.push_back(residue);
    }

    // Calls visit(residue) for every residue in cell (x, y, z), the latest
    // inserted first.
    template <class Visit>
    void ForEachIn(int x, int y, int z, Visit&& visit) const {
        for (int r = Heads[Bucket(x, y, z)]; r >= 0; r = Next[static_cast<std::size_t>(r)]) {
            const Cell& c = Cells[static_cast<std::size_t>(r)];
            if (c.x == x && c.y == y && c.z == z) visit(r);
        }
    }

    // Resets only the buckets in use, so a chain costs its length, not the table's size.
    void Clear() {
        for (int r : Inserted) {
            const Cell& c = Cells[static_cast<std::size_t>(r)];
            Heads[Bucket(c.x, c.y, c.z)] = -1;
        }
        Inserted.clear();
    }

private:
    struct Cell {
        int x, y, z;
    };
    std::size_t Bucket(int x, int y, int z) const {
        return static_cast<std::size_t>(((x & Mask) << (2 * Bits)) | ((y & Mask) << Bits) | (z & Mask));
    }

    int Bits;
    int Mask;
    std::vector<int> Heads;
    std::vector<int> Next;
    std::vector<Cell> Cells;
    std::vector<int> Inserted;
};
