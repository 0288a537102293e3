// Enemy and lineup tables, the readers of enemy.dat and enemy_group.dat with the practice build,
// and the check that both files are whole and well formed before the game trusts them.
#include "enemies/enemy.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sounds.h"
#include "platform/platform.h"

EnemyUnit enemy_defs[ENEMY_DEF_COUNT];
EnemyGroup normal_groups[NORMAL_GROUP_COUNT];
EnemyGroup practice_groups[PRACTICE_GROUP_COUNT];
EnemyGroup current_group;
const int32_t practice_backgrounds[PRACTICE_GROUP_COUNT] = {
    0,  1,  1,  2,  2,  3,  3,  3,  3,  4,  4,           // stage 1
    5,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,           // stage 2
    10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 14, 14, 14,  // stage 3
    15, 15, 16, 16, 16, 17, 17, 18, 18, 19, 19, 19,      // stage 4
};

namespace {

constexpr size_t LINE_MAX_BYTES = 255;  // longest line, its line end included
constexpr size_t LABEL_BYTES = 10;       // the label before every value, skipped unread
constexpr int32_t ENEMY_RECORD_LINES = 8;
constexpr int32_t GROUP_HEAD_LINES = 3;
constexpr int32_t MEMBER_BLOCK_LINES = 6;
constexpr int32_t GROUP_COUNT_LINE = 2;  // the member count's line within a group's head

struct AttackKeyword {
    const char* keyword;
    int32_t type;
};

constexpr AttackKeyword ATTACK_KEYWORDS[] = {
    {"E_AT_SLASH", E_AT_SLASH},   {"E_AT_STRIKE", E_AT_STRIKE}, {"E_AT_STRIKE2", E_AT_STRIKE2},
    {"E_AT_FIRE", E_AT_FIRE},     {"E_AT_ICE", E_AT_ICE},       {"E_AT_THUN", E_AT_THUN},
    {"E_AT_L_BOSS", E_AT_L_BOSS},
};

// --- line reading, shared by the readers and the check ------------------------------------

enum LineResult { LINE_OK, LINE_END_OF_FILE, LINE_TOO_LONG, LINE_READ_ERROR };

struct LineReader {
    FILE* file;
    int32_t number;                 // 1-based number of the line last read
    size_t length;                  // its bytes without the line end
    char text[LINE_MAX_BYTES + 1];  // without the line end
    int32_t read_errno;
};

// Reads one line and removes its LF or CR LF. A line with its line end may be 255 bytes long;
// the last line of a file may lack its line end. Reading stops at the 256th byte of a line, so
// a line of any length (a sparse file can hold one of gigabytes) costs no more than that.
LineResult read_line(LineReader& r) {
    size_t stored = 0;
    size_t bytes = 0;  // bytes of the line read, line end included
    bool ended = false;
    while (bytes <= LINE_MAX_BYTES) {
        const int c = std::getc(r.file);
        if (c == EOF) break;
        bytes++;
        if (c == '\n') {
            ended = true;
            break;
        }
        if (stored < LINE_MAX_BYTES) r.text[stored++] = char(c);
    }
    r.text[stored] = '\0';
    r.length = stored;
    if (std::ferror(r.file)) {
        r.read_errno = errno;
        return LINE_READ_ERROR;
    }
    if (bytes == 0) return LINE_END_OF_FILE;
    r.number++;
    if (ended && stored > 0 && r.text[stored - 1] == '\r') r.text[--r.length] = '\0';
    return bytes > LINE_MAX_BYTES ? LINE_TOO_LONG : LINE_OK;
}

// The value of a line: everything from byte index 10; empty for a line no longer than its label.
const char* line_value(const LineReader& r) {
    return r.length > LABEL_BYTES ? r.text + LABEL_BYTES : "";
}

// Decimal integer: leading blanks, a sign, digits up to the first other character; else 0.
int32_t read_integer(const char* s) {
    const long v = std::strtol(s, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

// Decimal real with optional fraction and exponent after leading blanks and a sign; 0.0 without
// digits. Only the decimal form counts: "0x10" reads as 0 and "inf" as no number.
double read_real(const char* s) {
    const char* p = s;
    while (std::isspace(static_cast<unsigned char>(*p))) p++;
    const char* start = p;
    if (*p == '+' || *p == '-') p++;
    int32_t digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) p++, digits++;
    if (*p == '.') {
        p++;
        while (std::isdigit(static_cast<unsigned char>(*p))) p++, digits++;
    }
    if (digits == 0) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') q++;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q))) q++;
            p = q;
        }
    }
    char number[LINE_MAX_BYTES + 1];
    const size_t n = size_t(p - start);
    std::memcpy(number, start, n);
    number[n] = '\0';
    return std::strtod(number, nullptr);
}

