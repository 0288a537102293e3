// The enemies' side: the turn in slot order, the eight-step lunge with its hit, damage against
// the matching defence, the hurt draws, the hero's fall, the hit shake and the enemies' falls.
#include <set>
#include <vector>

#include "app/scenes.h"
#include "battle/enemy_turn.h"
#include "battle/round_flow.h"
#include "battle_fixture.h"

namespace {

using namespace battle_test;

// Each test starts in the enemy turn with the hero at fractional coordinates, so any effect placed
// over him shows how his position is cut to whole pixels.
class EnemyTurn : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        session.scene = SCENE_ENEMY_TURN;
        hero.x = 64.9;
        hero.y = 240.6;
    }
    // Runs the enemy-turn frame as the frame loop does, until the scene changes.
    int32_t run_turn_frames(std::vector<int32_t>* acting = nullptr) {
        int32_t frames = 0;
        // The 200-frame cap keeps a turn that never leaves the scene from hanging the test. The
        // longest turn here needs only 26 frames.
        while (session.scene == SCENE_ENEMY_TURN && frames < 200) {
            scene_frame(SCENE_ENEMY_TURN);
            frames++;
            if (acting) {
                int32_t who = -1;
                // All five slots are scanned after each frame. -1 is recorded when no member is in
                // ENEMY_ACTING, which includes the frame in which a member finishes.
                for (int32_t k = 0; k < 5; k++)
                    if (current_group.members[k].state == ENEMY_ACTING) who = k;
                acting->push_back(who);
            }
        }
        return frames;
    }
};

TEST_F(EnemyTurn, LungeOffsetsAndTheHitAtStepFour) {
    set_group({{0, ROW_FRONT, 100, E_AT_SLASH, 150}});
    // The lunge is symmetric around step 4, its deepest point at -21.41, and it comes back to
    // exactly 0 at step 8.
    const double offsets[8] = {-8.46, -15.35, -19.85, -21.41, -19.85, -15.35, -8.46, 0};
    const int32_t slash_sound = sounds[SE_ENEMY_FIRST];
    for (int32_t step = 1; step <= 8; step++) {
        rec_clear_log();
        enemy_turn_step();
        const EnemyUnit& m = current_group.members[0];
        EXPECT_NEAR(m.slide, offsets[step - 1], 0.005) << step;
        EXPECT_EQ(rec_count_plays(slash_sound), step == 4 ? 1 : 0) << step;
        // The hit at step 4 takes 22 from 200: attack 150 minus the hero's defence 128.
        EXPECT_EQ(hero.hp, step < 4 ? 200 : 200 - 22) << step;
        // The turn moves on to the next slot only at step 8, and the member goes back to
        // ENEMY_READY in the same step.
        EXPECT_EQ(session.turn_index, step < 8 ? 0 : 1) << step;
        EXPECT_EQ(m.state, step < 8 ? ENEMY_ACTING : ENEMY_READY) << step;
    }
    const EnemyUnit& m = current_group.members[0];
    // Once the lunge is over, the attacker has no slide and no reaction state left.
    EXPECT_EQ(m.slide, 0);
    EXPECT_EQ(m.react_angle[0], 0);
    EXPECT_EQ(m.react_count[0], 0);
    EXPECT_EQ(m.react_offset[0], 0);
    // The effect over the hero, at his position cut to whole pixels.
    ASSERT_EQ(effects_running(), 1);
    // The hero stands at 64.9, 240.6, and the effect lands at 64, 240.
    EXPECT_EQ(effects[0].x, 64);
    EXPECT_EQ(effects[0].y, 240);
    EXPECT_EQ(effects[0].cells, effect_slash_cells);
}

// Each row gives an attack type, both strengths, the damage expected against defences 128 and 96,
// and the effect sheet and start cell the hit should use.
struct HitCase {
    EnemyAttackType type;
    double attack, magic_attack;
    double damage;             // hero defence 128, magic defence 96
    const int32_t* effect_cells;
    int32_t first_cell;
};

