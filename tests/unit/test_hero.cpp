// The hero: animation cells and end rules, the mirrored draw, the HP bar and gauge figure by
// scene, the command screen's keys and prompts, the run-in, the advance and the walk home.
#include <vector>

#include "app/scenes.h"
#include "assets/asset_table.h"
#include "battle/enemy_turn.h"
#include "battle/round_flow.h"
#include "battle_fixture.h"

namespace {

using namespace battle_test;

class Hero : public BattleTest {
protected:
    // The cell index drawn by the last hero_draw.
    int32_t drawn_cell() {
        for (int32_t i = rec_log.count - 1; i >= 0; i--)
            if (rec_log.events[i].kind == REC_DRAW_MIRRORED)
                return cell_of_draw(hero_cells, HERO_CELL_COUNT, i);
        return -1;
    }
    int32_t animate() {
        rec_clear_log();
        hero_animate_step();
        hero_draw();
        return drawn_cell();
    }
    // Two members: a front-row one in slot 0 and a back-row one in slot 1.
    void front_and_back(bool front_standing) {
        set_group({{0, ROW_FRONT, 500}, {1, ROW_BACK, 500}});
        if (!front_standing) {
            current_group.members[0].state = ENEMY_DYING;
            current_group.members[0].hp = 0;
            session.enemies_alive = 1;
        }
        ASSERT_EQ(front_row_standing(), front_standing);
    }
};

struct AnimCase {
    int32_t anim;
    int32_t first, last;
};

TEST_F(Hero, EveryStateStartsAtItsFirstCellAndShowsEachForFourFrames) {
    const AnimCase cases[] = {
        {HERO_IDLE, 96, 99},    {HERO_RUN, 8, 11},      {HERO_SWING1, 64, 67},
        {HERO_SWING1 + 1, 68, 71}, {HERO_SWING1 + 4, 80, 83}, {HERO_SWING8, 92, 95},
        {HERO_RETURN, 12, 15},  {HERO_HURT1, 32, 35},   {HERO_HURT2, 36, 39},
        {HERO_DOWN, 44, 47},
    };
    for (const AnimCase& c : cases) {
        SCOPED_TRACE(c.anim);
        battle_reset(1);
        hero.anim = HeroAnim(c.anim);
        hero.anim_frame = 0;  // outside every range: the state starts at its first cell
        EXPECT_EQ(animate(), c.first);
        EXPECT_EQ(hero.anim_frame, c.first);
        // Quarter-cell steps: the first three cells for four frames each, then the last.
        for (int32_t f = 1; f <= 12; f++) EXPECT_EQ(animate(), c.first + f / 4) << f;
        EXPECT_EQ(hero.anim_frame, c.last);
        EXPECT_EQ(hero.anim, c.anim);
    }
}

struct EndCase {
    int32_t anim;
    Scene scene;
    uint8_t pending;
    int32_t anim_after;    // after the 14th call, the one whose step passes the last cell
    double frame_after;
    int32_t cell_after;    // drawn in that call
    int32_t cell_next;     // drawn in the 15th call
};

TEST_F(Hero, EndRulesWhenTheLastCellIsPassed) {
    const EndCase cases[] = {
        // Loops: the passing frame still shows the last cell; the next one restarts.
        {HERO_IDLE, SCENE_ATTACK, 0, HERO_IDLE, 99.25, 99, 96},
        {HERO_RUN, SCENE_COMMAND, 0, HERO_RUN, 11.25, 11, 8},
        {HERO_RETURN, SCENE_ATTACK, 0, HERO_RETURN, 15.25, 15, 12},
        // Swings end in idle only while a strike is pending; otherwise they loop.
        {HERO_SWING1 + 2, SCENE_ATTACK, 1, HERO_IDLE, 96, 96, 96},
        {HERO_SWING1 + 2, SCENE_ATTACK, 0, HERO_SWING1 + 2, 75.25, 75, 72},
        {HERO_HURT1, SCENE_ENEMY_TURN, 0, HERO_IDLE, 96, 96, 96},
        {HERO_HURT2, SCENE_EFFECT_WAIT, 0, HERO_IDLE, 96, 96, 96},
        {HERO_DOWN, SCENE_DEFEAT, 0, HERO_DOWN, 47, 47, 47},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.anim << " pending " << int(c.pending));
        battle_reset(1);
        session.scene = c.scene;
        hero.anim = HeroAnim(c.anim);
        hero.anim_frame = -1;
        hero.swing_pending = c.pending;
        for (int32_t f = 0; f < 13; f++) animate();
        EXPECT_EQ(animate(), c.cell_after);
        EXPECT_EQ(hero.anim, c.anim_after);
        EXPECT_EQ(hero.anim_frame, c.frame_after);
        EXPECT_EQ(hero.swing_pending, 0);
        EXPECT_EQ(animate(), c.cell_next);
    }
    // The fallen hero holds his last cell however long the defeat screen lasts.
    for (int32_t f = 0; f < 100; f++) ASSERT_EQ(animate(), 47);
}

