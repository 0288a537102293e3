// Trace lines: scene, session, hero, members, rings, effects, sounds and draws of one frame.
#include "tools/sim/sim_trace.h"

#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "battle/effects.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "menus/title.h"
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

void session_fields(std::string* out) {
    out->append("\"session\":{");
    field(out, "scene", session.scene);
    field(out, "mode", session.mode);
    field(out, "normal_round", session.normal_round);
    field(out, "practice_round", session.practice_round);
    field(out, "round_number", session.round_number);
    field(out, "retry_count", session.retry_count);
    field(out, "scroll_x", session.scroll_x);
    field(out, "attack_timer", session.attack_timer);
    field(out, "turn_index", session.turn_index);
    field(out, "enemies_alive", session.enemies_alive);
    field(out, "front_alive", session.front_alive);
    close_object(out);
    out->push_back(',');
}

void hero_fields(std::string* out) {
    out->append("\"hero\":{");
    field(out, "hp", hero.hp);
    field(out, "hp_max", hero.hp_max);
    field(out, "attack", hero.attack);
    field(out, "defence", hero.defence);
    field(out, "magic_defence", hero.magic_defence);
    field(out, "gauge", hero.gauge);
    field(out, "anim", hero.anim);
    field(out, "x", hero.x);
    field(out, "y", hero.y);
    field(out, "entry_offset", hero.entry_offset);
    field(out, "anim_frame", hero.anim_frame);
    field(out, "swing_pending", hero.swing_pending);
    field(out, "swing_count", hero.swing_count);
    close_object(out);
    out->push_back(',');
}

void member_fields(std::string* out) {
    out->append("\"members\":[");
    for (const EnemyUnit& m : current_group.members) {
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

void ring_fields(std::string* out) {
    out->append("\"rings\":[");
    for (int32_t k = 0; k < RING_COUNT; k++) {
        out->push_back('{');
        field(out, "state", rings[k].state);
        field(out, "cursor", rings[k].cursor);
        key(out, "target");
        if (rings[k].state == RING_OFF) {
            out->append("null");
        } else {
            const int32_t letter = ring_target_letter(k);
            const char name[2] = {char(letter >= 0 && letter < 26 ? 'A' + letter : '?'), 0};
            json_string(out, name);
        }
        close_object(out);
        out->push_back(',');
    }
    close_array(out);
    out->push_back(',');
}

// The try's typing counters, in battle scenes only (the title and credits have none).
void typing_fields(std::string* out) {
    if (session.scene == SCENE_TITLE || session.scene == SCENE_CREDITS) return;
    out->append("\"typing\":{");
    field(out, "presses", try_tally.presses);
    field(out, "strikes", try_tally.strikes);
    field(out, "misses", try_tally.misses);
    field(out, "attack_frames", try_tally.attack_frames);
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
    field(out, "scene", session.scene);
    session_fields(out);
    field(out, "skill_mode", skill_mode);
    field(out, "title_stage", title_stage);
    field(out, "effects_on", effects_on);
    field(out, "guide_letter", guide_letter);
    hero_fields(out);
    member_fields(out);
    ring_fields(out);
    typing_fields(out);
    field(out, "effects", effects_running());
    sound_list(out);
    if (with_draws) draw_list(out);
    if (rec_log.dropped) field(out, "dropped_events", rec_log.dropped);
    close_object(out);
    out->push_back('\n');
}