TEST_F(EnemyTurn, DamageUsesTheMatchingStrengthAndDefence) {
    // The strength a type does not use is set to 999 to show it is ignored. Fire does 120-96=24.
    // Thunder does 97-96=1 despite attack 500. A strike of 100 against 128 does 0, not a negative
    // amount. The boss does 296-96=200.
    const HitCase cases[] = {
        {E_AT_SLASH, 150, 999, 22, effect_slash_cells, 10},
        {E_AT_STRIKE, 128, 999, 0, effect_hammer_cells, 0},     // equal: no damage
        {E_AT_STRIKE2, 100, 999, 0, effect_hammer_cells, 10},
        {E_AT_FIRE, 999, 120, 24, effect_fire_cells, 0},
        {E_AT_ICE, 999, 96, 0, effect_ice_cells, 5},
        {E_AT_THUN, 500, 97, 1, effect_thunder_cells, 15},
        {E_AT_L_BOSS, 0, 296, 200, effect_explosion_cells, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.type);
        battle_reset(1);
        session.scene = SCENE_ENEMY_TURN;
        // 200.5 stays above zero even after the boss's 200, so no case ends in the hero's fall.
        // The half point also shows that HP is kept as a double.
        hero.hp = 200.5;  // survives every case
        set_group({{0, ROW_FRONT, 100, c.type, c.attack, c.magic_attack}});
        // All eight steps run, so the lunge finishes before the checks.
        for (int32_t step = 0; step < 8; step++) enemy_turn_step();
        EXPECT_DOUBLE_EQ(hero.hp, 200.5 - c.damage);
        ASSERT_EQ(effects_running(), 1);
        EXPECT_EQ(effects[0].cells, c.effect_cells);
        EXPECT_EQ(effects[0].first_frame, c.first_cell);
        // The attack's own sound, then one hurt cry, whatever the damage.
        EXPECT_EQ(rec_count_plays(current_group.members[0].attack_sound), 1);
        // Exactly one hurt cry plays, even when the damage is zero.
        EXPECT_EQ(count_plays_of_slot(CV_GRUNT) + count_plays_of_slot(CV_CRY), 1);
        EXPECT_TRUE(hero.anim == HERO_HURT1 || hero.anim == HERO_HURT2);
    }
}

TEST_F(EnemyTurn, HitEffectPlaysEvenWithEffectsOff) {
    // The effects switch is off, yet the hit at step 4 must still start its effect.
    effects_on = 0;
    set_group({{0, ROW_FRONT, 100, E_AT_ICE}});
    for (int32_t step = 0; step < 4; step++) enemy_turn_step();
    EXPECT_EQ(effects_running(), 1);
}

TEST_F(EnemyTurn, HurtPoseAndCryComeFromTwoDraws) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (uint32_t seed = 1; seed <= 24; seed++) {
        SCOPED_TRACE(seed);
        // The first reset draws the two numbers the turn will make. The second reset replays the
        // same seed, so the turn draws the pose first and the cry second.
        battle_reset(seed);
        const int32_t pose_draw = rand_upto(1000), cry_draw = rand_upto(1000);
        battle_reset(seed);
        session.scene = SCENE_ENEMY_TURN;
        set_group({{0, ROW_FRONT, 100, E_AT_SLASH, 150}});
        for (int32_t step = 0; step < 4; step++) enemy_turn_step();
        // The pose draw splits at 500: 500 and above gives HERO_HURT2.
        EXPECT_EQ(hero.anim, pose_draw >= 500 ? HERO_HURT2 : HERO_HURT1);
        const int32_t cry = cry_draw < 500 ? CV_GRUNT : CV_CRY;
        EXPECT_EQ(count_plays_of_slot(cry), 1);
        EXPECT_EQ(count_plays_of_slot(cry == CV_GRUNT ? CV_CRY : CV_GRUNT), 0);
        seen.insert({hero.anim, cry});
    }
    // Across 24 seeds, all four pose-and-cry pairs must appear, so neither draw is stuck on one
    // value.
    EXPECT_EQ(seen.size(), 4u);  // both poses and both cries come up
}

