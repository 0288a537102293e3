// Trace lines: the play state's traced entries, the sounds and the draws of one frame.
#include "tools/sim/sim_trace.h"

#include <cstdio>
#include <cstring>

#include "app/play_state.h"
#include "battle/typing_stats.h"
#include "platform/recording.h"
#include "tools/sim/sim_keys.h"

namespace {

void key(std::string* out, const char* name) {
    out->push_back('"');
    out->append(name);
    out->append("\":");
}

void field(std::string* out, const char* name, double v) {
    key(out, name);
    json_number(out, v);
    out->push_back(',');
}

void close_object(std::string* out) {
    if (!out->empty() && out->back() == ',') out->pop_back();
    out->push_back('}');
}

void close_array(std::string* out) {
    if (!out->empty() && out->back() == ',') out->pop_back();
    out->push_back(']');
}

// Image paths without the common "./Material/Graph/" prefix; sounds by their file name alone.
const char* image_name(int32_t handle) {
    const char* p = rec_image_path(handle);
    const char* prefix = "./Material/Graph/";
    if (std::strncmp(p, prefix, std::strlen(prefix)) == 0) return p + std::strlen(prefix);
    if (p[0] == '.' && p[1] == '/') return p + 2;
    return p;
}

const char* sound_name(int32_t handle) {
    const char* p = rec_sound_path(handle);
    const char* slash = std::strrchr(p, '/');
    return slash ? slash + 1 : p;
}

// One trace field per single value of a record's field list; tables are left to the draws.
#define VALDRIM_TRACE_FIELD(type, name) field(out, #name, record.name);
#define VALDRIM_SKIP_TABLE(type, name, count)

// The writers of the play state's traced entries, one per kind of entry.
void trace_entry(std::string* out, const char* name, double v) { field(out, name, v); }

void trace_entry(std::string* out, const char* name, const BattleSession& record) {
    key(out, name);
    out->push_back('{');
    BATTLE_SESSION_FIELDS(VALDRIM_TRACE_FIELD)
    close_object(out);
    out->push_back(',');
}

void trace_entry(std::string* out, const char* name, const HeroState& record) {
    key(out, name);
    out->push_back('{');
    HERO_STATE_FIELDS(VALDRIM_TRACE_FIELD, VALDRIM_SKIP_TABLE)
    close_object(out);
    out->push_back(',');
}

// The lineup's members with what changes in battle.
void trace_entry(std::string* out, const char* name, const EnemyGroup& group) {
    key(out, name);
    out->push_back('[');
    for (const EnemyUnit& m : group.members) {
        out->push_back('{');
        field(out, "state", m.state);
        field(out, "hp", m.hp);
        field(out, "slide", m.slide);
        field(out, "row", m.row);
        close_object(out);
        out->push_back(',');
    }
    close_array(out);
    out->push_back(',');
}

// Each ring's state, cursor and the letter it waits for.
void trace_entry(std::string* out, const char* name, const LetterRing (&table)[RING_COUNT]) {
    key(out, name);
    out->push_back('[');
    for (int32_t k = 0; k < RING_COUNT; k++) {
        out->push_back('{');
        field(out, "state", table[k].state);
        field(out, "cursor", table[k].cursor);
        key(out, "target");
        if (table[k].state == RING_OFF) {
            out->append("null");
        } else {
            const int32_t letter = ring_target_letter(k);
            const char letter_name[2] = {char(letter >= 0 && letter < 26 ? 'A' + letter : '?'), 0};
            json_string(out, letter_name);
        }
        close_object(out);
        out->push_back(',');
    }
    close_array(out);
    out->push_back(',');
}

// The effect pool as the number of slots in use; the effects themselves are in the draws.
void trace_entry(std::string* out, const char* name, const EffectSlot (&table)[EFFECT_SLOTS]) {
    int32_t running = 0;
    for (const EffectSlot& slot : table) running += slot.active != 0;
    field(out, name, running);
}

// The try's typing counters, in battle scenes only (the title and credits have none).
void trace_entry(std::string* out, const char* name, const TypingTally& tally) {
    if (session.scene == SCENE_TITLE || session.scene == SCENE_CREDITS) return;
    key(out, name);
    out->push_back('{');
    field(out, "presses", tally.presses);
    field(out, "strikes", tally.strikes);
    field(out, "misses", tally.misses);
    field(out, "attack_frames", tally.attack_frames);
    close_object(out);
    out->push_back(',');
}

void sound_list(std::string* out) {
    out->append("\"sounds\":[");
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind != REC_PLAY) continue;
        json_string(out, sound_name(e.handle));
        out->push_back(',');
    }
    close_array(out);
    out->push_back(',');
}