TEST_F(Hero, ReturnBecomesIdleOnTheRoundClearScreen) {
    session.scene = SCENE_ROUND_CLEAR;
    hero.anim = HERO_RETURN;
    hero.anim_frame = 13.5;
    EXPECT_EQ(animate(), 96);
    EXPECT_EQ(hero.anim, HERO_IDLE);
}

TEST_F(Hero, DrawnMirroredAroundHisCentreWithTheScroll) {
    session.scene = SCENE_ATTACK;
    hero.x = 204.9;
    hero.entry_offset = -100.5;
    hero.y = 240.7;
    session.scroll_x = 40;
    hero_animate_step();
    hero_draw();
    const RecEvent* e = rec_find_draw(hero_cells[96]);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, REC_DRAW_MIRRORED);
    EXPECT_EQ(e->x1, 104 - 40 - 72);  // trunc(204.9 - 100.5) - scroll - half the cell
    EXPECT_EQ(e->y1, 240 - 48);
    EXPECT_EQ(e->transparent, 1);
}

struct SceneCase {
    Scene scene;
    bool hp_bar;
    bool gauge;
};

TEST_F(Hero, HpBarAndGaugeFigureOnlyInTheirScenes) {
    const SceneCase cases[] = {
        {SCENE_ENEMY_ENTRY, true, true}, {SCENE_COMMAND, true, true},
        {SCENE_ATTACK, false, true},     {SCENE_ENEMY_TURN, true, true},
        {SCENE_EFFECT_WAIT, true, true}, {SCENE_ROUND_CLEAR, false, false},
        {SCENE_DEFEAT, false, false},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        battle_reset(1);
        session.scene = c.scene;
        hero.gauge = 7;
        hero_animate_step();
        hero_draw();
        EXPECT_EQ(rec_count(REC_RECT), c.hp_bar ? 3 : 0);
        EXPECT_EQ(rec_count_draws_of(gauge_digits[7]), c.gauge ? 1 : 0);
    }
}

struct BarCase {
    double hp;
    int32_t green_width;
};

TEST_F(Hero, HpBarGreenPartFollowsTheShareOfHp) {
    const BarCase cases[] = {{0, 0}, {1, 0}, {2.1, 1}, {100, 48}, {199, 95}, {200, 96}};
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.hp);
        battle_reset(1);
        session.scene = SCENE_COMMAND;
        hero.x = 64;
        hero.y = 240;
        hero.hp = c.hp;
        hero_animate_step();
        hero_draw();
        ASSERT_EQ(rec_count(REC_RECT), 3);
        const RecEvent* rects[3];
        int32_t n = 0;
        for (int32_t i = 0; i < rec_log.count; i++)
            if (rec_log.events[i].kind == REC_RECT) rects[n++] = &rec_log.events[i];
        const int32_t x0 = 64 - 22;
        const uint32_t colours[3] = {0xFF4040, 0x40FF40, 0x141414};
        const int32_t rights[3] = {x0 + 96, x0 + c.green_width, x0 + 96};
        const int32_t filled[3] = {1, 1, 0};
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_EQ(rects[i]->x1, x0);
            EXPECT_EQ(rects[i]->y1, 240 + 52);
            EXPECT_EQ(rects[i]->x2, rights[i]) << i;
            EXPECT_EQ(rects[i]->y2, 240 + 57);
            EXPECT_EQ(rects[i]->colour, colours[i]);
            EXPECT_EQ(rects[i]->filled, filled[i]);
        }
    }
}

