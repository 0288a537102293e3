// Drawing of the battle field: background, enemies, death bursts, threat labels, hit pips,
// the attack timer overlay, the round label and the practice keyboard.
#include "battle/draw.h"

#include <cmath>
#include <cstdio>

#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/key_layout.h"
#include "battle/practice_guide.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/platform.h"

namespace {

constexpr int32_t FIELD_W = 780;  // normal mode's background is stretched over this width

bool is_present(const EnemyUnit& m) { return m.state != ENEMY_GONE && m.state != ENEMY_DYING; }

// Top-left corner of a member's sprite on screen, with its slide.
int32_t sprite_left(const EnemyUnit& m) {
    return trunc_i32(m.x) + trunc_i32(m.slide) - (m.image_w >> 1) - session.scroll_x;
}
int32_t sprite_top(const EnemyUnit& m) { return trunc_i32(m.y) - (m.image_h >> 1); }

// A row of pips running left from x0 in 4-pixel steps; only those that can land on screen are
// drawn, so a huge count costs no more than a screenful.
void draw_pip_row(int32_t count, int32_t x0, int32_t y, int32_t image) {
    if (count <= 0) return;
    int32_t w = 0, h = 0;
    gfx_size(image, &w, &h);
    int32_t first = 0;
    if (x0 >= SCREEN_W) first = (x0 - SCREEN_W) / 4 + 1;
    for (int32_t i = first; i < count; i++) {
        const int32_t x = x0 - 4 * i;
        if (x + w <= 0) break;
        gfx_draw(x, y, image, 0);
    }
}

}  // namespace

void draw_digits(int32_t value, const int32_t* digits, int32_t x, int32_t y, int32_t step) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    for (int32_t i = 0; text[i]; i++)
        if (text[i] >= '0' && text[i] <= '9') gfx_draw(x + step * i, y, digits[text[i] - '0'], 1);
}

int32_t hits_needed(double hp, double divisor) {
    if (!(divisor > 0.0)) return 0;
    double count = std::trunc(hp / divisor);
    if (hp - count * divisor > 0.0) count += 1.0;
    if (!(count > 0.0)) return 0;
    return count > 2e9 ? 2000000000 : int32_t(count);
}

int32_t threat_percent(double damage, double hp_max) {
    if (!(damage > 0.0) || !(hp_max > 0.0)) return 0;
    // Whole figures, as all of ours are, are worked in integers: 58 of 200 is 29 %, where
    // 58 / 200 * 100 in doubles is 28.999... and would be cut to 28.
    constexpr double WHOLE_LIMIT = 1e9;
    if (damage == std::trunc(damage) && hp_max == std::trunc(hp_max) && damage <= WHOLE_LIMIT &&
        hp_max <= WHOLE_LIMIT) {
        const int64_t percent = int64_t(damage) * 100 / int64_t(hp_max);
        return percent > 1000000000 ? 1000000000 : int32_t(percent);
    }
    // Fractions of a point, or figures beyond any play: the hundredfold first, then one division.
    return trunc_i32(damage * 100.0 / hp_max);
}

// A normal round is drawn on the battle place of its own number.
static_assert(NORMAL_GROUP_COUNT <= BATTLE_BACKGROUND_COUNT);

void draw_battle_background() {
    if (session.mode == MODE_NORMAL) {
        if (session.normal_round < 0 || session.normal_round >= BATTLE_BACKGROUND_COUNT) return;
        gfx_draw_stretched(-session.scroll_x, 0, FIELD_W - session.scroll_x, SCREEN_H,
                           backgrounds[session.normal_round], 0);
    } else {
        const int32_t b = current_group.members[0].background;
        if (b >= 0 && b < BATTLE_BACKGROUND_COUNT) gfx_draw(0, 0, backgrounds[b], 0);
    }
}

int32_t round_background(GameMode mode, int32_t index) {
    if (mode == MODE_NORMAL) return index >= 0 && index < NORMAL_GROUP_COUNT ? index : -1;
    if (index < 0 || index >= PRACTICE_GROUP_COUNT) return -1;
    const int32_t b = practice_groups[index].members[0].background;
    return b >= 0 && b < BATTLE_BACKGROUND_COUNT ? b : -1;
}

void prepare_round_background(GameMode mode, int32_t index) {
    const int32_t b = round_background(mode, index);
    if (b >= 0) gfx_prepare(backgrounds[b]);
}

void draw_enemies() {
    for (const EnemyUnit& m : current_group.members)
        if (is_present(m)) gfx_draw(sprite_left(m), sprite_top(m), m.image, 1);
}

