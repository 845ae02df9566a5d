// The sliced-lattice setting file ".//Setting//ACOSetting.txt": read as the
// settings dialog applies it, then as the run reads its parameters and checks
// them before it starts.
#include "FuzzSupport.h"

#include "engine/Aco.h"
#include "engine/Acosettingfile.h"
#include "engine/Runinput.h"
#include "platform/Convert.h"
#include "platform/Optionlines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InScratch here;
    fuzz::WriteFile("Setting/ACOSetting.txt", fuzz::Text(data, size));

    platform::TOptionLines lines;
    if (!lines.Load(ACOSettingFile)) fuzz::Fail("an existing setting file does not load");
    std::string text;
    int value;
    bool ticked;
    lines.Present(ACOScoreMatrixFolderLine);
    lines.Index(ACOFoldDirectionLine, 2, value);
    lines.Flag(ACOSquareDistanceLine, ticked);
    lines.Flag(ACOPenaltyBoundaryLine, ticked);
    for (int i = 0; i < TACOSetting::PairCount; ++i) {
        const auto pair = static_cast<TACOSetting::TPair>(i);
        lines.Integer(ACOPositionLine(pair), value);
        lines.Text(ACOTextLine(pair), text);
    }
    for (int line : lines.Damaged())
        fuzz::Check(line >= 1 && line <= ACOSettingLineCount, "a damaged line that was never read");
    if (!lines.Damaged().empty())
        fuzz::Check(!platform::DamagedFileMessage(ACOSettingFile, lines.Damaged(), "Kept.").empty(), "no damage message");

    for (int algorithm : {0, 1}) {
        ACOControlTexts controls;
        controls.FoldAlgorithmIndex = algorithm;
        try {
            ACOAlgorithm run(controls);
            run.Sequence = "IVGGYTCGANTVPYQVSLNSGYHFCGGSLINSQWVVSAAHCYKSGIQ";
            run.CheckInput();
        } catch (const platform::EConvertError&) {
        } catch (const Velmora::ERunInputError&) {
        }
    }
    return 0;
}