void draw_list(std::string* out) {
    out->append("\"draws\":[");
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        const bool image = e.kind == REC_DRAW || e.kind == REC_DRAW_STRETCHED ||
                           e.kind == REC_DRAW_MIRRORED;
        if (!image && e.kind != REC_RECT && e.kind != REC_TEXT) continue;
        out->push_back('{');
        if (image) {
            key(out, "img");
            json_string(out, image_name(e.handle));
            out->push_back(',');
            const int32_t cell = rec_image_cell(e.handle);
            if (cell >= 0) field(out, "cell", cell);
            field(out, "x", e.x1);
            field(out, "y", e.y1);
            if (e.kind == REC_DRAW_STRETCHED) {
                field(out, "x2", e.x2);
                field(out, "y2", e.y2);
            }
            key(out, "mode");
            json_string(out, e.kind == REC_DRAW ? "plain"
                             : e.kind == REC_DRAW_STRETCHED ? "stretched" : "mirrored");
            out->push_back(',');
            field(out, "transparent", e.transparent);
        } else if (e.kind == REC_RECT) {
            field(out, "rect", 1);
            field(out, "x", e.x1);
            field(out, "y", e.y1);
            field(out, "x2", e.x2);
            field(out, "y2", e.y2);
            field(out, "colour", e.colour);
            field(out, "filled", e.filled);
        } else {
            key(out, "text");
            json_string(out, e.text);
            out->push_back(',');
            field(out, "x", e.x1);
            field(out, "y", e.y1);
            field(out, "colour", e.colour);
        }
        if (e.blend_mode != 0) field(out, "blend", e.blend_alpha);
        close_object(out);
        out->push_back(',');
    }
    close_array(out);
    out->push_back(',');
}

}  // namespace

void json_number(std::string* out, double v) {
    char buf[32];
    // -0 and 0 print alike so a sign that never shows on screen does not split two traces.
    if (v == 0) v = 0;
    std::snprintf(buf, sizeof buf, "%.10g", v);
    // JSON has no inf or nan; say so in a string rather than write an invalid line.
    if (v != v || v - v != 0) {
        json_string(out, buf);
        return;
    }
    out->append(buf);
}

void json_string(std::string* out, const char* s) {
    out->push_back('"');
    for (; *s; s++) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            out->push_back('\\');
            out->push_back(char(c));
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out->append(buf);
        } else {
            out->push_back(char(c));
        }
    }
    out->push_back('"');
}

void trace_frame_line(std::string* out, int64_t frame, const uint8_t down[256], bool with_draws) {
    out->push_back('{');
    field(out, "frame", double(frame));
    out->append("\"keys\":[");
    for (int32_t c = 0; c < 256; c++) {
        if (!down[c]) continue;
        const char* name = key_name_of_code(c);
        json_string(out, name ? name : "?");
        out->push_back(',');
    }
    close_array(out);
    out->push_back(',');
    field(out, "scene", session.scene);  // repeated ahead of the session, for a reader's eye
#define VALDRIM_TRACE_ENTRY(name, start, trace_name) trace_entry(out, trace_name, name);
#define VALDRIM_UNTRACED_ENTRY(name, start)
    PLAY_STATE(VALDRIM_TRACE_ENTRY, VALDRIM_UNTRACED_ENTRY)
#undef VALDRIM_TRACE_ENTRY
#undef VALDRIM_UNTRACED_ENTRY
    sound_list(out);
    if (with_draws) draw_list(out);
    if (rec_log.dropped) field(out, "dropped_events", rec_log.dropped);
    close_object(out);
    out->push_back('\n');
}
