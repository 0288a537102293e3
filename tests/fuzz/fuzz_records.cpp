// Fuzz target: the records reader on any bytes; whatever it accepts is written out again and
// must read back the same, so a file the game wrote is always one it can read.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "battle/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > RECORDS_TEXT_MAX) return 0;  // the game refuses larger files before parsing
    Records r;
    if (records_parse(reinterpret_cast<const char*>(data), int32_t(size), &r) != RECORDS_READ_OK)
        return 0;
    static char text[RECORDS_TEXT_MAX];
    const int32_t n = records_format(r, text, RECORDS_TEXT_MAX);
    if (n <= 0) std::abort();
    Records back;
    if (records_parse(text, n, &back) != RECORDS_READ_OK) std::abort();
    if (!records_same(r, back)) std::abort();
    return 0;
}
