// The effect pool: kinds and their cell ranges, the quarter-cell timing, the full pool, the
// random strike row and the effect-wait scene that ends one frame after the pool empties.
#include <set>
#include <vector>

#include "assets/asset_table.h"
#include "battle_fixture.h"

namespace {

using namespace battle_test;

class Effects : public BattleTest {};

// Runs pool passes until slot 0 is free; returns the cells drawn, in order.
std::vector<int32_t> play_out_slot0(const int32_t* table, int32_t n) {
    std::vector<int32_t> shown;
    for (int32_t pass = 0; pass < 200 && effects[0].active; pass++) {
        rec_clear_log();
        draw_effects();
        effects_step_all();
        shown.push_back(cell_of_draw(table, n, 0));
    }
    return shown;
}

TEST_F(Effects, FiveCellEffectShowsEachCellFourFramesAndTheLastOnce) {
    effect_spawn(300, 200, EFFECT_SLASH);  // cells 10..14, spawned in frame 0
    const std::vector<int32_t> shown = play_out_slot0(effect_slash_cells, 15);
    ASSERT_EQ(shown.size(), 17u);
    for (int32_t frame = 1; frame <= 17; frame++)
        EXPECT_EQ(shown[frame - 1], 10 + (frame - 1) / 4) << "frame " << frame;
    // Free after frame 17's pass, and a freed slot is zeroed.
    EXPECT_EQ(effects[0].active, 0);
    EXPECT_EQ(effects[0].cells, nullptr);
    EXPECT_EQ(effects_running(), 0);
}

struct KindCase {
    int32_t kind;
    const int32_t* table;
    int32_t table_size;
    int32_t first, last;
    int32_t passes;
};

TEST_F(Effects, EveryEnemyKindPlaysItsRangeForItsLength) {
    const KindCase cases[] = {
        {EFFECT_SLASH, effect_slash_cells, 15, 10, 14, 17},
        {EFFECT_STRIKE, effect_hammer_cells, 20, 0, 4, 17},
        {EFFECT_STRIKE2, effect_hammer_cells, 20, 10, 14, 17},
        {EFFECT_FIRE, effect_fire_cells, 25, 0, 14, 57},
        {EFFECT_ICE, effect_ice_cells, 15, 5, 14, 37},
        {EFFECT_THUN, effect_thunder_cells, 20, 15, 19, 17},
        {EFFECT_L_BOSS, effect_explosion_cells, 25, 0, 24, 33},  // three times as fast
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        effects_clear();
        effect_spawn(100, 100, c.kind);
        EXPECT_EQ(effects[0].width, 192);
        EXPECT_EQ(effects[0].height, 192);
        const std::vector<int32_t> shown = play_out_slot0(c.table, c.table_size);
        ASSERT_EQ(int32_t(shown.size()), c.passes);
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.last);
    }
}

TEST_F(Effects, ExplosionVisitsQuarterPositionsAtThreeTimesSpeed) {
    effect_spawn(100, 100, EFFECT_L_BOSS);
    const std::vector<int32_t> shown = play_out_slot0(effect_explosion_cells, 25);
    ASSERT_EQ(shown.size(), 33u);
    // Positions 0, 0.75, 1.5, ... 24.0: the cell shown in pass p is trunc(0.75 p).
    for (int32_t p = 0; p < 33; p++) EXPECT_EQ(shown[p], (3 * p) / 4) << "pass " << p;
}

TEST_F(Effects, DrawnCentredOnTheFieldPointAndMovedByTheScroll) {
    effect_spawn(300.9, 200.7, EFFECT_STRIKE);
    session.scroll_x = 40;
    draw_effects();
    effects_step_all();
    ASSERT_EQ(rec_count(REC_DRAW), 1);
    EXPECT_EQ(rec_log.events[0].x1, 300 - 96 - 40);
    EXPECT_EQ(rec_log.events[0].y1, 200 - 96);
    EXPECT_EQ(rec_log.events[0].transparent, 1);
    rec_clear_log();
    session.scroll_x = 140;
    draw_effects();
    effects_step_all();
    EXPECT_EQ(rec_log.events[0].x1, 300 - 96 - 140);
}

