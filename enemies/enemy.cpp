// Enemy and lineup tables, and the one pass over enemy.dat and enemy_group.dat that checks every
// line and fills the tables as it goes, then builds the practice lineups.
#include "enemies/enemy.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "assets/data_text.h"
#include "assets/sounds.h"
#include "platform/platform.h"

EnemyUnit enemy_defs[ENEMY_DEF_COUNT];
EnemyGroup normal_groups[NORMAL_GROUP_COUNT];
EnemyGroup practice_groups[PRACTICE_GROUP_COUNT];
EnemyGroup current_group;
// One battle place per practice round; the declaration's size makes a missing one an error.
const int32_t practice_backgrounds[] = {
    0,  1,  1,  2,  2,  3,  3,  3,  3,  4,  4,           // stage 1
    5,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,           // stage 2
    10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 14, 14, 14,  // stage 3
    15, 15, 16, 16, 16, 17, 17, 18, 18, 19, 19, 19,      // stage 4
};

namespace {

constexpr size_t LINE_MAX_BYTES = 255;  // longest line, its line end included
constexpr size_t LABEL_BYTES = 10;      // the label before every value, skipped unread

// The attack kind a keyword names, compared whole and case-sensitively; null when none does.
const AttackKind* attack_kind_named(const char* value) {
    for (const AttackKind& kind : ATTACK_KINDS)
        if (std::strcmp(value, kind.keyword) == 0) return &kind;
    return nullptr;
}

// --- line reading -------------------------------------------------------------------------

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

// --- the one pass: every line checked against its form, then its value stored --------------

struct Reader {
    const char* path;
    char* message;
    size_t size;
    LineReader r;
};

__attribute__((format(printf, 3, 4))) bool fail_at(Reader& c, int32_t line, const char* format,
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
bool expect_line(Reader& c, const char* what, bool needs_value) {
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
    // A NUL would silently end the value ("E_AT_FIRE", NUL, anything read as fire).
    if (const void* nul = std::memchr(c.r.text, '\0', c.r.length))
        return fail_at(c, c.r.number, "expected text, found a NUL byte at byte %d (%s)",
                       int(static_cast<const char*>(nul) - c.r.text + 1), what);
    if (needs_value && c.r.length <= LABEL_BYTES)
        return fail_at(c, c.r.number, "expected a value after the 10-byte label (%s)", what);
    return true;
}

// The value of the line just read, quoted and escaped for a message.
struct Quoted {
    char text[4 * 40 + 8];
};
Quoted quoted_value(const LineReader& r) {
    Quoted q;
    const size_t length = r.length > LABEL_BYTES ? r.length - LABEL_BYTES : 0;
    quote_data_value(line_value(r), length, 40, q.text, sizeof q.text);
    return q;
}

// Reads an integer line whose value must lie in low..high; the message shows what the file has.
bool expect_integer(Reader& c, const char* what, int32_t low, int32_t high, int32_t* out) {
    if (!expect_line(c, what, true)) return false;
    *out = read_data_integer(line_value(c.r));
    if (*out >= low && *out <= high) return true;
    if (low == high)
        return fail_at(c, c.r.number, "expected %s to be %d, found %s", what, int(low),
                       quoted_value(c.r).text);
    return fail_at(c, c.r.number, "expected %s from %d to %d, found %s", what, int(low),
                   int(high), quoted_value(c.r).text);
}

// What a line must hold, and what its value does to the record being filled.
enum LineRule {
    LINE_IGNORED,       // present and no longer than 255 bytes; never read
    LINE_OWN_POSITION,  // an integer equal to the record's (or member's) position
    LINE_ENEMY_ID,      // an integer naming one of the enemies: the member becomes its copy
    LINE_MEMBER_COUNT,  // an integer from 1 to 5
    LINE_KEYWORD,       // any value; a known attack keyword sets the type and its sound
    LINE_REAL,          // any value, read as a real; it must fit a double
    LINE_HIT_POINTS,    // a real above 0: an enemy at 0 or less would fall before it could be struck
    LINE_IMAGE,         // any value: the sprite's path, loaded with its size
    LINE_ROW,           // any value; FRONT and BACK set the row, anything else neither
};

struct LineForm {
    const char* name;                   // for messages
    LineRule rule;
    int32_t EnemyUnit::*unit_integer;   // where an enemy's or member's integer goes
    double EnemyUnit::*unit_real;       // where its real goes
    int32_t EnemyGroup::*group_integer; // where a lineup head's integer goes
};

// The record a line fills: an enemy definition or a member, or a lineup's head.
struct Target {
    EnemyUnit* unit;
    EnemyGroup* group;
};

constexpr int32_t ENEMY_RECORD_LINES = 8;
constexpr int32_t GROUP_HEAD_LINES = 3;
constexpr int32_t MEMBER_BLOCK_LINES = 6;

constexpr LineForm ENEMY_LINES[ENEMY_RECORD_LINES] = {
    {"the name line", LINE_IGNORED, nullptr, nullptr, nullptr},
    {"the id", LINE_OWN_POSITION, &EnemyUnit::id, nullptr, nullptr},
    {"the attack keyword", LINE_KEYWORD, nullptr, nullptr, nullptr},
    {"the hit points", LINE_HIT_POINTS, nullptr, &EnemyUnit::hp, nullptr},
    {"the attack", LINE_REAL, nullptr, &EnemyUnit::attack, nullptr},
    {"the magic attack", LINE_REAL, nullptr, &EnemyUnit::magic_attack, nullptr},
    {"the defence", LINE_REAL, nullptr, &EnemyUnit::defence, nullptr},
    {"the image path", LINE_IMAGE, nullptr, nullptr, nullptr},
};

constexpr LineForm GROUP_LINES[GROUP_HEAD_LINES] = {
    {"the name line", LINE_IGNORED, nullptr, nullptr, nullptr},
    {"the id", LINE_OWN_POSITION, nullptr, nullptr, &EnemyGroup::id},
    {"the member count", LINE_MEMBER_COUNT, nullptr, nullptr, &EnemyGroup::member_count},
};

constexpr LineForm MEMBER_LINES[MEMBER_BLOCK_LINES] = {
    {"the name line", LINE_IGNORED, nullptr, nullptr, nullptr},
    {"the enemy id", LINE_ENEMY_ID, nullptr, nullptr, nullptr},
    {"the slot", LINE_OWN_POSITION, &EnemyUnit::slot, nullptr, nullptr},
    {"the row", LINE_ROW, nullptr, nullptr, nullptr},
    {"the x", LINE_REAL, nullptr, &EnemyUnit::x, nullptr},
    {"the y", LINE_REAL, nullptr, &EnemyUnit::y, nullptr},
};

// Reads the next line and checks it against its form; `position` is the record's or member's
// position, `*number` gets the integer of an integer line and `*real` the real of a real line.
bool expect_form(Reader& c, const LineForm& line, const char* what, int32_t position,
                 int32_t* number, double* real) {
    bool ok = false;
    switch (line.rule) {
    case LINE_IGNORED: ok = expect_line(c, what, false); break;
    case LINE_OWN_POSITION: ok = expect_integer(c, what, position, position, number); break;
    case LINE_ENEMY_ID: ok = expect_integer(c, what, 0, ENEMY_DEF_COUNT - 1, number); break;
    case LINE_MEMBER_COUNT: ok = expect_integer(c, what, 1, GROUP_MAX_MEMBERS, number); break;
    case LINE_KEYWORD:
    case LINE_REAL:
    case LINE_HIT_POINTS:
    case LINE_IMAGE:
    case LINE_ROW: ok = expect_line(c, what, true); break;
    }
    if (!ok) return false;
    *real = line.unit_real ? read_data_real(line_value(c.r)) : 0.0;
    if (!std::isfinite(*real))
        return fail_at(c, c.r.number, "expected %s to be a number a double holds, found %s", what,
                       quoted_value(c.r).text);
    if (line.rule == LINE_HIT_POINTS && !(*real > 0.0))
        return fail_at(c, c.r.number, "expected %s above 0, found %s", what,
                       quoted_value(c.r).text);
    return true;
}

// Stores a checked line's value where its form says.
void fill_form(const LineForm& line, const char* value, int32_t number, double real,
               Target target) {
    if (line.unit_integer) target.unit->*line.unit_integer = number;
    if (line.group_integer) target.group->*line.group_integer = number;
    if (line.unit_real) target.unit->*line.unit_real = real;
    EnemyUnit* u = target.unit;
    switch (line.rule) {
    case LINE_ENEMY_ID: *u = enemy_defs[number]; break;
    case LINE_KEYWORD:
        if (const AttackKind* kind = attack_kind_named(value)) {
            u->attack_type = kind->type;
            u->attack_sound = sounds[kind->sound];
        } else {
            u->attack_type = E_AT_NONE;
        }
        break;
    case LINE_IMAGE:
        u->image = gfx_load_sprite(value);
        gfx_size(u->image, &u->image_w, &u->image_h);
        break;
    case LINE_ROW:
        if (std::strcmp(value, "FRONT") == 0) u->row = ROW_FRONT;
        if (std::strcmp(value, "BACK") == 0) u->row = ROW_BACK;
        break;
    default: break;
    }
}

// Reads a record's lines, each checked against its form and then stored in the target.
bool read_record(Reader& c, const LineForm* lines, int32_t count, const char* whose,
                 int32_t position, Target target) {
    char what[96];
    for (int32_t i = 0; i < count; i++) {
        std::snprintf(what, sizeof what, "%s of %s", lines[i].name, whose);
        int32_t number = 0;
        double real = 0.0;
        if (!expect_form(c, lines[i], what, position, &number, &real)) return false;
        fill_form(lines[i], line_value(c.r), number, real, target);
    }
    return true;
}

bool read_enemies(Reader& c) {
    char whose[48];
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
        std::snprintf(whose, sizeof whose, "enemy %d", int(k));
        if (!read_record(c, ENEMY_LINES, ENEMY_RECORD_LINES, whose, k, {&enemy_defs[k], nullptr}))
            return false;
    }
    return true;
}

bool read_groups(Reader& c) {
    char whose[48];
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        EnemyGroup& group = normal_groups[g];
        const int32_t first_line = c.r.number + 1;
        std::snprintf(whose, sizeof whose, "group %d", int(g));
        if (!read_record(c, GROUP_LINES, GROUP_HEAD_LINES, whose, g, {nullptr, &group}))
            return false;
        group.front_count = 0;
        for (int32_t j = 0; j < group.member_count; j++) {
            EnemyUnit& m = group.members[j];
            std::snprintf(whose, sizeof whose, "member %d of group %d", int(j), int(g));
            if (!read_record(c, MEMBER_LINES, MEMBER_BLOCK_LINES, whose, j, {&m, nullptr}))
                return false;
            m.state = ENEMY_READY;
            m.background = -1;
            if (m.row == ROW_FRONT) group.front_count++;
        }
        // The hero runs at the front row and the back row comes forward only once it has
        // fallen: without a front row no ring ever shows and the round cannot be won.
        if (group.front_count == 0)
            return fail_at(c, first_line,
                           "expected at least one member of group %d in the FRONT row, found none",
                           int(g));
    }
    return true;
}