TEST_F(Hero, GaugeFigureShowsEveryDigit) {
    session.scene = SCENE_ATTACK;
    hero.x = 320;
    hero.gauge = 300;
    hero_animate_step();
    hero_draw();
    int32_t xs[3], n = 0;
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        const int32_t d = cell_of_draw(gauge_digits, 13, i);
        if (d < 0) continue;
        ASSERT_LT(n, 3);
        EXPECT_EQ(d, n == 0 ? 3 : 0);
        EXPECT_EQ(e.y1, 240 - 32);
        xs[n++] = e.x1;
    }
    ASSERT_EQ(n, 3);
    EXPECT_EQ(xs[0], 320 - 56);
    EXPECT_EQ(xs[1], 320 - 48);
    EXPECT_EQ(xs[2], 320 - 40);
}

struct CommandCase {
    const char* name;
    int32_t key1, key2;  // 0: none
    int32_t gauge;
    bool held_before;    // the keys were already down in the previous frame
    HeroAnim anim;
    int32_t skill;
    int32_t gauge_after;
    int32_t sound_slot;  // -1: no sound
};

TEST_F(Hero, CommandKeys) {
    const CommandCase cases[] = {
        {"F", KEY_F, 0, 50, false, HERO_RUN, 0, 50, SE_LIGHTNING},
        {"F and J: F wins", KEY_F, KEY_J, 150, false, HERO_RUN, 0, 150, SE_LIGHTNING},
        {"J with exactly 100", KEY_J, 0, 100, false, HERO_RUN, 1, 0, SE_POWER_UP},
        {"J with 300", KEY_J, 0, 300, false, HERO_RUN, 1, 200, SE_POWER_UP},
        {"J with 99", KEY_J, 0, 99, false, HERO_IDLE, 7, 99, -1},
        {"F held from before", KEY_F, 0, 100, true, HERO_IDLE, 7, 100, -1},
        {"J held from before", KEY_J, 0, 100, true, HERO_IDLE, 7, 100, -1},
        {"another key", KEY_SPACE, 0x1E, 100, false, HERO_IDLE, 7, 100, -1},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        battle_reset(1);
        session.scene = SCENE_COMMAND;
        hero.x = 64;
        hero.gauge = c.gauge;
        skill_mode = 7;  // left alone unless a command is taken
        if (c.held_before) set_keys({c.key1, c.key2});
        set_keys({c.key1, c.key2});
        rec_clear_log();
        hero_command_step();
        EXPECT_EQ(hero.anim, c.anim);
        EXPECT_EQ(skill_mode, c.skill);
        EXPECT_EQ(hero.gauge, c.gauge_after);
        EXPECT_EQ(rec_count(REC_PLAY), c.sound_slot < 0 ? 0 : 1);
        if (c.sound_slot >= 0) {
            EXPECT_EQ(count_plays_of_slot(c.sound_slot), 1);
        }
        EXPECT_EQ(hero.x, 64);  // the run starts next frame
    }
}

