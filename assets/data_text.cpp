// The decimal number readers of the text data files.
#include "assets/data_text.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

int32_t read_data_integer(const char* s) {
    const long v = std::strtol(s, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

double read_data_real(const char* s) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const char* p = s;
    while (std::isspace(static_cast<unsigned char>(*p))) p++;
    const char* start = p;
    if (*p == '+' || *p == '-') p++;
    int32_t digits = 0;
    while (digit(*p)) p++, digits++;
    if (*p == '.') {
        p++;
        while (digit(*p)) p++, digits++;
    }
    if (digits == 0) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') q++;
        if (digit(*q)) {
            while (digit(*q)) q++;
            p = q;
        }
    }
    // strtod alone would also take hexadecimal, "inf" and "nan": it gets the decimal part only.
    char number[256];
    size_t n = size_t(p - start);
    if (n >= sizeof number) n = sizeof number - 1;
    std::memcpy(number, start, n);
    number[n] = '\0';
    return std::strtod(number, nullptr);
}