// The attack type of a keyword, compared whole and case-sensitively; 0 when none matches.
int32_t attack_type_of(const char* value) {
    for (const AttackKeyword& k : ATTACK_KEYWORDS)
        if (std::strcmp(value, k.keyword) == 0) return k.type;
    return E_AT_NONE;
}

// Reads the next line; a line the file does not have reads as empty.
const char* next_value(LineReader& r) {
    read_line(r);
    return line_value(r);
}

// --- the readers --------------------------------------------------------------------------

void load_enemies(const char* path) {
    gfx_colour_key(0, 0, 255);  // the blue around every sprite is see-through
    FILE* file = sys_open_data(path, nullptr, 0);
    if (file) {
        LineReader r{};
        r.file = file;
        for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
            EnemyUnit& def = enemy_defs[k];
            read_line(r);  // the enemy's name, for people reading the file
            const int32_t id = read_integer(next_value(r));
            def.id = id;
            const int32_t type = attack_type_of(next_value(r));
            if (type != E_AT_NONE) {
                def.attack_type = type;
                def.attack_sound = sounds[SE_ENEMY_FIRST + type - 1];
            }
            def.hp = read_real(next_value(r));
            def.attack = read_real(next_value(r));
            def.magic_attack = read_real(next_value(r));
            // Defence goes to the definition the id names; in a checked file that is record k.
            const double defence = read_real(next_value(r));
            if (id >= 0 && id < ENEMY_DEF_COUNT) enemy_defs[id].defence = defence;
            def.image = gfx_load(next_value(r));
            gfx_size(def.image, &def.image_w, &def.image_h);
        }
        std::fclose(file);
    }
    gfx_colour_key(0, 0, 0);
}

void load_groups(const char* path) {
    FILE* file = sys_open_data(path, nullptr, 0);
    if (!file) return;
    LineReader r{};
    r.file = file;
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        EnemyGroup& group = normal_groups[g];
        read_line(r);  // the lineup's description
        group.id = read_integer(next_value(r));
        group.member_count = read_integer(next_value(r));
        group.front_count = 0;
        // The number of member blocks is the count of the lineup the id names; in a checked
        // file that is this lineup's own count.
        int32_t blocks = 0;
        if (group.id >= 0 && group.id < NORMAL_GROUP_COUNT)
            blocks = normal_groups[group.id].member_count;
        if (blocks > GROUP_MAX_MEMBERS) blocks = GROUP_MAX_MEMBERS;
        for (int32_t j = 0; j < blocks; j++) {
            EnemyUnit& m = group.members[j];
            read_line(r);  // the member's name
            const int32_t enemy = read_integer(next_value(r));
            if (enemy >= 0 && enemy < ENEMY_DEF_COUNT) m = enemy_defs[enemy];
            m.slot = read_integer(next_value(r));
            const char* row = next_value(r);
            if (std::strcmp(row, "FRONT") == 0) {
                m.row = ROW_FRONT;
                group.front_count++;
            } else if (std::strcmp(row, "BACK") == 0) {
                m.row = ROW_BACK;
            }
            m.x = read_real(next_value(r));
            m.y = read_real(next_value(r));
            m.state = ENEMY_READY;
            m.background = -1;
        }
    }
    std::fclose(file);
}

