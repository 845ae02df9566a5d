// The main window's prediction options and their file ".//Setting//PSetting.txt"
// (18 lines, one value a line). The option controls are the only store of
// the options: loading writes into them, saving reads them.
#pragma once

class TPreparePage;

extern const char* const PSettingFile;

// Reads the file into the controls, line by line, each value applied at once
// with the control's ordinary effects. A missing file leaves the designed
// values; a short or damaged one applies what it can and says so.
void LoadPSetting(TPreparePage& page);
// Writes the controls into the file, replacing it whole; false when it
// could not be written (the old file is then left as it was).
bool SavePSetting(TPreparePage& page);
// The designed values back into the option controls and the target-input
// edit; saves nothing.
void DefaultPSetting(TPreparePage& page);
