// The sliced-lattice predictor's chain: the same as TProtein with 64-bit
// coordinates. Copies of a chain share its positions; a position lives as
// long as any copy still holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ACOTLocation {
    double x;
    double y;
    double z;
};

class ACOTProtein {
public:
    explicit ACOTProtein(const std::string& fileName = std::string());

    bool LoadFromFile(const std::string& fileName);
    std::string GetSequence() const { return Sequence; }
    void SetSequence(const std::string& sequence) { Sequence = sequence; }
    ACOTLocation* GetLocation(int index) const;
    // Takes (shared) ownership; returns the new position's index.
    int AddLocation(ACOTLocation* location);
    int GetLocationCount() const { return static_cast<int>(Locations.size()); }
    // Drops this chain's hold on its positions; copies keep theirs.
    void Clear();

    std::string Sequence;
    std::vector<std::shared_ptr<ACOTLocation>> Locations;
};
