// ccc-convert ENTRY.pdb OUT.ccc: the two conversion passes, as the workbench
// runs them, written all at once (OUT.ccc is replaced only when complete).
#include "engine/Filetransform.h"

#include <cstdio>
#include <exception>
#include <new>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ENTRY.pdb OUT.ccc\n", argv[0]);
        return 2;
    }
    try {
        const TConvertResult result = ConvertPdbEntry(argv[1], argv[2]);
        if (result != TConvertResult::Converted) {
            std::fprintf(stderr, "%s: %s\n", argv[0], ConvertResultMessage(result, argv[1], argv[2]).c_str());
            return 1;
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: not enough memory to convert %s\n", argv[0], argv[1]);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "%s: %s could not be converted\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
