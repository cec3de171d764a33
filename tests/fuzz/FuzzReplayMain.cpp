// Runs a fuzz target's entry over the files and folders named on the command
// line, outside libFuzzer: every build runs each target over its committed
// corpus this way, so the targets keep building and what a fuzzing run once
// found stays fixed. Fails when an input makes the entry return non-zero; a
// crash fails on its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool runFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.eof() && !in.good()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    if (LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()) != 0) {
        std::fprintf(stderr, "rejected: %s\n", path.c_str());
        return false;
    }
    return true;
}

}

int main(int argc, char **argv)
{
    int inputs = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    ok = runFile(entry.path()) && ok;
                    ++inputs;
                }
            }
        } else {
            ok = runFile(path) && ok;
            ++inputs;
        }
    }
    std::printf("%d inputs run\n", inputs);
    return ok && inputs > 0 ? 0 : 1;
}
