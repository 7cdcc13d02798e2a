// Runs a fuzz target once over every file of the folders given, without libFuzzer: the suite's
// short check that each seed still passes its read-back in the gcc sanitizer build.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec)) {
            const auto text = engine::ReadFile(entry.path().string());
            if (!text) {
                std::cerr << "cannot read " << entry.path().string() << '\n';
                return 1;
            }
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text->data()), text->size());
            ++inputs;
        }
        if (ec) {
            std::cerr << "cannot list " << argv[i] << ": " << ec.message() << '\n';
            return 1;
        }
    }
    std::cout << inputs << " inputs read back clean\n";
    return inputs > 0 ? 0 : 1;
}