TEST_F(Effects, StrikeKindsDrawTheirRowBeforeSearchingThePool) {
    // The rows the seed will give, read from a fresh copy of the same seed.
    constexpr int32_t N = 120;
    int32_t rows[N];
    battle_reset(7);
    for (int32_t& r : rows) r = rand_upto(1999) / 250;
    battle_reset(7);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < N; i++) {
        const int32_t kind = i % 2 ? EFFECT_HERO_SKILL : EFFECT_HERO_NORMAL;
        effects_clear();
        effect_spawn(0, 0, kind);
        ASSERT_EQ(effects[0].first_frame, 5 * rows[i]) << i;
        ASSERT_EQ(effects[0].last_frame, 5 * rows[i] + 4);
        EXPECT_EQ(effects[0].cells, kind == EFFECT_HERO_SKILL ? effect_skill_cells
                                                               : effect_normal_cells);
        seen.insert(rows[i]);
    }
    EXPECT_EQ(seen.size(), 8u);  // all eight rows, plain and mirrored, come up
}

TEST_F(Effects, FullPoolDropsASpawnButStillUsesTheRandomNumber) {
    // 31 long fire effects with one short slash in slot 7.
    for (int32_t i = 0; i < EFFECT_SLOTS; i++)
        effect_spawn(i, 0, i == 7 ? EFFECT_SLASH : EFFECT_FIRE);
    ASSERT_EQ(effects_running(), 32);
    EffectSlot before[EFFECT_SLOTS];
    for (int32_t i = 0; i < EFFECT_SLOTS; i++) before[i] = effects[i];

    battle_reset(3);  // the same seed, so the next draws are known
    rand_upto(1999);  // the draw the dropped strike effect will use
    const int32_t next = rand_upto(1999);
    battle_reset(3);
    for (int32_t i = 0; i < EFFECT_SLOTS; i++) effects[i] = before[i];
    effect_spawn(999, 999, EFFECT_HERO_NORMAL);
    effect_spawn(999, 999, EFFECT_STRIKE);
    for (int32_t i = 0; i < EFFECT_SLOTS; i++) {
        EXPECT_EQ(effects[i].x, before[i].x);
        EXPECT_EQ(effects[i].frame, before[i].frame);
        EXPECT_EQ(effects[i].first_frame, before[i].first_frame);
    }
    EXPECT_EQ(rand_upto(1999), next);

    // Once the slash ends, the next spawn takes its slot, the lowest free one.
    for (int32_t pass = 0; pass < 17; pass++) {
        draw_effects();
        effects_step_all();
    }
    EXPECT_EQ(effects[7].active, 0);
    EXPECT_EQ(effects_running(), 31);
    effect_spawn(555, 0, EFFECT_THUN);
    EXPECT_EQ(effects[7].active, 1);
    EXPECT_EQ(effects[7].x, 555);
    EXPECT_EQ(effects[7].first_frame, 15);
}

TEST_F(Effects, UnknownKindsTakeNoSlotAndDrawNoNumber) {
    battle_reset(5);
    const int32_t expected = rand_upto(1999);
    battle_reset(5);
    for (int32_t kind : {0, -1, 10, 1000}) effect_spawn(10, 10, kind);
    EXPECT_EQ(effects_running(), 0);
    EXPECT_EQ(rand_upto(1999), expected);
}

TEST_F(Effects, ClearFreesEverySlot) {
    for (int32_t i = 0; i < 40; i++) effect_spawn(i, i, EFFECT_ICE);
    effects_clear();
    EXPECT_EQ(effects_running(), 0);
    draw_effects();
    effects_step_all();
    EXPECT_EQ(rec_count(REC_DRAW), 0);
}

