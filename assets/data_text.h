// Values of the game's text data files (enemy.dat, enemy_group.dat, credit.dat): the one reader
// of decimal integers and reals that every data reader uses, and the escaping of outside text
// for messages.
#pragma once
#include <cstddef>
#include <cstdint>

// Decimal integer: leading blanks, a sign, digits up to the first other character; 0 without
// digits. Values past the 32-bit range are held at its ends.
int32_t read_data_integer(const char* s);

// Decimal real with optional fraction and exponent after leading blanks and a sign; 0.0 without
// digits. Only the decimal form counts: "0x10" reads as 0 and "inf" as no number.
double read_data_real(const char* s);

// Quotes up to `max_bytes` bytes of a value for a message: between double quotes, with control
// bytes, bytes that are not UTF-8 and a character cut by the limit written as \xNN, a quote or
// backslash escaped, and "..." after a value that was cut. Terminal escape sequences in a data
// file thus never reach the terminal. `out` gets as much as fits.
void quote_data_value(const char* value, size_t length, size_t max_bytes, char* out,
                      size_t out_size);
// A path or other text from outside the game (the command line, the environment, the file
// system) for a message, escaped as a quoted value is but without the quotes: control bytes and
// bytes that are not UTF-8 as \xNN and a backslash doubled. Returns out, which gets as much as
// fits.
const char* escape_for_message(const char* text, char* out, size_t out_size);
