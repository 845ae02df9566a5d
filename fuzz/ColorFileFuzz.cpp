// The colour file "setting\color.txt": up to 23 integers, read as the colour
// dialog reads them.
#include "FuzzSupport.h"

#include "platform/TextFile.h"
#include "platform/TextScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InScratch here;
    fuzz::WriteFile("Setting/color.txt", fuzz::Text(data, size));
    std::string content;
    if (!platform::ReadTextFile("setting\\color.txt", content)) fuzz::Fail("the colour file is not found by its name");
    platform::TokenReader reader(content);
    int read = 0;
    int color;
    while (read < 23 && reader.ReadInt(color)) ++read;
    if (read < 23) fuzz::Check(reader.Failed() || !reader.ReadInt(color), "a read stopped early");
    return 0;
}