TEST_F(Effects, HigherSlotsAreDrawnOverLowerOnes) {
    effect_spawn(10, 0, EFFECT_SLASH);
    effect_spawn(20, 0, EFFECT_STRIKE);
    draw_effects();
    effects_step_all();
    ASSERT_EQ(rec_count(REC_DRAW), 2);
    EXPECT_EQ(rec_log.events[0].handle, effect_slash_cells[10]);
    EXPECT_EQ(rec_log.events[1].handle, effect_hammer_cells[0]);
}

// The wait scene ends on the first frame that begins with an empty pool, wherever the last
// effect sat.
TEST_F(Effects, WaitSceneEndsOneFrameAfterTheLastEffectFrees) {
    for (int32_t slot : {0, 13, 31}) {
        SCOPED_TRACE(slot);
        effects_clear();
        // Fill the slots below `slot` and then free them, so the effect lands in `slot`.
        for (int32_t i = 0; i <= slot; i++) effect_spawn(0, 0, EFFECT_SLASH);
        for (int32_t i = 0; i < slot; i++) effects[i] = EffectSlot{};
        session.scene = SCENE_EFFECT_WAIT;
        int32_t frame = 0;
        while (session.scene == SCENE_EFFECT_WAIT && frame < 100) {
            frame++;
            draw_effects();
            effects_wait_step();
            if (frame == 17) {
                EXPECT_EQ(effects_running(), 0);  // freed in this pass ...
                EXPECT_EQ(session.scene, SCENE_EFFECT_WAIT);  // ... but counted next frame
            }
        }
        EXPECT_EQ(frame, 18);
        EXPECT_EQ(session.scene, SCENE_COMMAND);
    }
}

TEST_F(Effects, WaitSceneWithAnEmptyPoolEndsAtOnce) {
    session.scene = SCENE_EFFECT_WAIT;
    draw_effects();
    effects_wait_step();
    EXPECT_EQ(session.scene, SCENE_COMMAND);
}

// The asset table says which effect cells the battle ever draws (the others take no picture
// memory and draw nothing); every kind's cells, and every row of the hero's strikes, must be
// exactly those: a cell played but not listed would vanish, one listed but never played wastes
// memory.
TEST_F(Effects, TheCellsEveryKindPlaysAreExactlyTheAssetTablesDrawnCells) {
    struct Played {
        const ImageRow* row;
        uint64_t cells;
    };
    std::vector<Played> played;
    auto note = [&](const int32_t* cell) {
        for (const ImageRow& r : image_rows()) {
            if (r.total == 0 || cell < r.out || cell >= r.out + r.total) continue;
            const int32_t i = int32_t(cell - r.out);
            ASSERT_LT(i, 64);
            for (Played& p : played)
                if (p.row == &r) {
                    p.cells |= uint64_t(1) << i;
                    return;
                }
            played.push_back(Played{&r, uint64_t(1) << i});
            return;
        }
        ADD_FAILURE() << "an effect cell outside every sheet of the asset table";
    };
    for (int32_t kind = EFFECT_HERO_NORMAL; kind <= EFFECT_L_BOSS; kind++) {
        // The hero's strikes draw their row at random: enough spawns to see every row.
        const int32_t spawns = kind <= EFFECT_HERO_SKILL ? 200 : 1;
        for (int32_t n = 0; n < spawns; n++) {
            effects_clear();
            effect_spawn(0, 0, kind);
            for (int32_t f = effects[0].first_frame; f <= effects[0].last_frame; f++)
                note(effects[0].cells + f);
        }
    }
    EXPECT_EQ(played.size(), 10u) << "every effect sheet, the twins as sheets of their own";
    for (const Played& p : played) {
        SCOPED_TRACE(p.row->path);
        const uint64_t all = p.row->total >= 64 ? ~uint64_t(0) : (uint64_t(1) << p.row->total) - 1;
        EXPECT_EQ(p.cells, p.row->drawn_cells & all);
    }
}

}  // namespace