void draw_enemy_bursts() {
    for (int32_t k = 0; k < GROUP_MAX_MEMBERS; k++) {
        if (!bursts_drawn.shown[k]) continue;
        const EnemyUnit& m = current_group.members[k];
        const int32_t base = trunc_i32(m.x) - (m.image_w >> 1) - session.scroll_x;
        const int32_t top = trunc_i32(m.y - (m.image_h >> 1));
        const int32_t copies = trunc_i32(m.burst_copies);
        // Pairs of whole-sprite copies fly apart; the earliest copies travel farthest.
        for (int32_t i = 0; i < copies && i < BURST_COPIES; i++) {
            gfx_draw(trunc_i32(base + m.burst_offset[i]), top, m.image, 1);
            gfx_draw(trunc_i32(base - m.burst_offset[i]), top, m.image, 1);
        }
    }
}

void draw_threat_labels() {
    for (const EnemyUnit& m : current_group.members) {
        if (m.state == ENEMY_GONE) continue;
        // An enemy without a known attack never hurts the hero, so it shows no threat.
        const AttackKind* kind = attack_kind_of(m.attack_type);
        if (!kind) continue;
        const int32_t left = sprite_left(m);
        const int32_t top = sprite_top(m);
        gfx_draw(left, top, images.*kind->threat_icon, 1);
        draw_digits(threat_percent(enemy_hit_damage(m), hero.hp_max), threat_digits, left + 24, top,
                    8);
    }
}

void draw_hit_pips() {
    if (session.scene != SCENE_COMMAND && session.scene != SCENE_ENEMY_TURN) return;
    for (const EnemyUnit& m : current_group.members) {
        if (m.state == ENEMY_GONE) continue;
        const int32_t x0 = trunc_i32(m.x) - session.scroll_x;
        const int32_t y = trunc_i32(m.y) + (m.image_h >> 1) - 16;
        draw_pip_row(hits_needed(m.hp, strike_damage(m, 0)), x0, y, images.hp_bar);
        draw_pip_row(hits_needed(m.hp, strike_damage(m, 1)), x0, y, images.hp_bar2);
    }
}

void draw_attack_timer_bar(int32_t image) {
    const int32_t left =
        trunc_i32((ATTACK_FRAMES - session.attack_timer) / double(ATTACK_FRAMES) * SCREEN_W);
    if (left > 0) {
        gfx_blend(1, 128);
        gfx_draw_stretched(left, 0, SCREEN_W, SCREEN_H, image, 1);
        gfx_blend(0, 0);
    }
}

void draw_attack_timer() {
    draw_attack_timer_bar(skill_mode == 1 ? images.t_gauge2 : images.t_gauge);
}

void draw_round_label() {
    int32_t w_round = 0, w_digit = 0, h = 0;
    gfx_size(images.round, &w_round, &h);
    gfx_size(battle_digits[8], &w_digit, &h);
    // Centred as if the number had one digit; longer numbers extend to the right.
    const int32_t x0 = (SCREEN_W - w_digit - w_round) >> 1;
    gfx_draw(x0, 432, images.round, 1);
    draw_digits(session.round_number + 1, battle_digits, x0 + w_round, 432, w_digit);
}

namespace {

// Left edge and top of each keyboard row; a row down sits half a key further right.
struct RowOrigin {
    int32_t x, y;
};
constexpr RowOrigin PRACTICE_ROWS[KEYBOARD_ROW_COUNT] = {
    {0, 144}, {KEY_SIZE / 2, 144 + KEY_SIZE}, {KEY_SIZE, 144 + 2 * KEY_SIZE}};

}  // namespace

void practice_key_origin(int32_t key, int32_t* x, int32_t* y) {
    *x = *y = 0;
    if (key < 0 || key >= LETTER_COUNT) return;
    const int32_t r = keyboard_row_of(key);
    *x = PRACTICE_ROWS[r].x + KEY_SIZE * (key - keyboard_rows[r].first);
    *y = PRACTICE_ROWS[r].y;
}

// The key that types the letter on the player's layout, as the keyboard shows it.
int32_t practice_key_of_letter(int32_t letter) {
    int32_t shown[26];
    layout_letters(shown);
    return layout_position_of(shown, letter);
}

void draw_practice_keyboard() {
    int32_t guide_x = -1, guide_y = -1;
    int32_t shown[26];   // each position's letter on the player's layout
    layout_letters(shown);
    for (int32_t key = 0; key < LETTER_COUNT; key++) {
        const int32_t letter = shown[key];
        int32_t x = 0, y = 0;
        practice_key_origin(key, &x, &y);
        gfx_draw_stretched(x, y, x + KEY_SIZE, y + KEY_SIZE, key_icons[letter], 1);
        if (letter == guide_letter) {
            guide_x = x;
            guide_y = y;
        }
    }
    draw_practice_guide(practice_key_of_letter(guide_letter));
    if (guide_x < 0) return;
    // The highlight takes the other overlay than the timer bar, so the two never look alike.
    gfx_blend(1, 200);
    gfx_draw_stretched(guide_x, guide_y, guide_x + KEY_SIZE, guide_y + KEY_SIZE,
                       skill_mode == 1 ? images.t_gauge : images.t_gauge2, 1);
    gfx_blend(0, 0);
}
