#include "engine/Acoprotein.h"

#include "engine/CccFile.h"

ACOTProtein::ACOTProtein(const std::string& fileName) {
    if (!fileName.empty()) LoadFromFile(fileName);
}

bool ACOTProtein::LoadFromFile(const std::string& fileName) {
    std::string sequence;
    std::vector<std::array<double, 3>> coordinates;
    if (!Velmora::ReadCccFile(fileName, sequence, coordinates)) return false;
    Sequence = sequence;
    Clear();
    for (const auto& c : coordinates) AddLocation(new ACOTLocation{c[0], c[1], c[2]});
    return true;
}

ACOTLocation* ACOTProtein::GetLocation(int index) const {
    if (index < 0 || index >= static_cast<int>(Locations.size())) return nullptr;
    return Locations[index].get();
}

int ACOTProtein::AddLocation(ACOTLocation* location) {
    Locations.emplace_back(location);
    return static_cast<int>(Locations.size()) - 1;
}

void ACOTProtein::Clear() { Locations.clear(); }
