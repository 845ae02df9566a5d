#include "engine/Protein.h"

#include "engine/CccFile.h"

TProtein::TProtein(const std::string& fileName) {
    if (!fileName.empty()) LoadFromFile(fileName);
}

TProtein::~TProtein() { Clear(); }

bool TProtein::LoadFromFile(const std::string& fileName) {
    std::string sequence;
    std::vector<std::array<float, 3>> coordinates;
    if (!Velmora::ReadCccFile(fileName, sequence, coordinates)) return false;
    Sequence = sequence;
    Clear();
    for (const auto& c : coordinates) AddLocation(new TLocation{c[0], c[1], c[2]});
    return true;
}

TLocation* TProtein::GetLocation(int index) const {
    if (index < 0 || index >= static_cast<int>(Locations.size())) return nullptr;
    return Locations[index].get();
}

int TProtein::AddLocation(TLocation* location) {
    Locations.emplace_back(location);
    return static_cast<int>(Locations.size()) - 1;
}

void TProtein::Clear() { Locations.clear(); }