TEST_F(Hero, CommandsAreIgnoredDuringTheRunAndFelledEnemiesLeaveWhenIdle) {
    set_group({{0, ROW_FRONT, 0}, {1, ROW_FRONT, -5}, {2, ROW_FRONT, 0.5}});
    session.scene = SCENE_COMMAND;
    hero.x = 64;
    hero.anim = HERO_RUN;
    skill_mode = 0;
    set_keys({KEY_J});
    hero_command_step();
    EXPECT_EQ(skill_mode, 0);
    EXPECT_EQ(hero.gauge, 100);
    EXPECT_EQ(hero.x, 76);
    EXPECT_EQ(current_group.members[0].state, ENEMY_READY);  // only while idle

    hero.anim = HERO_IDLE;
    set_keys({});
    hero_command_step();
    EXPECT_EQ(current_group.members[0].state, ENEMY_GONE);
    EXPECT_EQ(current_group.members[1].state, ENEMY_GONE);
    EXPECT_EQ(current_group.members[2].state, ENEMY_READY);
}

struct RunCase {
    double start_x;
    bool front_standing;
    int32_t steps;
    double spot;
};

TEST_F(Hero, RunInEndsOnTheFirstStepPastTheSpot) {
    const RunCase cases[] = {{64, true, 22, 320}, {64, false, 34, 460}, {204, false, 22, 460}};
    for (const RunCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start_x << " standing " << c.front_standing);
        battle_reset(1);
        front_and_back(c.front_standing);
        session.scene = SCENE_COMMAND;
        hero.x = c.start_x;
        hero.anim = HERO_RUN;
        int32_t steps = 0;
        while (session.scene == SCENE_COMMAND && steps < 100) {
            hero_command_step();
            steps++;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(session.scene, SCENE_ATTACK);
        EXPECT_EQ(hero.x, c.spot);
        EXPECT_EQ(hero.anim, HERO_IDLE);
        // The rings of the front row are set up on arrival.
        EXPECT_EQ(rings[0].state, c.front_standing ? RING_WAIT : RING_OFF);
        EXPECT_EQ(rings[1].state, RING_OFF);
    }
}

TEST_F(Hero, CommandScreenPromptsAndTheDimmedSkill) {
    for (int32_t gauge : {99, 100}) {
        SCOPED_TRACE(gauge);
        battle_reset(1);
        session.scene = SCENE_COMMAND;
        session.attack_timer = 17;
        hero.gauge = gauge;
        scene_frame(SCENE_COMMAND);
        EXPECT_EQ(session.attack_timer, 600);
        const RecEvent* f_key = rec_find_draw(key_icons[ICON_KEY_F]);
        const RecEvent* j_key = rec_find_draw(key_icons[ICON_KEY_J]);
        const RecEvent* icon = rec_find_draw(skill_icon_cells[0]);
        ASSERT_TRUE(f_key && j_key && icon);
        EXPECT_EQ(f_key->x1, 156);
        EXPECT_EQ(f_key->y1, 260);
        EXPECT_EQ(j_key->x1, 228);
        EXPECT_EQ(j_key->y1, 260);
        EXPECT_EQ(icon->kind, REC_DRAW_STRETCHED);
        EXPECT_EQ(icon->x1, 208);
        EXPECT_EQ(icon->y1, 196);
        EXPECT_EQ(icon->x2, 272);
        EXPECT_EQ(icon->y2, 260);
        const int32_t alpha = gauge < 100 ? 128 : 0;
        EXPECT_EQ(f_key->blend_mode, 0);
        EXPECT_EQ(icon->blend_mode, gauge < 100 ? 1 : 0);
        EXPECT_EQ(icon->blend_alpha, alpha);
        EXPECT_EQ(j_key->blend_alpha, alpha);
        EXPECT_EQ(rec_count(REC_BLEND), gauge < 100 ? 2 : 0);
        // Both command markers, mirrored, the second one dimmed with the skill.
        int32_t markers = 0;
        for (int32_t i = 0; i < rec_log.count; i++) {
            const RecEvent& e = rec_log.events[i];
            if (e.handle != images.command_marker) continue;
            EXPECT_EQ(e.kind, REC_DRAW_MIRRORED);
            EXPECT_EQ(e.x1, markers == 0 ? 156 : 228);
            EXPECT_EQ(e.y1, 228);
            EXPECT_EQ(e.blend_alpha, markers == 0 ? 0 : alpha);
            markers++;
        }
        EXPECT_EQ(markers, 2);
        // The cost "100" under the skill prompt is never dimmed.
        int32_t cost = 0;
        for (int32_t i = 0; i < rec_log.count; i++) {
            const RecEvent& e = rec_log.events[i];
            const int32_t d = cell_of_draw(gauge_digits, 13, i);
            if (d < 0 || e.y1 != 304) continue;
            EXPECT_EQ(d, cost == 0 ? 1 : 0);
            EXPECT_EQ(e.x1, 228 + 8 * cost);
            EXPECT_EQ(e.blend_mode, 0);
            cost++;
        }
        EXPECT_EQ(cost, 3);
    }
}

