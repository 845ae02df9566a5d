#include "engine/Protein.h"

#include "engine/CccFile.h"

#include <cstring>

namespace {

// Slots are handed out from the newest block in order; freed ones are
// chained through their first bytes and handed out first. Blocks are chained
// too and never given back, so that a position deleted during the program's
// exit still has its slot.
class TLocationPool {
public:
    void* Take() {
        if (free_) {
            unsigned char* slot = free_;
            std::memcpy(&free_, slot, sizeof free_);
            return slot;
        }
        if (next_ == end_) Grow();
        unsigned char* slot = next_;
        next_ += Slot;
        return slot;
    }
    void Give(void* location) {
        unsigned char* slot = static_cast<unsigned char*>(location);
        std::memcpy(slot, &free_, sizeof free_);
        free_ = slot;
    }

private:
    static constexpr std::size_t Slot = sizeof(TLocation);
    static_assert(Slot >= sizeof(unsigned char*), "a free slot holds the next one's address");
    static constexpr std::size_t SlotsPerBlock = 16384;

    void Grow() {
        auto* block = static_cast<unsigned char*>(::operator new(sizeof(unsigned char*) + SlotsPerBlock * Slot));
        std::memcpy(block, &blocks_, sizeof blocks_);
        blocks_ = block;
        next_ = block + sizeof(unsigned char*);
        end_ = next_ + SlotsPerBlock * Slot;
    }

    unsigned char* free_ = nullptr;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    unsigned char* blocks_ = nullptr;
};

// Constructed on first use and never destroyed (see above).
TLocationPool& Pool() {
    static TLocationPool* pool = new TLocationPool;
    return *pool;
}

}  // namespace

void* TLocation::operator new(std::size_t size) {
    return size == sizeof(TLocation) ? Pool().Take() : ::operator new(size);
}

void TLocation::operator delete(void* location, std::size_t size) noexcept {
    if (!location) return;
    if (size == sizeof(TLocation))
        Pool().Give(location);
    else
        ::operator delete(location);
}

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
    Locations.reserve(coordinates.size());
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