void build_practice_groups() {
    for (int32_t i = 0; i < PRACTICE_GROUP_COUNT; i++) {
        EnemyGroup& group = practice_groups[i];
        group = EnemyGroup{};
        group.id = i;
        group.member_count = 1;
        group.front_count = 1;
        EnemyUnit& m = group.members[0];
        m = enemy_defs[i];
        m.slot = 0;
        m.row = ROW_FRONT;
        m.x = 360.0;
        m.y = 240.0;
        m.state = ENEMY_READY;
        m.background = practice_backgrounds[i];
    }
}

// --- the check ----------------------------------------------------------------------------

struct Checker {
    const char* path;
    char* message;
    size_t size;
    LineReader r;
};

__attribute__((format(printf, 3, 4))) bool fail_at(Checker& c, int32_t line, const char* format,
                                                   ...) {
    char detail[384];
    va_list args;
    va_start(args, format);
    std::vsnprintf(detail, sizeof detail, format, args);
    va_end(args);
    if (c.message && c.size > 0) {
        if (line > 0)
            std::snprintf(c.message, c.size, "%s:%d: %s", c.path, int(line), detail);
        else
            std::snprintf(c.message, c.size, "%s: %s", c.path, detail);
    }
    return false;
}

// Reads the line that should hold `what`; false with the message when it is missing, too long,
// or (with needs_value) no longer than its label.
bool expect_line(Checker& c, const char* what, bool needs_value) {
    switch (read_line(c.r)) {
    case LINE_READ_ERROR:
        return fail_at(c, 0, "cannot read the file: %s", std::strerror(c.r.read_errno));
    case LINE_END_OF_FILE:
        return fail_at(c, c.r.number + 1, "expected %s, found the end of the file", what);
    case LINE_TOO_LONG:
        return fail_at(c, c.r.number,
                       "expected at most 255 bytes including the line end, found a longer line "
                       "(%s)",
                       what);
    case LINE_OK:
        break;
    }
    if (needs_value && c.r.length <= LABEL_BYTES)
        return fail_at(c, c.r.number, "expected a value after the 10-byte label (%s)", what);
    return true;
}

// The integer of the line just read, for messages that show what the file has.
bool expect_integer(Checker& c, const char* what, int32_t low, int32_t high, int32_t* out) {
    if (!expect_line(c, what, true)) return false;
    *out = read_integer(line_value(c.r));
    if (*out >= low && *out <= high) return true;
    if (low == high)
        return fail_at(c, c.r.number, "expected %s to be %d, found \"%.40s\"", what, int(low),
                       line_value(c.r));
    return fail_at(c, c.r.number, "expected %s from %d to %d, found \"%.40s\"", what, int(low),
                   int(high), line_value(c.r));
}

bool open_for_check(Checker& c, const char* path, char* message, size_t size) {
    c = Checker{};
    c.path = path;
    c.message = message;
    c.size = size;
    char why[160];
    c.r.file = sys_open_data(path, why, sizeof why);
    if (!c.r.file) return fail_at(c, 0, "%s", why);
    return true;
}

// What each line of a record must hold.
enum LineRule {
    LINE_IGNORED,       // present and no longer than 255 bytes; never read
    LINE_ANY_VALUE,     // a value after the label; any text will do
    LINE_OWN_POSITION,  // an integer equal to the record's (or member's) position
    LINE_ENEMY_ID,      // an integer naming one of the 47 enemies
    LINE_MEMBER_COUNT,  // an integer from 1 to 5
};

struct LineForm {
    const char* name;  // for messages
    LineRule rule;
};

constexpr LineForm ENEMY_LINES[ENEMY_RECORD_LINES] = {
    {"the name line", LINE_IGNORED},        {"the id", LINE_OWN_POSITION},
    {"the attack keyword", LINE_ANY_VALUE}, {"the hit points", LINE_ANY_VALUE},
    {"the attack", LINE_ANY_VALUE},         {"the magic attack", LINE_ANY_VALUE},
    {"the defence", LINE_ANY_VALUE},        {"the image path", LINE_ANY_VALUE},
};