TEST_F(Hero, SkillIconCyclesThroughItsTenCells) {
    session.scene = SCENE_COMMAND;
    std::vector<int32_t> shown;
    for (int32_t f = 0; f < 38; f++) {
        rec_clear_log();
        scene_frame(SCENE_COMMAND);
        for (int32_t i = 0; i < rec_log.count; i++)
            if (rec_log.events[i].kind == REC_DRAW_STRETCHED)
                shown.push_back(cell_of_draw(skill_icon_cells, 10, i));
    }
    ASSERT_EQ(shown.size(), 38u);
    // Cells 0 to 8 for four frames each, cell 9 for one, then round again.
    for (int32_t f = 0; f < 37; f++) EXPECT_EQ(shown[f], f / 4) << f;
    EXPECT_EQ(shown[37], 0);
}

TEST_F(Hero, AdvanceScrollsWithTheFieldAndSetsUpTheBackRow) {
    front_and_back(false);
    current_group.members[1].row = ROW_FRONT;  // as the front row's fall leaves it
    session.scene = SCENE_ATTACK;
    session.attack_timer = 300;
    hero.x = 320;
    hero.anim = HERO_RUN;
    int32_t frames = 0;
    while (hero.anim == HERO_RUN && frames < 100) {
        hero_command_step();
        frames++;
        if (hero.anim == HERO_RUN) {
            EXPECT_EQ(hero.x - session.scroll_x, 320);  // same place on the screen
            EXPECT_EQ(rings[1].state, RING_OFF);        // rings only on arrival
        }
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(hero.x, 460);
    EXPECT_EQ(session.scroll_x, 140);
    EXPECT_EQ(rings[1].state, RING_WAIT);
    EXPECT_EQ(rings[0].state, RING_OFF);
}

struct HomeCase {
    double start_x;
    bool front_standing;
    int32_t steps;
    double home;
    int32_t scroll;
};

TEST_F(Hero, TimeUpThenTheWalkHomeWithStrictComparisons) {
    const HomeCase cases[] = {
        {320, true, 22, 64, 0},
        {76, true, 2, 64, 0},   // lands exactly on 64: one more step before the clamp
        {460, false, 22, 204, 140},
        {216, false, 2, 204, 140},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start_x << " standing " << c.front_standing);
        battle_reset(1);
        front_and_back(c.front_standing);
        session.scene = SCENE_ATTACK;
        session.scroll_x = c.scroll == 140 ? 130 : 0;
        session.turn_index = 3;
        ring_setup(1, 500, 200);
        hero.x = c.start_x;
        hero.anim = HERO_SWING1;

        session.attack_timer = 1;
        hero_time_up_step();
        EXPECT_EQ(hero.anim, HERO_SWING1);
        EXPECT_EQ(rings[1].state, RING_WAIT);

        session.attack_timer = 0;  // the 600th frame: time is up, no step yet
        hero_time_up_step();
        EXPECT_EQ(hero.anim, HERO_RETURN);
        EXPECT_EQ(rings[1].state, RING_OFF);
        EXPECT_EQ(hero.x, c.start_x);

        int32_t steps = 0;
        while (session.scene == SCENE_ATTACK && steps < 100) {
            session.attack_timer -= 1;
            hero_time_up_step();
            steps++;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(hero.x, c.home);
        EXPECT_EQ(hero.anim, HERO_IDLE);
        EXPECT_EQ(session.scroll_x, c.scroll);
        EXPECT_EQ(session.turn_index, 0);
        EXPECT_EQ(session.scene, SCENE_ENEMY_TURN);
    }
}

TEST_F(Hero, TimeRunningOutDuringTheAdvanceSendsTheHeroHomeTo204) {
    front_and_back(false);
    current_group.members[1].row = ROW_FRONT;
    session.scene = SCENE_ATTACK;
    session.attack_timer = 5;
    hero.x = 320;
    hero.anim = HERO_RUN;
    // The order of an attack frame: timer bar, advance, ..., time-up.
    int32_t frames = 0;
    double furthest = 0;
    while (session.scene == SCENE_ATTACK && frames < 200) {
        session.attack_timer -= 1;
        hero_command_step();
        hero_time_up_step();
        if (hero.x > furthest) furthest = hero.x;
        frames++;
        if (session.attack_timer == 0) {
            EXPECT_EQ(hero.anim, HERO_RETURN);
        }
    }
    EXPECT_LT(furthest, 460);       // the advance never finished
    EXPECT_EQ(rings[1].state, RING_OFF);
    EXPECT_EQ(session.scene, SCENE_ENEMY_TURN);
    EXPECT_EQ(hero.x, 204);
    EXPECT_EQ(session.scroll_x, 140);
}

}  // namespace

