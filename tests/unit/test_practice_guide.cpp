// The practice keyboard's guidance: the key-to-finger table, the finger-zone tint and home marks,
// and the marker that keeps the key to type visible above the sprites of the attack phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/scenes.h"
#include "battle/draw.h"
#include "battle/practice_guide.h"
#include "battle_fixture.h"

namespace {

using namespace battle_test;

constexpr int32_t KEY_G = 14;  // G's position on the keyboard (Q..P, A..L, Z..M)

// Filled rectangles of one colour, in log order.
std::vector<RecEvent> fills_of(uint32_t colour) {
    std::vector<RecEvent> out;
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind == REC_RECT && e.filled && e.colour == colour) out.push_back(e);
    }
    return out;
}

bool inside_key(const RecEvent& e, int32_t key) {
    int32_t x = 0, y = 0;
    practice_key_origin(key, &x, &y);
    return e.x1 >= x && e.x2 <= x + 64 && e.y1 >= y && e.y2 <= y + 64;
}

// The first outline that encloses G's whole square; -1 if none.
int32_t marker_around_g() {
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind == REC_RECT && !e.filled && e.x1 <= 288 && e.x2 >= 352 && e.y1 <= 208 &&
            e.y2 >= 272)
            return i;
    }
    return -1;
}

int32_t key_under(const RecEvent& e) {
    for (int32_t key = 0; key < 26; key++)
        if (inside_key(e, key)) return key;
    return -1;
}

TEST(KeyFingers, TableFollowsTheKeyboardAndTheHomeRow) {
    const char* qwerty = "QWERTYUIOPASDFGHJKLZXCVBNM";
    int32_t per_finger[8] = {};
    for (int32_t key = 0; key < 26; key++) {
        EXPECT_EQ(keyboard_keys[key].letter, qwerty[key]) << "key " << key;
        EXPECT_EQ(keyboard_letter(key), qwerty[key] - 'A') << "key " << key;
        EXPECT_EQ(finger_of_key(key), keyboard_keys[key].finger);
        EXPECT_EQ(keyboard_keys[key].home_mark,
                  keyboard_keys[key].letter == 'F' || keyboard_keys[key].letter == 'J');
        per_finger[keyboard_keys[key].finger] += 1;
    }
    // Index fingers take two columns each (R T F G V B and Y U H J N M); the right pinky has
    // only P among the letters.
    const int32_t expected[8] = {3, 3, 3, 6, 6, 2, 2, 1};
    for (int32_t f = 0; f < 8; f++) EXPECT_EQ(per_finger[f], expected[f]) << "finger " << f;
}

class PracticeKeys : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        session.mode = MODE_PRACTICE;
        guide_letter = 'G' - 'A';
    }
};

TEST_F(PracticeKeys, FingerZoneTintedOtherKeysVeiledGuideKeyLeftClear) {
    draw_practice_keyboard();
    std::vector<int32_t> veiled, tinted;
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind != REC_RECT || !e.filled || e.blend_mode != 1) continue;
        (e.colour == gfx_colour(0, 0, 0) ? veiled : tinted).push_back(key_under(e));
    }
    // G is a left-index key: the rest of that zone is tinted, the other 20 keys veiled.
    std::vector<int32_t> zone;
    for (const char c : {'R', 'T', 'F', 'V', 'B'}) zone.push_back(practice_key_of_letter(c - 'A'));
    std::sort(tinted.begin(), tinted.end());
    std::sort(zone.begin(), zone.end());
    EXPECT_EQ(tinted, zone);
    EXPECT_EQ(veiled.size(), 20u);
    for (int32_t key : veiled) EXPECT_NE(key, KEY_G);
    // The home marks are opaque white bars on F and J only.
    std::vector<int32_t> marked;
    for (const RecEvent& e : fills_of(gfx_colour(255, 255, 255)))
        if (e.blend_mode == 0) marked.push_back(key_under(e));
    EXPECT_EQ(marked, (std::vector<int32_t>{practice_key_of_letter('F' - 'A'),
                                            practice_key_of_letter('J' - 'A')}));
}

TEST_F(PracticeKeys, MarkerAroundTheGuideKeyDrawnAfterHeroEnemyAndEffects) {
    // The enemy and the hero stand on the middle row, as in every practice round.
    set_group({{0, ROW_FRONT, 500}});
    current_group.members[0].x = 360;
    current_group.members[0].y = 240;
    session.attack_timer = 300;
    effect_spawn(330, 240, EFFECT_HERO_NORMAL);
    scene_frame(SCENE_ATTACK);
    const int32_t first_marker = marker_around_g();
    int32_t last_sprite = -1;
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind == REC_DRAW || e.kind == REC_DRAW_MIRRORED) {
            const bool hero_cell = cell_of_draw(hero_cells, HERO_CELL_COUNT, i) >= 0;
            const bool effect = cell_of_draw(effect_normal_cells, 40, i) >= 0;
            if (hero_cell || effect || e.handle == current_group.members[0].image) last_sprite = i;
        }
    }
    ASSERT_GE(last_sprite, 0);
    ASSERT_GE(first_marker, 0) << "no marker around G";
    EXPECT_GT(first_marker, last_sprite);
    const RecEvent& m = rec_log.events[first_marker];
    EXPECT_EQ(m.blend_mode, 0);  // drawn opaque
    // The tab above the frame shows G's own key, also over the sprites.
    int32_t tab = -1;
    for (int32_t i = first_marker; (i = find_draw_from(key_icons[6], i)) >= 0; i++) tab = i;
    ASSERT_GT(tab, last_sprite);
    EXPECT_EQ(rec_log.events[tab].kind, REC_DRAW);
    EXPECT_EQ(rec_log.events[tab].x1, 288 + 20);
}

TEST_F(PracticeKeys, NoMarkerInNormalMode) {
    session.mode = MODE_NORMAL;
    scene_frame(SCENE_ATTACK);
    EXPECT_EQ(marker_around_g(), -1);
}

}  // namespace
