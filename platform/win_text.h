// Paths and texts between the game's UTF-8 and Windows' wide characters, in fixed buffers, for
// the platform's Windows files (win_*.cpp) alone: the game says UTF-8 everywhere, and only the
// calls to Windows take the wide form.
#pragma once
#include <windows.h>

#include <cstdint>

// Characters of a wide path the platform handles; longer paths fail instead of being cut.
constexpr int32_t WIN_PATH_CHARS = 4096;

// The UTF-8 text as wide characters into out (cap characters with the terminator). False when
// it is not valid UTF-8 or does not fit.
inline bool to_wide(const char* text, wchar_t* out, int32_t cap) {
    if (!text || cap <= 0) return false;
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, out, cap);
    if (n <= 0) out[0] = L'\0';
    return n > 0;
}

// The wide text as UTF-8 into out (cap bytes with the terminator). False when it does not fit.
inline bool to_utf8(const wchar_t* text, char* out, int32_t cap) {
    if (!text || cap <= 0) return false;
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, cap, nullptr, nullptr);
    if (n <= 0) out[0] = '\0';
    return n > 0;
}