TEST_F(EnemyTurn, MembersActInSlotOrderAndEmptySlotsTakeOneFrame) {
    // Slot 1 stays empty. Slot 3 has exactly 0 HP and slot 4 has -5 HP.
    set_group({{0, ROW_FRONT, 100}, {2, ROW_FRONT, 100}, {3, ROW_BACK, 0}, {4, ROW_BACK, -5}});
    current_group.members[2].state = ENEMY_STRUCK;   // struck but alive: acts
    current_group.members[3].state = ENEMY_DYING;    // HP exactly 0: leaves the field now
    current_group.members[4].state = ENEMY_STRUCK;   // below 0 but not exactly 0: still acts
    hero.hp = 1000;
    std::vector<int32_t> acting;
    const int32_t frames = run_turn_frames(&acting);
    // Each member that acts takes eight frames. Empty slot 1 and the dying slot 3 take one frame
    // each: 8+1+8+1+8 = 26.
    EXPECT_EQ(frames, 8 + 1 + 8 + 1 + 8);
    std::vector<int32_t> expected;
    for (int32_t f = 0; f < 7; f++) expected.push_back(0);
    expected.push_back(-1);  // member 0 done
    expected.push_back(-1);  // slot 1 empty
    for (int32_t f = 0; f < 7; f++) expected.push_back(2);
    expected.push_back(-1);
    expected.push_back(-1);  // slot 3 cleared
    for (int32_t f = 0; f < 7; f++) expected.push_back(4);
    expected.push_back(-1);
    EXPECT_EQ(acting, expected);
    EXPECT_EQ(current_group.members[3].state, ENEMY_GONE);
    EXPECT_EQ(current_group.members[2].state, ENEMY_READY);
    // After the last slot the turn goes to SCENE_EFFECT_WAIT, with turn_index back at 0.
    EXPECT_EQ(session.scene, SCENE_EFFECT_WAIT);
    EXPECT_EQ(session.turn_index, 0);
    // Three members act, each hitting for 22.
    EXPECT_EQ(hero.hp, 1000 - 3 * 22);
}

TEST_F(EnemyTurn, TheHerosFallStopsTheTurn) {
    battle_reset(6);
    const int32_t first_draw = rand_upto(1000);
    battle_reset(6);
    session.scene = SCENE_ENEMY_TURN;
    // The fire's magic strength of 200 against magic defence 96 does 104, exactly the hero's HP.
    set_group({{0, ROW_FRONT, 100, E_AT_FIRE, 0, 200}, {1, ROW_FRONT, 100}});
    hero.hp = 104;  // the fire does 104
    const int32_t frames = run_turn_frames();
    // The turn stops at step 4, the frame of the fatal hit.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(session.scene, SCENE_DEFEAT);
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(hero.anim, HERO_DOWN);
    EXPECT_EQ(count_plays_of_slot(CV_FALL), 1);
    // The fall cry replaces the hurt cry.
    EXPECT_EQ(count_plays_of_slot(CV_GRUNT) + count_plays_of_slot(CV_CRY), 0);
    EXPECT_EQ(effects_running(), 1);
    // The attacker stays mid-lunge; the next member never acts.
    EXPECT_EQ(current_group.members[0].state, ENEMY_ACTING);
    EXPECT_NEAR(current_group.members[0].slide, -21.41, 0.005);
    EXPECT_EQ(current_group.members[1].state, ENEMY_READY);
    EXPECT_EQ(session.turn_index, 0);
    // The next draw matches the seed's first draw, which proves the fatal hit made no hurt draws.
    EXPECT_EQ(rand_upto(1000), first_draw);  // no hurt draws were made
}

TEST_F(EnemyTurn, OverkillStillLeavesTheHeroAtZero) {
    // 5000-128 far exceeds 3 HP, yet HP is clamped to 0 rather than going negative.
    set_group({{0, ROW_FRONT, 100, E_AT_SLASH, 5000}});
    hero.hp = 3;
    for (int32_t step = 0; step < 4; step++) enemy_turn_step();
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(session.scene, SCENE_DEFEAT);
}

// An attack type outside 1..7 does not come from valid data; such an enemy lunges harmlessly.
TEST_F(EnemyTurn, UnknownAttackTypeLungesWithoutAHit) {
    battle_reset(8);
    const int32_t first_draw = rand_upto(1000);
    battle_reset(8);
    session.scene = SCENE_ENEMY_TURN;
    // E_AT_NONE is given large strengths and a sound, yet the lunge plays no sound, starts no
    // effect, does no damage and makes no draws.
    set_group({{0, ROW_FRONT, 100, E_AT_NONE, 500, 500}});
    current_group.members[0].attack_sound = sounds[SE_ENEMY_FIRST];
    for (int32_t step = 1; step <= 8; step++) enemy_turn_step();
    EXPECT_EQ(current_group.members[0].state, ENEMY_READY);
    EXPECT_EQ(session.turn_index, 1);
    EXPECT_EQ(hero.hp, 200);
    EXPECT_EQ(hero.anim, HERO_IDLE);
    EXPECT_EQ(rec_count(REC_PLAY), 0);
    EXPECT_EQ(effects_running(), 0);
    EXPECT_EQ(rand_upto(1000), first_draw);
}

