// The main window's prediction options and their file ".//Setting//PSetting.txt"
// (18 lines, one value a line). The option controls are the only store of
// the options: loading writes into them, saving reads them.
#pragma once

#include <string>
#include <vector>

class TFormMain;

extern const char* const PSettingFile;

// Reads the file into the controls, line by line, each value applied at once
// with the control's ordinary effects. A missing file leaves the designed
// values; a short or damaged one applies what it can and says so.
void LoadPSetting(TFormMain& form);
// Writes the controls into the file, replacing it whole; false when it
// could not be written (the old file is then left as it was).
bool SavePSetting(TFormMain& form);
// The designed values back into the option controls and the target-input
// edit; saves nothing.
void DefaultPSetting(TFormMain& form);

// The lines of an option file, read with the rules both option files share:
// a line that is missing, longer than 511 characters or not the number it
// should be is not applied and is remembered as damaged.
class TOptionLines {
public:
    explicit TOptionLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool Text(int line, std::string& text);
    bool Integer(int line, int& value);
    // An item index: -1 (nothing chosen) up to count - 1.
    bool Index(int line, int count, int& value);
    // Ticked exactly when the line starts with "1".
    bool Flag(int line, bool& ticked);
    bool Present(int line);

    const std::vector<int>& Damaged() const { return damaged_; }

private:
    std::vector<std::string> lines_;
    std::vector<int> damaged_;
};

// "The option file ... is damaged (lines 8, 12 to 18 could not be read); ..."
std::string DamagedFileMessage(const std::string& fileName, const std::vector<int>& lines,
                               const std::string& consequence);
