// valdrim_loudness: EBU R 128 figures of a recording from SDL's disk audio driver (44.1 kHz,
// signed 16-bit, stereo, as the game opens it), whole or between two times.
//   valdrim_loudness FILE.raw [--from SECONDS] [--to SECONDS]
// Prints one line: integrated LUFS, LRA, loudest 400 ms and 3 s, true and sample peak, and the
// number of samples at full scale.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/loudness/loudness.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: valdrim_loudness FILE.raw [--from SECONDS] [--to SECONDS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    double from_s = 0, to_s = -1;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--from") && i + 1 < argc) {
            from_s = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--to") && i + 1 < argc) {
            to_s = std::atof(argv[++i]);
        } else if (!path && argv[i][0] != '-') {
            path = argv[i];
        } else {
            return usage();
        }
    }
    if (!path) return usage();
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "valdrim_loudness: cannot read %s\n", path);
        return 1;
    }
    std::vector<int16_t> s;
    int16_t buf[8192];
    size_t n;
    while ((n = std::fread(buf, sizeof buf[0], 8192, f)) > 0) s.insert(s.end(), buf, buf + n);
    std::fclose(f);
    const size_t frames = s.size() / 2;
    size_t first = from_s > 0 ? size_t(from_s * 44100) : 0;
    size_t last = to_s >= 0 ? size_t(to_s * 44100) : frames;
    if (last > frames) last = frames;
    if (first >= last) {
        std::fprintf(stderr, "valdrim_loudness: %s holds %.2f s, nothing between %.2f and %.2f s\n", path,
                     double(frames) / 44100, from_s, to_s);
        return 1;
    }
    const Loudness l = measure_loudness_s16(s.data() + 2 * first, last - first, 2);
    std::printf("%.1f s: integrated %.1f LUFS, range %.1f LU, momentary max %.1f LUFS, short-term max "
                "%.1f LUFS, true peak %.2f dBTP, sample peak %.2f dBFS, %lld clipped samples\n",
                double(last - first) / 44100, l.integrated, l.range, l.momentary_max, l.short_term_max,
                l.true_peak, l.sample_peak, static_cast<long long>(l.clipped));
    return 0;
}