namespace {

using namespace battle_test;

// The last enemy's shake ends, and it falls, in the very frame the hero would get home from his
// walk: the round is cleared, not handed to an enemy turn with nobody left to act or to fall, and
// the won field stays where it was (no step home, no scroll to the back row's place).
TEST_F(Hero, LastFallDuringTheWalkHomeClearsTheRoundWhereItStands) {
    set_group({{0, ROW_FRONT, 500}});
    EnemyUnit& m = current_group.members[0];
    m.hp = -10;
    m.state = ENEMY_STRUCK;
    for (int32_t j = 0; j < REACT_SLOTS; j++) {
        m.react_active[j] = 1;
        m.react_count[j] = 17;  // the shake ends on its next step
    }
    session.scene = SCENE_ATTACK;
    session.attack_timer = -5;  // walking home
    hero.anim = HERO_RETURN;
    hero.x = 210;               // one 12-pixel step from home (204 once nobody stands in front)
    scene_frame(SCENE_ATTACK);
    EXPECT_EQ(session.enemies_alive, 0);
    EXPECT_EQ(session.scene, SCENE_ROUND_CLEAR);
    EXPECT_EQ(hero.x, 210);
    EXPECT_EQ(session.scroll_x, 0);
}

// The asset table says which hero cells are ever drawn (the others take no picture memory and
// draw nothing): every state's cells, through its end rules, must be exactly those.
TEST_F(Hero, TheCellsEveryStateDrawsAreExactlyTheAssetTablesDrawnCells) {
    uint64_t drawn[HERO_CELL_COUNT / 64 + 1] = {};
    for (int32_t anim = 0; anim <= HERO_DOWN; anim++) {
        for (const Scene scene : {SCENE_ATTACK, SCENE_ROUND_CLEAR}) {
            for (const int32_t pending : {0, 1}) {
                session.scene = scene;
                hero.anim = HeroAnim(anim);
                hero.anim_frame = -1;   // any state starts at its first cell
                hero.swing_pending = pending;
                for (int32_t step = 0; step < 80; step++) {
                    const int32_t cell = animate();
                    ASSERT_GE(cell, 0);
                    drawn[cell / 64] |= uint64_t(1) << (cell % 64);
                }
            }
        }
    }
    for (int32_t first = 0; first < HERO_CELL_COUNT; first += 16) {
        const ImageRow* row = image_row_for(hero_cells + first);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->total, 16);
        EXPECT_EQ((drawn[first / 64] >> (first % 64)) & 0xFFFF, row->drawn_cells & 0xFFFF)
            << row->path;
    }
}

}  // namespace
