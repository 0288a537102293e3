// One JSON line per frame describing the play's state, the sounds and (optionally) the draws,
// and the FNV-1a 64-bit hash the replay checks keep of a whole trace.
#pragma once
#include <cstdint>
#include <string>

// Appends the trace object of the frame that has just run (the recording log holds exactly that
// frame's events), ending in a newline. `down` holds the keys that were down in that frame.
void trace_frame_line(std::string* out, int64_t frame, const uint8_t down[256], bool with_draws);

// Numbers are written with "%.10g" so equal states give equal bytes on every run.
void json_number(std::string* out, double v);
void json_string(std::string* out, const char* s);

struct Fnv64 {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(const char* p, size_t n) {
        for (size_t i = 0; i < n; i++) {
            h ^= static_cast<unsigned char>(p[i]);
            h *= 0x100000001b3ull;
        }
    }
};
