// Training's rules on their own: a letter's confidence against the target speed, moving averages
// that follow recent play, unlocking in the table's order, the focus letter, and the weighted
// draw of ring letters from the game's random numbers.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/training.h"
#include "platform/platform.h"
#include "platform/recording.h"

namespace {

constexpr int32_t L(char c) { return c - 'A'; }

// Frames summing to `ms` for `strikes` strikes of the same time each.
LetterTally tally(int32_t strikes, int32_t misses, int32_t ms_each) {
    return LetterTally{strikes + misses, misses, strikes * ms_each * 60 / 1000};
}

LetterAverage average(int32_t strikes, int32_t ms, int32_t accuracy_x10) {
    return LetterAverage{strikes, ms, strikes, accuracy_x10};
}

TEST(TrainingConfidence, ComparesTimeAKeyWithTheTargetAndCountsAMissAsAKeystroke) {
    struct Case {
        const char* what;
        LetterAverage a;
        int32_t wpm;
        int32_t confidence;
        bool mastered;
    };
    // At 40 WPM a key takes 300 ms: 250 ms to strike and the ring's 50 ms turn.
    const Case cases[] = {
        {"exactly the target", average(10, 250, 1000), 40, 1000, true},
        {"a millisecond slower", average(10, 251, 1000), 40, 996, false},
        {"twice as fast", average(10, 100, 1000), 40, 2000, true},
        {"fast but one press in two a miss", average(10, 100, 500), 40, 1000, true},
        {"at the target speed with misses", average(10, 250, 900), 40, 900, false},
        {"35 WPM, the default target", average(10, 292, 1000), 35, 1002, true},
        {"too few strikes to trust", average(9, 100, 1000), 40, 2000, false},
        {"never struck", LetterAverage{0, 0, 5, 0}, 40, 0, false},
        {"no target", average(10, 250, 1000), 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letter_confidence(c.a, c.wpm), c.confidence) << c.what;
        EXPECT_EQ(letter_mastered(c.a, c.wpm), c.mastered) << c.what;
    }
}

TEST(TrainingAverages, FollowRecentPlayNotAllTimeTotals) {
    LetterAverage a{};
    average_add(&a, tally(200, 0, 600), LetterTally{});
    EXPECT_EQ(a.strike_ms, 600) << "the first figures are taken as they are";
    EXPECT_EQ(a.accuracy_x10, 1000);

    // Eight quick strikes against 200 slow ones: the old average counts as 8 presses only.
    average_add(&a, tally(8, 0, 200), LetterTally{});
    EXPECT_EQ(a.strike_ms, 400);
    average_add(&a, tally(8, 0, 200), LetterTally{});
    average_add(&a, tally(8, 0, 200), LetterTally{});
    EXPECT_EQ(a.strike_ms, 250) << "an all-time mean would still be near 570";
    EXPECT_EQ(a.strikes, 224);

    // Accuracy likewise, over presses: 8 presses with 4 misses halve a perfect average.
    average_add(&a, tally(4, 4, 200), LetterTally{});
    EXPECT_EQ(a.accuracy_x10, 750);
    EXPECT_EQ(a.presses, 232);

    // Only misses: no time to average, but the accuracy falls.
    LetterAverage m{};
    average_add(&m, LetterTally{4, 4, 0}, LetterTally{});
    EXPECT_EQ(m.strikes, 0);
    EXPECT_EQ(m.accuracy_x10, 0);
    EXPECT_EQ(letter_confidence(m, 35), 0);
    average_add(&m, LetterTally{}, LetterTally{});
    EXPECT_EQ(m.presses, 4) << "a round without the letter changes nothing";

    // An attack phase's first strike holds the look for the ring: it counts for accuracy only.
    LetterAverage o{};
    // Three strikes, one of them an opening of a whole second, and a miss.
    average_add(&o, LetterTally{4, 1, 60 + 2 * 12}, LetterTally{1, 0, 60});
    EXPECT_EQ(o.strikes, 2);
    EXPECT_EQ(o.strike_ms, 200);
    EXPECT_EQ(o.accuracy_x10, 750);
    average_add(&o, LetterTally{1, 0, 54}, LetterTally{1, 0, 54});
    EXPECT_EQ(o.strikes, 2) << "a round of one opening alone adds no time";
    EXPECT_EQ(o.strike_ms, 200);
    EXPECT_EQ(o.presses, 5);
}

// A lesson of the home row at one pace, with its letters' averages.
struct Home {
    TrainingRecords r{};
    const char* order = "FJDKSLAGH";
    LessonProgress* p = nullptr;
    LetterAverage* avg = r.average[PACE_NORMAL];
    Home() {
        p = training_progress(&r, "home", PACE_NORMAL, true);
        progress_settle(p, order, training_rules.start_letters);
    }
    void master(const char* letters) {
        for (const char* c = letters; *c; c++) avg[L(*c)] = average(20, 150, 1000);
    }
};

TEST(TrainingUnlock, TheNextLetterOfTheOrderOnceEveryUnlockedLetterIsMastered) {
    Home h;
    EXPECT_STREQ(h.p->unlocked, "FJDK") << "a lesson starts with the order's first four";
    h.master("FJD");
    h.master("S");  // a locked letter's mastery counts for nothing
    EXPECT_EQ(progress_unlock(h.p, h.order, h.avg, 35), -1) << "K is not mastered yet";
    EXPECT_STREQ(h.p->unlocked, "FJDK");
    h.master("K");
    EXPECT_EQ(progress_unlock(h.p, h.order, h.avg, 35), L('S'));
    EXPECT_EQ(progress_unlock(h.p, h.order, h.avg, 35), L('L')) << "S was mastered before";
    EXPECT_EQ(progress_unlock(h.p, h.order, h.avg, 35), -1) << "L is new";
    EXPECT_STREQ(h.p->unlocked, "FJDKSL");
    EXPECT_EQ(progress_unlock(h.p, h.order, h.avg, 500), -1) << "a higher target is not reached";

    h.master("LAGH");
    for (int32_t i = 0; i < 5; i++) progress_unlock(h.p, h.order, h.avg, 35);
    EXPECT_STREQ(h.p->unlocked, "FJDKSLAGH");
    EXPECT_EQ(progress_unlock(h.p, h.order, h.avg, 35), -1) << "every letter is unlocked";
}

TEST(TrainingUnlock, ProgressFollowsALessonThatWasEdited) {
    Home h;
    std::strcpy(h.p->unlocked, "FJDKSL");
    h.p->focus = L('L');
    progress_settle(h.p, "FJDKA", 4);  // the teacher took S and L out and added A
    EXPECT_STREQ(h.p->unlocked, "FJDK");
    EXPECT_EQ(h.p->focus, -1) << "the focus went with its letter";
    progress_settle(h.p, "ZX", 1);
    EXPECT_STREQ(h.p->unlocked, "Z") << "always at least the lesson's start";
}

TEST(TrainingFocus, TheWeakestUnlockedLetterEarlierUnlockedFirstOnATie) {
    Home h;
    EXPECT_EQ(progress_focus(*h.p, h.avg, 35), L('F')) << "nothing known: the first";
    h.master("FJDK");
    h.avg[L('D')] = average(20, 400, 1000);
    h.avg[L('S')] = average(20, 900, 500);  // weaker, but locked
    EXPECT_EQ(progress_focus(*h.p, h.avg, 35), L('D'));
    h.avg[L('K')] = average(20, 400, 1000);
    EXPECT_EQ(progress_focus(*h.p, h.avg, 35), L('D')) << "D and K alike: D unlocked first";
    LessonProgress none{};
    EXPECT_EQ(progress_focus(none, h.avg, 35), -1);
}

TEST(TrainingDraw, DrawsOnlyUnlockedLettersInProportionToTheirWeights) {
    Home h;
    h.master("FJD");
    h.avg[L('K')] = average(20, 700, 700);  // weak: the focus
    LetterDraw d;
    letter_draw_make(&d, *h.p, h.avg, 35);
    EXPECT_EQ(d.focus, L('K'));
    const int32_t k_weight = weakness_weight(letter_confidence(h.avg[L('K')], 35));
    EXPECT_GT(k_weight, training_rules.weight_at_target);
    const int32_t expected[] = {100, 100, 100, 2 * k_weight};

    rec_reset(17);
    constexpr int32_t DRAWS = 20000;
    int32_t counts[LETTER_COUNT] = {};
    for (int32_t i = 0; i < DRAWS; i++) counts[letter_draw(d)]++;
    const int32_t total = 300 + 2 * k_weight;
    const char* letters = "FJDK";
    for (int32_t i = 0; i < 4; i++) {
        const double share = double(counts[L(letters[i])]) / DRAWS;
        EXPECT_NEAR(share, double(expected[i]) / total, 0.015) << letters[i];
    }
    EXPECT_EQ(counts[L('F')] + counts[L('J')] + counts[L('D')] + counts[L('K')], DRAWS);

    // The draw is the game's own: the same seed gives the same letters.
    rec_reset(5);
    int32_t first[16];
    for (int32_t& l : first) l = letter_draw(d);
    rec_reset(5);
    for (int32_t l : first) EXPECT_EQ(letter_draw(d), l);
}

TEST(TrainingDraw, WeightsRunFromUnknownToAtTarget) {
    EXPECT_EQ(weakness_weight(0), training_rules.weight_unknown);
    EXPECT_EQ(weakness_weight(500), 250);
    EXPECT_EQ(weakness_weight(1000), training_rules.weight_at_target);
    EXPECT_EQ(weakness_weight(5000), training_rules.weight_at_target) << "no weight below";
}

TEST(TrainingApply, ARoundUpdatesTheAveragesUnlocksAndSaysWhatChanged) {
    TrainingRecords r{};
    TrainingRound round{};
    std::strcpy(round.lesson, "home");
    std::strcpy(round.order, "FJDKSLAGH");
    round.start = 2;
    round.pace = PACE_GENTLE;
    round.target_wpm = 35;
    round.letters[L('F')] = tally(12, 0, 150);
    round.letters[L('J')] = tally(12, 4, 300);
    TrainingChange c;
    training_apply(&r, round, &c);
    EXPECT_EQ(c.kept, 1);
    EXPECT_EQ(c.unlocked, -1) << "J's misses keep it below the target";
    EXPECT_EQ(c.focus, L('J'));
    EXPECT_EQ(r.average[PACE_GENTLE][L('J')].presses, 16);
    EXPECT_EQ(r.average[PACE_NORMAL][L('J')].presses, 0) << "each pace keeps its own";

    round.letters[L('J')] = tally(30, 0, 150);
    training_apply(&r, round, &c);
    EXPECT_EQ(c.unlocked, L('D'));
    EXPECT_EQ(c.focus_before, L('J'));
    EXPECT_EQ(c.focus, L('D')) << "the new letter, known least, is the focus";
    EXPECT_STREQ(training_progress(&r, "home", PACE_GENTLE, false)->unlocked, "FJD");
    EXPECT_EQ(training_progress(&r, "home", PACE_NORMAL, false), nullptr);

    // A full table keeps the averages but not a new lesson's progress.
    r.progress_count = LESSON_PROGRESS_MAX;
    std::strcpy(round.lesson, "one-more");
    training_apply(&r, round, &c);
    EXPECT_EQ(c.kept, 0);
    EXPECT_EQ(c.unlocked, -1);
    EXPECT_EQ(r.average[PACE_GENTLE][L('F')].strikes, 36);
}

}  // namespace