constexpr LineForm GROUP_LINES[GROUP_HEAD_LINES] = {
    {"the name line", LINE_IGNORED},
    {"the id", LINE_OWN_POSITION},
    {"the member count", LINE_MEMBER_COUNT},
};

constexpr LineForm MEMBER_LINES[MEMBER_BLOCK_LINES] = {
    {"the name line", LINE_IGNORED}, {"the enemy id", LINE_ENEMY_ID},
    {"the slot", LINE_OWN_POSITION}, {"the row", LINE_ANY_VALUE},
    {"the x", LINE_ANY_VALUE},       {"the y", LINE_ANY_VALUE},
};

// Checks the next line against its form; `position` is the record's or member's position and
// `*value` gets the integer of an integer line.
bool check_line(Checker& c, const LineForm& line, const char* whose, int32_t position,
                int32_t* value) {
    char what[96];
    std::snprintf(what, sizeof what, "%s of %s", line.name, whose);
    switch (line.rule) {
    case LINE_IGNORED:
        return expect_line(c, what, false);
    case LINE_ANY_VALUE:
        return expect_line(c, what, true);
    case LINE_OWN_POSITION:
        return expect_integer(c, what, position, position, value);
    case LINE_ENEMY_ID:
        return expect_integer(c, what, 0, ENEMY_DEF_COUNT - 1, value);
    case LINE_MEMBER_COUNT:
        return expect_integer(c, what, 1, GROUP_MAX_MEMBERS, value);
    }
    return false;
}

bool check_enemy_lines(Checker& c) {
    char whose[48];
    int32_t value = 0;
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
        std::snprintf(whose, sizeof whose, "enemy %d", int(k));
        for (const LineForm& line : ENEMY_LINES)
            if (!check_line(c, line, whose, k, &value)) return false;
    }
    return true;
}

bool check_group_lines(Checker& c) {
    char whose[48];
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        std::snprintf(whose, sizeof whose, "group %d", int(g));
        int32_t values[GROUP_HEAD_LINES] = {};
        for (int32_t line = 0; line < GROUP_HEAD_LINES; line++)
            if (!check_line(c, GROUP_LINES[line], whose, g, &values[line])) return false;
        const int32_t count = values[GROUP_COUNT_LINE];
        for (int32_t j = 0; j < count; j++) {
            std::snprintf(whose, sizeof whose, "member %d of group %d", int(j), int(g));
            int32_t value = 0;
            for (const LineForm& line : MEMBER_LINES)
                if (!check_line(c, line, whose, j, &value)) return false;
        }
    }
    return true;
}

bool check_file(const char* path, bool (*check_lines)(Checker&), char* message, size_t size) {
    Checker c;
    if (!open_for_check(c, path, message, size)) return false;
    const bool ok = check_lines(c);
    std::fclose(c.r.file);
    return ok;
}

}  // namespace

void enemy_data_load() { enemy_data_load_files(ENEMY_DAT_PATH, ENEMY_GROUP_DAT_PATH); }

void enemy_data_load_files(const char* enemy_path, const char* group_path) {
    // Fields the readers do not write are zero, also when the tables are loaded again.
    std::memset(enemy_defs, 0, sizeof enemy_defs);
    std::memset(normal_groups, 0, sizeof normal_groups);
    std::memset(practice_groups, 0, sizeof practice_groups);
    load_enemies(enemy_path);
    load_groups(group_path);
    build_practice_groups();
}

bool enemy_data_check(char* message, size_t size) {
    return enemy_data_check_files(ENEMY_DAT_PATH, ENEMY_GROUP_DAT_PATH, message, size);
}

bool enemy_data_check_files(const char* enemy_path, const char* group_path, char* message,
                            size_t size) {
    if (message && size > 0) message[0] = '\0';
    return check_file(enemy_path, check_enemy_lines, message, size) &&
           check_file(group_path, check_group_lines, message, size);
}
