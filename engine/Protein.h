// One chain: its one-letter sequence and one position per residue.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct TLocation {
    float x;
    float y;
    float z;

    // Every position is a heap object of its own, and a template database
    // holds millions of them: they come from a pool of position-sized slots
    // (one thread only, as the whole engine) instead of the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* location, std::size_t size) noexcept;
};

class TProtein {
public:
    // Loads the file when the name is not empty (the result is ignored: a
    // file that does not open leaves an empty protein).
    explicit TProtein(const std::string& fileName = std::string());
    ~TProtein();
    TProtein(const TProtein&) = delete;
    TProtein& operator=(const TProtein&) = delete;

    // Reads a .ccc file; false only when it does not open (nothing changes then).
    bool LoadFromFile(const std::string& fileName);
    std::string GetSequence() const { return Sequence; }
    void SetSequence(const std::string& sequence) { Sequence = sequence; }
    // NULL outside 0 .. count-1; the position stays the protein's.
    TLocation* GetLocation(int index) const;
    // Takes ownership; returns the new position's index.
    int AddLocation(TLocation* location);
    int GetLocationCount() const { return static_cast<int>(Locations.size()); }
    // Frees every position; the sequence stays.
    void Clear();

    std::string Sequence;
    std::vector<std::unique_ptr<TLocation>> Locations;
};
