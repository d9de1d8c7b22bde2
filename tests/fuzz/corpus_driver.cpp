// Runs a fuzz target where libFuzzer is not to be had (the g++ sanitizer build): every file of the
// folders it is given, then a fixed number of mutants of each (bytes flipped, cut, repeated, or
// spliced with another seed), from a fixed seed. A fixed count, not a time, keeps the run the same
// on every machine, so a failure found here is found again.
//
//   corpus_driver_target [-mutants=N] FOLDER_OR_FILE...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Set up once before any input, as libFuzzer does, where a target has it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

struct Rng {
    std::uint64_t s;
    std::uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

// Bytes that turn parsers: line and field ends, quotes, escapes, digits and signs, a NUL.
constexpr std::string_view kTurning = "\n\r\t \"'<>&;%:,{}[]0123456789-+.eE\\/\x00\x7f\xff\x1b";

std::string mutant(const std::string& seed, const std::vector<std::string>& all, Rng& rng) {
    std::string b = seed;
    const std::size_t edits = 1 + rng.below(4);
    for (std::size_t i = 0; i < edits; ++i) {
        const std::size_t at = rng.below(b.size() + 1);
        switch (rng.below(7)) {
            case 0:  // cut short
                b.resize(at);
                break;
            case 1:  // one byte flipped
                if (!b.empty()) b[rng.below(b.size())] ^= static_cast<char>(1u << rng.below(8));
                break;
            case 2:  // one byte that turns parsers
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), kTurning[rng.below(kTurning.size())]);
                break;
            case 3:  // one byte replaced by any byte
                if (!b.empty()) b[rng.below(b.size())] = static_cast<char>(rng.next());
                break;
            case 4: {  // a stretch repeated
                const std::size_t len =
                    rng.below(std::min<std::size_t>(64, b.size() - std::min(at, b.size())) + 1);
                const std::string piece = b.substr(at, len);
                for (std::size_t n = 1 + rng.below(8); n > 0; --n) b.insert(at, piece);
                break;
            }
            case 5:  // a stretch removed
                b.erase(at, rng.below(32));
                break;
            case 6: {  // the head of this seed and the tail of another
                const std::string& other = all[rng.below(all.size())];
                b = b.substr(0, at) + other.substr(rng.below(other.size() + 1));
                break;
            }
        }
    }
    return b;
}

void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::size_t mutants = 0;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.rfind("-mutants=", 0) == 0) {
            mutants = std::strtoull(argv[i] + 9, nullptr, 10);
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(a, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.emplace_back(a);
        }
    }
    std::sort(files.begin(), files.end());  // the same order, so the same mutants, everywhere
    std::vector<std::string> seeds;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds: give the corpus folder\n");
        return 1;
    }
    for (const std::string& s : seeds) run(s);
    Rng rng{0x9e3779b97f4a7c15ull};
    for (std::size_t n = 0; n < mutants; ++n)
        for (const std::string& s : seeds) run(mutant(s, seeds, rng));
    std::printf("%zu seeds and %zu mutants of each ran\n", seeds.size(), mutants);
    return 0;
}
