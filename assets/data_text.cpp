// The decimal number readers of the text data files.
#include "assets/data_text.h"

#include <cctype>
#include <climits>
#include <cstdio>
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

namespace {

// Length of the UTF-8 character at s (at most n bytes there), 0 when it is not one.
size_t utf8_length(const unsigned char* s, size_t n) {
    const unsigned char c = s[0];
    size_t len = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c == 0xE0) len = 3, low = 0xA0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) len = 3;
    else if (c == 0xED) len = 3, high = 0x9F;
    else if (c == 0xF0) len = 4, low = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) len = 4;
    else if (c == 0xF4) len = 4, high = 0x8F;
    if (len == 0 || len > n) return 0;
    if (s[1] < low || s[1] > high) return 0;
    for (size_t i = 2; i < len; i++)
        if (s[i] < 0x80 || s[i] > 0xBF) return 0;
    return len;
}

struct Out {
    char* p;
    size_t left;  // room before the closing NUL
    void put(const char* s, size_t n) {
        for (size_t i = 0; i < n && left > 0; i++, left--) *p++ = s[i];
    }
};

// Puts the first `shown` bytes of s with control bytes (C1 ones too), bytes that are not UTF-8
// and a character cut short as \xNN; a backslash, and a double quote when asked, get a backslash.
void put_escaped(Out& o, const unsigned char* s, size_t shown, bool escape_quote) {
    size_t i = 0;
    while (i < shown) {
        const unsigned char c = s[i];
        char hex[5];
        if (c == '\\' || (escape_quote && c == '"')) {
            const char escaped[2] = {'\\', char(c)};
            o.put(escaped, 2);
            i++;
        } else if (c >= 0x20 && c < 0x7F) {
            o.put(reinterpret_cast<const char*>(s + i), 1);
            i++;
        } else if (const size_t len = c >= 0x80 ? utf8_length(s + i, shown - i) : 0;
                   len > 0 && !(c == 0xC2 && s[i + 1] < 0xA0)) {
            o.put(reinterpret_cast<const char*>(s + i), len);
            i += len;
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
            o.put(hex, 4);
            i++;
        }
    }
}

}  // namespace

void quote_data_value(const char* value, size_t length, size_t max_bytes, char* out,
                      size_t out_size) {
    if (!out || out_size == 0) return;
    Out o{out, out_size - 1};
    const size_t shown = length < max_bytes ? length : max_bytes;
    o.put("\"", 1);
    put_escaped(o, reinterpret_cast<const unsigned char*>(value), shown, true);
    o.put("\"", 1);
    if (shown < length) o.put("...", 3);
    *o.p = '\0';
}

const char* escape_for_message(const char* text, char* out, size_t out_size) {
    if (!out || out_size == 0) return "";
    Out o{out, out_size - 1};
    if (text) put_escaped(o, reinterpret_cast<const unsigned char*>(text), std::strlen(text), false);
    *o.p = '\0';
    return out;
}