TEST_F(EnemyTurn, ActStepIgnoresAMemberThatIsNotActing) {
    set_group({{0, ROW_FRONT, 100}});
    // Member 0 is ENEMY_READY, so the step leaves its slide and reactions untouched.
    enemy_act_step(0);
    EXPECT_EQ(current_group.members[0].react_count[0], 0);
    EXPECT_EQ(current_group.members[0].slide, 0);
}

// The Reactions tests drive enemy_struck, enemies_react_step and enemy_fall directly, without the
// enemy turn.
class Reactions : public BattleTest {};

struct ShakeCase {
    int32_t skill;
    double scale;
};

TEST_F(Reactions, ShakeSeriesForNormalAndSkillStrikes) {
    // One nine-frame cycle of the normal shake. It plays twice over 18 frames, and the 18th frame
    // returns to 0. A skill strike scales it by 4/3.
    const double normal[9] = {29.4, 36.1, 16.9, -19.2, -55.3, -74.5, -67.8, -38.4, 0};
    const ShakeCase cases[] = {{0, 1.0}, {1, 4.0 / 3.0}};
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.skill);
        battle_reset(1);
        skill_mode = c.skill;
        set_group({{0, ROW_FRONT, 100}, {1, ROW_FRONT, 100}});
        enemy_struck(0);
        for (int32_t frame = 1; frame <= 18; frame++) {
            enemies_react_step();
            const double expected = frame == 18 ? 0 : normal[(frame - 1) % 9] * c.scale;
            EXPECT_NEAR(current_group.members[0].slide, expected, 0.06) << frame;
            // The strike moves only member 0. Member 1 stays still.
            EXPECT_EQ(current_group.members[1].slide, 0);
        }
        const EnemyUnit& m = current_group.members[0];
        for (int32_t j = 0; j < REACT_SLOTS; j++) {
            EXPECT_EQ(m.react_active[j], 0);
            EXPECT_EQ(m.react_count[j], 0);
        }
        EXPECT_EQ(m.state, ENEMY_STRUCK);  // survived: struck until its next attack
        // A step after the shake has ended leaves the slide at 0.
        enemies_react_step();
        EXPECT_EQ(m.slide, 0);
    }
}

TEST_F(Reactions, AStrikeDuringTheShakeDoesNotRestartIt) {
    set_group({{0, ROW_FRONT, 100}});
    enemy_struck(0);
    std::vector<double> once;
    for (int32_t f = 0; f < 18; f++) {
        enemies_react_step();
        once.push_back(current_group.members[0].slide);
    }
    battle_reset(1);
    set_group({{0, ROW_FRONT, 100}});
    enemy_struck(0);
    for (int32_t f = 0; f < 18; f++) {
        // Strikes at frames 5 and 11 land mid-shake. The series must match the single shake frame
        // for frame.
        if (f == 5 || f == 11) enemy_struck(0);
        enemies_react_step();
        EXPECT_EQ(current_group.members[0].slide, once[f]) << f;
    }
    // After its end, the next strike starts a new shake.
    enemy_struck(0);
    enemies_react_step();
    // Once the shake is over, a new strike starts again from the first offset.
    EXPECT_EQ(current_group.members[0].slide, once[0]);
}

TEST_F(Reactions, AnEnemyFallsWhenItsShakeEndsWithoutHp) {
    // HP values of -10, 0 and 0.5 show that HP at or below zero means a fall, and any positive
    // remainder means survival.
    set_group({{0, ROW_FRONT, -10}, {1, ROW_FRONT, 0}, {2, ROW_FRONT, 0.5}});
    session.scene = SCENE_ATTACK;
    rings_setup_front();
    for (int32_t k = 0; k < 3; k++) enemy_struck(k);
    for (int32_t f = 0; f < 17; f++) enemies_react_step();
    // For 17 steps every member still shakes, and its ring still waits.
    for (int32_t k = 0; k < 3; k++) EXPECT_EQ(current_group.members[k].state, ENEMY_STRUCK);
    EXPECT_EQ(rings[0].state, RING_WAIT);
    enemies_react_step();
    // The fall happens on the 18th step, and negative HP is clamped to 0.
    EXPECT_EQ(current_group.members[0].state, ENEMY_DYING);
    EXPECT_EQ(current_group.members[0].hp, 0);
    EXPECT_EQ(current_group.members[1].state, ENEMY_DYING);
    EXPECT_EQ(current_group.members[2].state, ENEMY_STRUCK);
    // The rings of the fallen go off. The survivor's ring keeps waiting.
    EXPECT_EQ(rings[0].state, RING_OFF);
    EXPECT_EQ(rings[1].state, RING_OFF);
    EXPECT_EQ(rings[2].state, RING_WAIT);
    EXPECT_EQ(session.enemies_alive, 1);
    EXPECT_EQ(session.front_alive, 1);
    // With one enemy left, the attack scene goes on.
    EXPECT_EQ(session.scene, SCENE_ATTACK);
}

