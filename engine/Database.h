// The template database: every .ccc structure file of one folder, in memory.
#pragma once

#include "engine/Acoprotein.h"
#include "engine/Protein.h"

#include <memory>
#include <string>
#include <vector>

class TDatabase {
public:
    // Loads the folder when the name is not empty (the result is ignored).
    explicit TDatabase(const std::string& folder = std::string());
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    void Clear();
    // Replaces the contents with one protein per .ccc entry of the folder,
    // sorted by name without regard to case. An entry that cannot be read
    // becomes an empty protein. False when the folder has no such entry.
    bool LoadFromDirectory(const std::string& folder);
    int GetCount() const { return static_cast<int>(Proteins.size()); }
    // NULL outside 0 .. count-1; the protein stays the database's.
    TProtein* GetProtein(int index) const;

    std::vector<std::unique_ptr<TProtein>> Proteins;
};

// The sliced-lattice predictor's template list: the same entries as
// TDatabase::LoadFromDirectory, as ACOTProtein values. The list is emptied
// first, so every load reflects the folder as it is now. False when the
// folder has no .ccc entry.
bool LoadTemplates(const std::string& folder, std::vector<ACOTProtein>& templates);
