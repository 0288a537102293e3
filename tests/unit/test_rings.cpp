// The letter rings: stage key tables, set-up and geometry, drawing, the strike with everything it
// does, the turn, lost presses, the swing cycle, the gauge and the practice keyboard's letter.
#include <cmath>
#include <cstring>
#include <set>

#include "battle/enemy_turn.h"
#include "battle/stages.h"
#include "battle_fixture.h"

namespace {

using namespace battle_test;

// DirectInput scan codes by letter, written out independently of the game's tables.
int32_t scan_of(char c) {
    // Each row lists letters in keyboard order, and its codes run upward by one from the row's
    // start code.
    static const char* const ROWS[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int32_t ROW_START[] = {0x10, 0x1E, 0x2C};
    for (int32_t r = 0; r < 3; r++)
        if (const char* p = std::strchr(ROWS[r], c)) return ROW_START[r] + int32_t(p - ROWS[r]);
    // Characters in no row, lowercase letters included, give -1.
    return -1;
}

// Helpers that put the rings into a known state and then drive them one frame at a time, in the
// order the attack phase uses.
class Rings : public BattleTest {
protected:
    // Three front-row enemies in slots 0..2, rings set up and waiting.
    void three_rings() {
        // Each member has 2000 hp, so the tests' few strikes leave every enemy with plenty of hp.
        set_group({{0, ROW_FRONT, 2000}, {1, ROW_FRONT, 2000}, {2, ROW_FRONT, 2000}});
        rings_setup_front();
        // Clearing the log after set-up means later counts of draws and plays see only what the
        // test itself causes.
        rec_clear_log();
    }
    // Makes ring k's current target the given letter (a stage-1 letter in stage 1).
    void force_target(int32_t k, char letter) {
        // The pick is an index into the stage-1 table, so the letter must be in that table or the
        // pointer difference is meaningless.
        const char* stage1 = stages[0].letters;
        LetterRing& r = rings[k];
        // The cursor names the target through cursor_slot, so the write lands on whichever slot is
        // the target now.
        const int32_t s = cursor_slot[r.cursor];
        r.pick[s] = int32_t(std::strchr(stage1, letter) - stage1);
        r.key[s] = scan_of(letter);
        // The first 26 cells are the target look, which is what a waiting target slot shows.
        r.image[s] = letter_cells[letter - 'A'];
    }
    // One attack-phase ring frame: keys, judgement, turn, reactions.
    void ring_frame(std::initializer_list<int32_t> down) {
        // Judging runs before the turn step, so a strike and the first turning step happen in the
        // same frame.
        set_keys(down);
        rings_judge_keys();
        rings_turn_step();
    }
};

struct StageCase {
    GameMode mode;
    int32_t round;
    const char* letters;  // the stage's table in its order
};

// The cases sit on both sides of stage boundaries, for example normal rounds 4 and 5 and practice
// rounds 21 and 22, so an off-by-one in the round-to-stage mapping fails here.
TEST_F(Rings, EachStageDrawsUniformlyFromItsOwnTable) {
    const StageCase cases[] = {
        {MODE_NORMAL, 0, "QWEASDZXC"},          {MODE_NORMAL, 4, "QWEASDZXC"},
        {MODE_NORMAL, 5, "UIOPJKLM"},           {MODE_PRACTICE, 21, "UIOPJKLM"},
        {MODE_NORMAL, 14, "RTYFGHVBN"},         {MODE_PRACTICE, 22, "RTYFGHVBN"},
        {MODE_NORMAL, 15, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {MODE_PRACTICE, 35, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {MODE_PRACTICE, 10, "QWEASDZXC"},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " round " << c.round);
        const int32_t size = int32_t(std::strlen(c.letters));
        // Drawing the expected picks and then resetting to the same seed proves that set-up makes
        // exactly one rand_upto(size - 1) draw per slot, in slot order, and no other draw before
        // them.
        battle_reset(11);
        // The picks the ring must make: rand_upto(size - 1) per slot.
        int32_t expected[8];
        // For stage 1 the size is 9, so each pick is drawn from 0..8; the upper bound is
        // inclusive, as the maximum check below confirms.
        for (int32_t& p : expected) p = rand_upto(size - 1);
        battle_reset(11);
        session.mode = c.mode;
        session.normal_round = session.practice_round = c.round;
        ring_setup(2, 100, 100);
        for (int32_t j = 0; j < 8; j++) {
            const LetterRing& r = rings[2];
            ASSERT_EQ(r.pick[j], expected[j]);
            const char letter = c.letters[r.pick[j]];
            EXPECT_EQ(r.key[j], scan_of(letter));
            // Only slot 3, the first target, uses the target-look cells 0..25; for example an 'E'
            // in slot 5 shows letter_cells[26 + 4].
            EXPECT_EQ(r.image[j], letter_cells[(j == 3 ? 0 : 26) + letter - 'A']) << j;
        }
        // Many set-ups reach every entry of the table and nothing outside it.
        std::set<int32_t> picks;
        // Sixty set-ups give 480 draws, and the fixed seed makes the outcome repeatable, so even
        // the 26-letter table is fully covered.
        for (int32_t n = 0; n < 60; n++) {
            ring_setup(0, 0, 0);
            for (int32_t p : rings[0].pick) picks.insert(p);
        }
        // Equal size together with a minimum of 0 and a maximum of size - 1 means the picks are
        // exactly 0..size-1.
        EXPECT_EQ(int32_t(picks.size()), size);
        EXPECT_EQ(*picks.begin(), 0);
        EXPECT_EQ(*picks.rbegin(), size - 1);
    }
}

TEST_F(Rings, LetterScanCodesAndTheShownTarget) {
    for (char c = 'A'; c <= 'Z'; c++) EXPECT_EQ(letter_scan_code(c - 'A'), scan_of(c)) << c;
    // Indexes outside 0..25 on either side give 0 rather than a code.
    EXPECT_EQ(letter_scan_code(-1), 0);
    EXPECT_EQ(letter_scan_code(26), 0);
    ring_setup(1, 0, 0);
    // Right after set-up the cursor is 0, which maps to slot 3, so the target letter is the one in
    // slot 3, and set-up also points the keyboard guide at it.
    const int32_t target = ring_target_letter(1);
    EXPECT_EQ(rings[1].image[3], letter_cells[target]);
    EXPECT_EQ(rings[1].key[3], letter_scan_code(target));
    EXPECT_EQ(guide_letter, target);
}

TEST_F(Rings, SlotsSitOnACircleWithTheTargetStraightLeft) {
    ring_setup(0, 300, 200);
    const LetterRing& r = rings[0];
    EXPECT_EQ(r.state, RING_WAIT);
    EXPECT_EQ(r.cursor, 0);
    EXPECT_EQ(r.turn_frames, 0);
    for (int32_t j = 0; j < 8; j++) {
        // Stored angles start at multiples of 45 degrees; they are not the drawn direction itself.
        EXPECT_DOUBLE_EQ(r.slot_angle[j], j * M_PI / 4);
        EXPECT_NEAR(std::hypot(r.slot_x[j] - 300, r.slot_y[j] - 200), 32 * std::sqrt(2.0), 1e-9);
    }
    // Angle 0 lands at offset (+32, +32), radius 32√2 at 45 degrees with y growing downward, so
    // each slot sits 45 degrees past its stored angle; slot 3's 135 degrees thus lands at 180,
    // straight left.
    EXPECT_NEAR(r.slot_x[0], 332, 1e-9);  // lower right
    EXPECT_NEAR(r.slot_y[0], 232, 1e-9);
    EXPECT_NEAR(r.slot_x[3], 300 - 32 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.slot_y[3], 200, 1e-9);

    session.scroll_x = 140;
    rings_draw();
    // One draw per slot, in slot order, since event j is matched to slot j.
    ASSERT_EQ(rec_count(REC_DRAW), 8);
    for (int32_t j = 0; j < 8; j++) {
        const RecEvent& e = rec_log.events[j];
        EXPECT_EQ(e.handle, r.image[j]);
        // The top-left corner is the slot centre minus (7, 11), truncated, then shifted left by
        // the scroll; for slot 0 that is 332 - 7 - 140 = 185, while y ignores the scroll.
        EXPECT_EQ(e.x1, int32_t(r.slot_x[j] - 7) - 140);
        EXPECT_EQ(e.y1, int32_t(r.slot_y[j] - 11));
        EXPECT_EQ(e.transparent, 1);
    }
}

TEST_F(Rings, SetUpCoversLivingFrontRowMembersBySlot) {
    set_group({{0, ROW_FRONT, 100}, {1, ROW_BACK, 100}, {2, ROW_FRONT, 100},
               {3, ROW_FRONT, 100}, {4, ROW_FRONT, 100}});
    // A dying member gets no ring, but a struck one still does: struck counts as living.
    current_group.members[3].state = ENEMY_DYING;
    current_group.members[4].state = ENEMY_STRUCK;
    // Ring 3 is switched off first so that a leftover waiting ring cannot pass the check for it.
    rings[3].state = RING_OFF;
    rings_setup_front();
    const int32_t expected[] = {RING_WAIT, RING_OFF, RING_WAIT, RING_OFF, RING_WAIT};
    for (int32_t k = 0; k < 5; k++) EXPECT_EQ(rings[k].state, expected[k]) << k;
    // Centred on the member's resting place, cut to whole pixels.
    EXPECT_EQ(rings[2].centre_x, 510);
    EXPECT_EQ(rings[2].centre_y, 240);
    // The keyboard guide ends on the last ring set up.
    EXPECT_EQ(guide_letter, ring_target_letter(4));

    // Switching all rings off leaves nothing to draw.
    rings_all_off();
    for (const LetterRing& r : rings) EXPECT_EQ(r.state, RING_OFF);
    rings_draw();
    EXPECT_EQ(rec_count(REC_DRAW), 0);
}

// Ring 1's target differs, so it proves that matching goes by each ring's own target and not by
// the press alone.
TEST_F(Rings, OnePressStrikesEveryWaitingRingWithThatTargetInRingOrder) {
    three_rings();
    force_target(0, 'S');
    force_target(1, 'D');
    force_target(2, 'S');
    hero.gauge = 100;
    set_keys({scan_of('S')});
    rings_judge_keys();

    EXPECT_EQ(rings[0].state, RING_TURN);
    EXPECT_EQ(rings[1].state, RING_WAIT);
    EXPECT_EQ(rings[2].state, RING_TURN);
    EXPECT_EQ(rings[0].cursor, 1);
    EXPECT_EQ(rings[1].cursor, 0);
    // Two strikes at one gauge point each in stage 1.
    EXPECT_EQ(hero.gauge, 102);
    EXPECT_EQ(hero.swing_count, 2);
    // Ring 0's strike shows the first swing and ring 2's the second, so the hero is left on the
    // swing of the later ring.
    EXPECT_EQ(hero.anim, HERO_SWING1 + 1);  // the hero shows the last swing
    EXPECT_EQ(hero.swing_pending, 1);
    EXPECT_EQ(current_group.members[0].hp, 2000 - 200);
    EXPECT_EQ(current_group.members[1].hp, 2000);
    EXPECT_EQ(current_group.members[2].hp, 2000 - 200);
    EXPECT_EQ(current_group.members[0].state, ENEMY_STRUCK);
    EXPECT_EQ(current_group.members[1].state, ENEMY_READY);
    // One slash sound per strike, not per press.
    EXPECT_EQ(count_plays_of_slot(SE_SLASH), 2);
    // Effects in ring order, over the member's stored position.
    ASSERT_EQ(effects_running(), 2);
    EXPECT_EQ(effects[0].x, current_group.members[0].x);
    EXPECT_EQ(effects[0].y, current_group.members[0].y);
    EXPECT_EQ(effects[1].x, current_group.members[2].x);
}

TEST_F(Rings, NonTargetKeysDoNothing) {
    three_rings();
    force_target(0, 'Q');
    force_target(1, 'Q');
    force_target(2, 'Q');
    // The set mixes letters from the stage table that are not targets with non-letter keys.
    set_keys({scan_of('W'), scan_of('C'), KEY_F, KEY_SPACE});
    rings_judge_keys();
    for (const LetterRing& r : rings) EXPECT_NE(r.state, RING_TURN);
    EXPECT_EQ(hero.gauge, 100);
    EXPECT_EQ(hero.anim, HERO_IDLE);
    EXPECT_EQ(rec_count(REC_PLAY), 0);
    EXPECT_EQ(effects_running(), 0);
}

// The stage-1 table again, in pick order, so a pick can be turned back into its letter.
const char STAGE1_LETTERS[] = "QWEASDZXC";

TEST_F(Rings, StrikeRefillsTheStruckSlotAndTheTurnBringsTheNextTarget) {
    three_rings();
    force_target(0, 'Q');
    const LetterRing before = rings[0];
    ring_frame({scan_of('Q')});  // the strike, and the first turning step in the same frame
    const LetterRing& r = rings[0];
    // Slot 3 got a fresh letter in its plain look; no slot shows the target look while turning.
    EXPECT_EQ(r.image[3], letter_cells[26 + STAGE1_LETTERS[r.pick[3]] - 'A']);
    EXPECT_EQ(r.key[3], scan_of(STAGE1_LETTERS[r.pick[3]]));
    for (int32_t j = 0; j < 8; j++) {
        // This check relies on the plain-look handles being numbered above the target-look ones.
        EXPECT_GE(r.image[j], letter_cells[26]) << j;
        if (j != 3) {
            EXPECT_EQ(r.pick[j], before.pick[j]) << j;
        }
    }
    // The strike frame already took the first 15-degree step.
    EXPECT_EQ(r.turn_frames, 1);
    ring_frame({});
    EXPECT_EQ(r.state, RING_TURN);
    EXPECT_EQ(r.turn_frames, 2);
    ring_frame({});
    // The third step ends the turn and resets the frame count.
    EXPECT_EQ(r.state, RING_WAIT);
    EXPECT_EQ(r.turn_frames, 0);
    // Three 15-degree steps: every slot turned back by 45 degrees, slot 4 now straight left
    // and showing its target look.
    for (int32_t j = 0; j < 8; j++) EXPECT_NEAR(r.slot_angle[j], (j - 1) * M_PI / 4, 1e-12);
    EXPECT_NEAR(r.slot_x[4], r.centre_x - 32 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.slot_y[4], r.centre_y, 1e-9);
    EXPECT_EQ(r.image[4], letter_cells[STAGE1_LETTERS[r.pick[4]] - 'A']);
    EXPECT_EQ(ring_target_letter(0), STAGE1_LETTERS[r.pick[4]] - 'A');
}

TEST_F(Rings, EightStrikesGoRoundTheRingWithEachTargetAtTheLeft) {
    three_rings();
    const LetterRing& r = rings[0];
    for (int32_t n = 1; n <= 9; n++) {
        // A release comes first because a key held from the last strike does not strike again.
        ring_frame({});  // release, so the next press is a fresh one
        // The key is read from the current target slot, so no forcing is needed and every drawn
        // letter is exercised.
        ring_frame({r.key[cursor_slot[r.cursor]]});
        ring_frame({});
        ring_frame({});
        ASSERT_EQ(r.state, RING_WAIT) << n;
        const int32_t target = cursor_slot[r.cursor];
        EXPECT_EQ(r.cursor, n % 8);
        // Cursor 0 starts at slot 3, so after n strikes the target is slot (3 + n) mod 8; the
        // ninth strike gives slot 4 again.
        EXPECT_EQ(target, (3 + n) % 8);
        EXPECT_NEAR(r.slot_x[target], r.centre_x - 32 * std::sqrt(2.0), 1e-9) << n;
        EXPECT_NEAR(r.slot_y[target], r.centre_y, 1e-9) << n;
        // The angles only decrease; they are never wrapped.
        EXPECT_NEAR(r.slot_angle[0], -n * M_PI / 4, 1e-9);
    }
}

TEST_F(Rings, APressDuringTheTurnIsLost) {
    three_rings();
    force_target(0, 'Q');
    ring_frame({scan_of('Q')});
    // The next target is forced while the ring is still turning, and its plain look is restored
    // because a turning ring shows no target look.
    force_target(0, 'E');  // the next target, fixed while the ring turns
    rings[0].image[cursor_slot[rings[0].cursor]] = letter_cells[26 + 'E' - 'A'];
    const int32_t gauge = hero.gauge;
    // This is the ring's second turning frame, so the press is ignored.
    ring_frame({scan_of('E')});  // pressed in the ring's second turning frame
    // The third turning frame ends the turn while E stays down.
    ring_frame({scan_of('E')});  // still held when the ring waits again
    EXPECT_EQ(rings[0].state, RING_WAIT);
    // E has been held since before the ring began waiting, so it is not a fresh press and nothing
    // is struck.
    ring_frame({scan_of('E')});
    EXPECT_EQ(hero.gauge, gauge);
    EXPECT_EQ(rings[0].cursor, 1);
    ring_frame({});
    ring_frame({scan_of('E')});  // a fresh press strikes
    // Release and press again: that counts as a fresh press, giving one strike and one gauge
    // point.
    EXPECT_EQ(hero.gauge, gauge + 1);
    EXPECT_EQ(rings[0].cursor, 2);
}

TEST_F(Rings, AHeldKeyDoesNotStrikeTheSameLetterAgain) {
    three_rings();
    force_target(0, 'A');
    ring_frame({scan_of('A')});
    // The next target is the same letter, so only freshness can stop the held key from striking.
    force_target(0, 'A');
    // The last two of these five frames fall after the turn, when the ring waits; the held key
    // still strikes nothing.
    for (int32_t f = 0; f < 5; f++) ring_frame({scan_of('A')});
    EXPECT_EQ(rings[0].cursor, 1);
    ring_frame({});
    ring_frame({scan_of('A')});
    EXPECT_EQ(rings[0].cursor, 2);
}

TEST_F(Rings, TheNinthStrikeReplaysTheFirstSwing) {
    set_group({{0, ROW_FRONT, 5000}});  // one ring, so no press strikes twice
    rings_setup_front();
    // The swing counter starts from zero so the expected swing for each strike is (n - 1) mod 8.
    hero.swing_count = 0;
    const LetterRing& r = rings[0];
    for (int32_t n = 1; n <= 9; n++) {
        ring_frame({});
        ring_frame({r.key[cursor_slot[r.cursor]]});
        ring_frame({});
        ring_frame({});
        EXPECT_EQ(hero.anim, HERO_SWING1 + (n - 1) % 8) << n;
    }
    // Nine strikes leave the counter at 9 mod 8 = 1.
    EXPECT_EQ(hero.swing_count, 1);
}

struct GaugeCase {
    GameMode mode;
    int32_t round;
    int32_t gauge_before;
    int32_t gauge_after;
};

// Stage four, normal rounds 15 and above and practice rounds 35 and above, gives two points a
// strike; the cap cuts 299 + 2 and 299 + 1 to 300, and a gauge already at 300 stays there.
TEST_F(Rings, GaugeGainsOneOrTwoInStageFourAndStopsAt300) {
    const GaugeCase cases[] = {
        {MODE_NORMAL, 0, 100, 101},    {MODE_NORMAL, 14, 100, 101},
        {MODE_NORMAL, 15, 100, 102},   {MODE_NORMAL, 19, 0, 2},
        {MODE_PRACTICE, 34, 100, 101}, {MODE_PRACTICE, 35, 100, 102},
        {MODE_PRACTICE, 46, 298, 300}, {MODE_NORMAL, 17, 299, 300},
        {MODE_NORMAL, 3, 299, 300},    {MODE_NORMAL, 3, 300, 300},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " round " << c.round);
        battle_reset(2);
        session.mode = c.mode;
        session.normal_round = session.practice_round = c.round;
        set_group({{0, ROW_FRONT, 1000}});
        rings_setup_front();
        hero.gauge = c.gauge_before;
        // Right after set-up slot 3 holds the target, so its key strikes.
        set_keys({rings[0].key[3]});
        rings_judge_keys();
        EXPECT_EQ(hero.gauge, c.gauge_after);
    }
}

struct DamageCase {
    int32_t skill;
    double defence;
    double hp_after;    // from 1000, hero attack 255
    int32_t sound_slot;
    const int32_t* effect_cells;
};

TEST_F(Rings, NormalDamageMeetsDefenceAndTheSkillIgnoresIt) {
    // Normal damage is attack minus defence, never below zero: 255 - 55 = 200 leaves 800, 255 -
    // 254 = 1 leaves 999, and equal or higher defence leaves 1000 with the strike still counted;
    // the skill always deals 255, leaving 745.
    const DamageCase cases[] = {
        {0, 55, 800, SE_SLASH, effect_normal_cells},
        {0, 254, 999, SE_SLASH, effect_normal_cells},
        {0, 255, 1000, SE_SLASH, effect_normal_cells},  // equal: no damage, still a strike
        {0, 400, 1000, SE_SLASH, effect_normal_cells},
        {1, 55, 745, SE_LIGHTNING, effect_skill_cells},
        {1, 400, 745, SE_LIGHTNING, effect_skill_cells},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " defence " << c.defence);
        battle_reset(4);
        skill_mode = c.skill;
        // The last field is the member's defence.
        set_group({{0, ROW_FRONT, 1000, E_AT_SLASH, 150, 120, c.defence}});
        rings_setup_front();
        rec_clear_log();
        set_keys({rings[0].key[3]});
        rings_judge_keys();
        const EnemyUnit& m = current_group.members[0];
        EXPECT_EQ(m.hp, c.hp_after);
        EXPECT_EQ(m.state, ENEMY_STRUCK);
        EXPECT_EQ(m.react_active[31], 1);
        EXPECT_EQ(hero.gauge, 101);
        EXPECT_EQ(hero.anim, HERO_SWING1);
        EXPECT_EQ(rec_count(REC_PLAY), 1);
        EXPECT_EQ(count_plays_of_slot(c.sound_slot), 1);
        ASSERT_EQ(effects_running(), 1);
        EXPECT_EQ(effects[0].cells, c.effect_cells);
        EXPECT_EQ(rings[0].state, RING_TURN);
    }
}

TEST_F(Rings, HpGoesBelowZeroAndTheRingKeepsTakingStrikes) {
    set_group({{0, ROW_FRONT, 100}});
    rings_setup_front();
    const LetterRing& r = rings[0];
    for (int32_t n = 0; n < 2; n++) {
        ring_frame({});
        ring_frame({r.key[cursor_slot[r.cursor]]});
        ring_frame({});
        ring_frame({});
    }
    // Two strikes of 200 take 100 hp to -300; nothing clamps it, and the member stays struck
    // rather than dying.
    EXPECT_EQ(current_group.members[0].hp, 100 - 2 * 200);
    EXPECT_EQ(current_group.members[0].state, ENEMY_STRUCK);
}

TEST_F(Rings, WithEffectsOffStrikesStillDamageSoundAndShake) {
    battle_reset(9);
    effects_on = 0;
    set_group({{0, ROW_FRONT, 1000}});
    rings_setup_front();
    // Only the refill draws a number: the next draw after it is the seed's following one.
    battle_reset(9);
    for (int32_t i = 0; i < 8; i++) rand_upto(8);  // set-up
    rand_upto(8);                                  // refill
    const int32_t next = rand_upto(1000);
    battle_reset(9);
    effects_on = 0;
    set_group({{0, ROW_FRONT, 1000}});
    rings_setup_front();
    rec_clear_log();
    set_keys({rings[0].key[3]});
    rings_judge_keys();
    EXPECT_EQ(effects_running(), 0);
    EXPECT_EQ(current_group.members[0].hp, 800);
    EXPECT_EQ(count_plays_of_slot(SE_SLASH), 1);
    EXPECT_EQ(current_group.members[0].state, ENEMY_STRUCK);
    // The draw after the strike matches, so a strike with effects off makes exactly one random
    // draw.
    EXPECT_EQ(rand_upto(1000), next);
}

// Active reaction slots keep their phase, count and offset; idle slots restart at angle 0 but keep
// their offset and count, and afterward every slot is active.
TEST_F(Rings, AStrikeStartsOnlyIdleReactionSlots) {
    set_group({{0, ROW_FRONT, 1000}});
    EnemyUnit& m = current_group.members[0];
    m.react_active[5] = 1;
    m.react_angle[5] = 2.5;
    m.react_count[5] = 7;
    m.react_offset[5] = -3;
    m.react_angle[6] = 1.0;  // idle: its phase restarts
    m.react_offset[6] = 4;   // offsets and counts are left as they are
    enemy_struck(0);
    EXPECT_EQ(m.state, ENEMY_STRUCK);
    EXPECT_EQ(m.react_angle[5], 2.5);
    EXPECT_EQ(m.react_count[5], 7);
    EXPECT_EQ(m.react_offset[5], -3);
    EXPECT_EQ(m.react_active[6], 1);
    EXPECT_EQ(m.react_angle[6], 0);
    EXPECT_EQ(m.react_offset[6], 4);
    for (int32_t j = 0; j < REACT_SLOTS; j++) EXPECT_EQ(m.react_active[j], 1);
}

TEST_F(Rings, TheKeyboardGuideFollowsRingZeroAfterItsTurn) {
    session.mode = MODE_PRACTICE;
    set_group({{0, ROW_FRONT, 1000}, {1, ROW_FRONT, 1000}});
    rings_setup_front();
    force_target(0, 'Z');
    // Set-up leaves the guide on ring 1, the last ring set up, so it is pointed at ring 0's forced
    // letter by hand.
    guide_letter = 'Z' - 'A';
    ring_frame({scan_of('Z')});
    force_target(0, 'X');
    rings[0].image[cursor_slot[rings[0].cursor]] = letter_cells[26 + 'X' - 'A'];
    EXPECT_EQ(guide_letter, 'Z' - 'A');  // still the letter just struck while turning
    ring_frame({});
    EXPECT_EQ(guide_letter, 'Z' - 'A');
    ring_frame({});
    // The guide moves only when ring 0's third turning step ends the turn.
    EXPECT_EQ(guide_letter, 'X' - 'A');
    // Ring 1's turn leaves the guide alone.
    force_target(1, 'C');
    ring_frame({scan_of('C')});
    ring_frame({});
    ring_frame({});
    EXPECT_EQ(guide_letter, 'X' - 'A');
}

}  // namespace