TEST_F(Reactions, TheLastFallClearsTheRoundInThatFrame) {
    set_group({{0, ROW_FRONT, -1}});
    session.scene = SCENE_ATTACK;
    hero.anim = HERO_RETURN;  // even during the walk home
    enemy_struck(0);
    for (int32_t f = 0; f < 18; f++) enemies_react_step();
    EXPECT_EQ(session.scene, SCENE_ROUND_CLEAR);
    EXPECT_EQ(session.enemies_alive, 0);
    // The scene changes in the same frame as the fall. The walk home is not replaced by an
    // advance.
    EXPECT_EQ(hero.anim, HERO_RETURN);  // no advance when nobody is left
}

TEST_F(Reactions, TheBackRowComesForwardOnce) {
    // Two members stand in the front row and two in the back, in slots 2 and 4.
    set_group({{0, ROW_FRONT, 10}, {1, ROW_FRONT, 10}, {2, ROW_BACK, 10}, {4, ROW_BACK, 10}});
    session.scene = SCENE_ATTACK;
    enemy_fall(0);
    EXPECT_EQ(session.front_alive, 1);
    EXPECT_EQ(hero.anim, HERO_IDLE);
    // The front row's last fall moves the back row forward and starts the hero's run.
    enemy_fall(1);
    EXPECT_EQ(session.enemies_alive, 2);
    EXPECT_EQ(session.front_alive, 5);
    EXPECT_EQ(hero.anim, HERO_RUN);
    for (const EnemyUnit& m : current_group.members) EXPECT_EQ(m.row, ROW_FRONT);
    EXPECT_EQ(session.scene, SCENE_ATTACK);
    EXPECT_FALSE(front_row_standing());

    // The animation is reset to idle so the next checks show that later falls start no second run.
    hero.anim = HERO_IDLE;
    enemy_fall(2);
    EXPECT_EQ(session.front_alive, 4);
    EXPECT_EQ(hero.anim, HERO_IDLE);
    enemy_fall(4);
    // The fall of slot 4, the last one standing, clears the round.
    EXPECT_EQ(session.scene, SCENE_ROUND_CLEAR);
}

// The front row's last enemy falls in the frame the time runs out: the walk home wins and the
// hero goes home to 204 without advancing.
TEST_F(Reactions, TimeRunningOutAsTheFrontRowFallsSendsTheHeroHome) {
    // Slot 0 has -1 HP and falls when its shake ends. Slot 3 waits in the back row.
    set_group({{0, ROW_FRONT, -1}, {3, ROW_BACK, 100}});
    session.scene = SCENE_ATTACK;
    rings_setup_front();
    enemy_struck(0);
    for (int32_t f = 0; f < 17; f++) enemies_react_step();
    // Seventeen shake steps are done, so this frame both takes the timer to 0 and ends the shake.
    session.attack_timer = 1;
    scene_frame(SCENE_ATTACK);  // the timer bar takes the time to 0; the shake ends and member 0 falls
    EXPECT_EQ(current_group.members[0].state, ENEMY_DYING);
    EXPECT_EQ(current_group.members[3].row, ROW_FRONT);
    // The back row has moved forward, but time is up, so the hero walks home instead of advancing.
    EXPECT_EQ(hero.anim, HERO_RETURN);
    int32_t frames = 0;
    while (session.scene == SCENE_ATTACK && frames < 100) {
        scene_frame(SCENE_ATTACK);
        frames++;
    }
    EXPECT_EQ(session.scene, SCENE_ENEMY_TURN);
    // The walk ends at 204 with the scroll at 140. Slot 3's ring never lit, because the advance
    // never arrived.
    EXPECT_EQ(hero.x, 204);
    EXPECT_EQ(session.scroll_x, 140);
    EXPECT_EQ(rings[3].state, RING_OFF);
}

}  // namespace