bool read_file(const char* path, bool (*read_records)(Reader&), char* message, size_t size) {
    Reader c{};
    c.path = path;
    c.message = message;
    c.size = size;
    char why[160];
    c.r.file = sys_open_data(path, why, sizeof why);
    if (!c.r.file) return fail_at(c, 0, "%s", why);
    const bool ok = read_records(c);
    std::fclose(c.r.file);
    return ok;
}

void clear_tables() {
    std::memset(enemy_defs, 0, sizeof enemy_defs);
    std::memset(normal_groups, 0, sizeof normal_groups);
    std::memset(practice_groups, 0, sizeof practice_groups);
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

}  // namespace

bool enemy_data_load(char* message, size_t size) {
    return enemy_data_load_files(ENEMY_DAT_PATH, ENEMY_GROUP_DAT_PATH, message, size);
}

bool enemy_data_load_files(const char* enemy_path, const char* group_path, char* message,
                           size_t size) {
    if (message && size > 0) message[0] = '\0';
    // Fields the lines do not fill are zero, also when the tables are loaded again.
    clear_tables();
    gfx_colour_key(0, 0, 255);  // the blue around every sprite is see-through
    bool ok = read_file(enemy_path, read_enemies, message, size);
    gfx_colour_key(0, 0, 0);
    ok = ok && read_file(group_path, read_groups, message, size);
    if (!ok) {
        clear_tables();  // nothing half-read stays behind
        return false;
    }
    build_practice_groups();
    return true;
}
