// Training's rules: moving averages, confidence, unlocking, the focus letter and the weighted
// draw of ring letters. Integers throughout, so a training replay has the same figures anywhere.
#include "battle/training.h"

#include <cstring>

#include "platform/platform.h"

// Folds each training round's per-letter tallies into running averages kept per pace, then keeps
// per-lesson progress: the unlocked letters are settled against the lesson's order, grow by one
// once every unlocked letter is mastered, and the focus is the unlocked letter of lowest
// confidence. training_apply runs these in order, averages first, so unlocking and focus judge the
// updated figures. letter_draw_make turns confidences into running weight totals that letter_draw
// samples.
PlayerChoices player_choices = PLAYER_CHOICES_AT_FIRST;

namespace {

// Strike and press counts stop here instead of overflowing.
constexpr int32_t COUNT_CAP = 1000000000;
// Confidence is in thousandths of the target: 1000 means the letter meets the target pace.
constexpr int32_t CONFIDENCE_CAP = 9999;

// The order holds every letter once, so a lesson's order can be cut from it.
constexpr bool order_is_every_letter_once() {
    bool seen[LETTER_COUNT] = {};
    int32_t n = 0;
    for (const char* c = TOUCH_TYPING_ORDER; *c; c++, n++) {
        if (*c < 'A' || *c > 'Z' || seen[*c - 'A']) return false;
        seen[*c - 'A'] = true;
    }
    return n == LETTER_COUNT;
}
static_assert(order_is_every_letter_once());
static_assert(training_rules.target_wpm >= training_rules.target_wpm_min &&
              training_rules.target_wpm <= training_rules.target_wpm_max);

int32_t capped_add(int32_t a, int32_t b) {
    const int64_t s = int64_t(a) + b;
    return s > COUNT_CAP ? COUNT_CAP : int32_t(s);
}

// (old x weight + sum) / (weight + n), rounded: the new average when the old one counts as
// `weight` samples and the round brings n of them summing to `sum`.
int32_t blend(int32_t old, int32_t weight, int64_t sum, int32_t n) {
    const int64_t total = int64_t(weight) + n;
    // Adding total/2 rounds half up: old 400 at weight 10 with 5 samples summing 1500 gives (4000
    // + 1500 + 7) / 15 = 367. With weight 0 the old value drops out; n must be above zero, which
    // both callers check.
    return int32_t((int64_t(old) * weight + sum + total / 2) / total);
}

void copy_text(char* out, const char* text, int32_t cap) {
    int32_t n = 0;
    // At most cap-1 characters are copied, so the field always ends in a terminator.
    while (text[n] && n < cap - 1) {
        out[n] = text[n];
        n++;
    }
    while (n < cap) out[n++] = 0;  // the whole field, so records compare and copy alike
}

}  // namespace

bool letters_hold(const char* text, int32_t letter) {
    for (; *text; text++)
        if (*text - 'A' == letter) return true;
    return false;
}

// With 40 wpm the target is 300 ms a key; a letter struck in strike_ms plus turn_ms of 300 with
// accuracy_x10 of 1000 scores exactly 1000, and at 900 accuracy scores 900.
int32_t letter_confidence(const LetterAverage& a, int32_t target_wpm) {
    if (a.strikes <= 0 || target_wpm <= 0) return 0;
    // Target time a key 12000 / wpm ms (five keys a word); the letter's a key is its time to
    // strike plus the ring's turn, over its accuracy.
    const int64_t c = int64_t(12000) * a.accuracy_x10 /
                      (int64_t(target_wpm) * (int64_t(a.strike_ms) + training_rules.turn_ms));
    return c > CONFIDENCE_CAP ? CONFIDENCE_CAP : int32_t(c);
}

bool letter_mastered(const LetterAverage& a, int32_t target_wpm) {
    // Mastery also needs min_strikes timed strikes, so one lucky round cannot unlock.
    return a.strikes >= training_rules.min_strikes && letter_confidence(a, target_wpm) >= 1000;
}

void average_add(LetterAverage* a, const LetterTally& t, const LetterTally& openings) {
    const int32_t strikes = t.presses - t.misses;
    // Opening strikes are taken out of the timing, frames and count alike, but still count toward
    // accuracy.
    const int32_t timed = strikes - openings.presses;
    if (timed > 0) {
        // The weight is the count so far up to memory: early rounds give a plain mean, later ones
        // let the past count as memory samples.
        const int32_t weight = a->strikes < training_rules.memory ? a->strikes : training_rules.memory;
        a->strike_ms = blend(a->strike_ms, weight, frames_to_ms(t.strike_frames - openings.strike_frames),
                             timed);
        a->strikes = capped_add(a->strikes, timed);
    }
    if (t.presses > 0) {
        const int32_t weight = a->presses < training_rules.memory ? a->presses : training_rules.memory;
        // Strikes per thousand presses: 9 strikes of 10 presses on a fresh letter give 900.
        a->accuracy_x10 = blend(a->accuracy_x10, weight, int64_t(strikes) * 1000, t.presses);
        a->presses = capped_add(a->presses, t.presses);
    }
}

LessonProgress* training_progress(TrainingRecords* r, const char* lesson, int32_t pace, bool make) {
    for (int32_t i = 0; i < r->progress_count; i++) {
        LessonProgress& p = r->progress[i];
        if (p.pace == pace && std::strncmp(p.lesson, lesson, LESSON_KEY_MAX) == 0) return &p;
    }
    // With no match and no room, or make false, the caller gets nullptr and training_apply keeps
    // no progress.
    if (!make || r->progress_count >= LESSON_PROGRESS_MAX) return nullptr;
    LessonProgress& p = r->progress[r->progress_count++];
    p = LessonProgress{};
    copy_text(p.lesson, lesson, LESSON_KEY_MAX);
    p.pace = pace;
    p.focus = -1;
    return &p;
}

void progress_settle(LessonProgress* p, const char* order, int32_t start) {
    // Unlocked letters still in the order are kept once each, in their unlocked order, then the
    // order's leading letters top them up to start: unlocked FJX, order FJDK and start 3 give FJD.
    char kept[LETTER_TEXT_MAX] = {};
    int32_t n = 0;
    for (const char* c = p->unlocked; *c; c++)
        if (letters_hold(order, *c - 'A') && !letters_hold(kept, *c - 'A')) kept[n++] = *c;
    for (const char* c = order; *c && n < start; c++)
        if (!letters_hold(kept, *c - 'A')) kept[n++] = *c;
    copy_text(p->unlocked, kept, LETTER_TEXT_MAX);
    if (p->focus >= 0 && !letters_hold(p->unlocked, p->focus)) p->focus = -1;
}

int32_t progress_focus(const LessonProgress& p, const LetterAverage* averages, int32_t target_wpm) {
    int32_t focus = -1, lowest = 0;
    for (const char* c = p.unlocked; *c; c++) {
        const int32_t confidence = letter_confidence(averages[*c - 'A'], target_wpm);
        // The comparison is strict, so the earliest unlocked letter wins a tie; an empty set gives
        // -1.
        if (focus < 0 || confidence < lowest) {
            focus = *c - 'A';
            lowest = confidence;
        }
    }
    return focus;
}

int32_t progress_unlock(LessonProgress* p, const char* order, const LetterAverage* averages,
                        int32_t target_wpm) {
    if (p->unlocked[0] == 0) return -1;
    for (const char* c = p->unlocked; *c; c++)
        if (!letter_mastered(averages[*c - 'A'], target_wpm)) return -1;
    // The first letter of the order not yet unlocked is appended and returned.
    for (const char* c = order; *c; c++) {
        if (letters_hold(p->unlocked, *c - 'A')) continue;
        const int32_t n = int32_t(std::strlen(p->unlocked));
        p->unlocked[n] = *c;
        p->unlocked[n + 1] = 0;
        return *c - 'A';
    }
    return -1;  // every letter of the lesson is unlocked
}

void training_apply(TrainingRecords* r, const TrainingRound& round, TrainingChange* change) {
    // A pace out of range falls back to PACE_NORMAL for both the averages and the progress key.
    const int32_t pace = round.pace >= 0 && round.pace < PACE_COUNT ? round.pace : PACE_NORMAL;
    LetterAverage* averages = r->average[pace];
    for (int32_t l = 0; l < LETTER_COUNT; l++)
        average_add(&averages[l], round.letters[l], round.openings[l]);

    TrainingChange c{-1, -1, -1, 0};
    LessonProgress* p = training_progress(r, round.lesson, pace, true);
    if (p) {
        progress_settle(p, round.order, round.start);
        // Read after the settling, which may clear it, and before the new focus replaces it.
        c.focus_before = p->focus;
        c.unlocked = progress_unlock(p, round.order, averages, round.target_wpm);
        p->focus = progress_focus(*p, averages, round.target_wpm);
        c.focus = p->focus;
        c.kept = 1;
    }
    if (change) *change = c;
}

int32_t weakness_weight(int32_t confidence) {
    const int32_t c = confidence < 0 ? 0 : confidence > 1000 ? 1000 : confidence;
    const TrainingRules& r = training_rules;
    // A straight line from weight_unknown at confidence 0 to weight_at_target at 1000: with
    // weights 10 and 2, confidence 250 gives 2 + 8 * 750 / 1000 = 8.
    return r.weight_at_target + (r.weight_unknown - r.weight_at_target) * (1000 - c) / 1000;
}

void letter_draw_make(LetterDraw* d, const LessonProgress& p, const LetterAverage* averages,
                      int32_t target_wpm) {
    *d = LetterDraw{};
    d->focus = progress_focus(p, averages, target_wpm);
    int32_t total = 0;
    for (const char* c = p.unlocked; *c && d->count < LETTER_COUNT; c++) {
        const int32_t letter = *c - 'A';
        int32_t weight = weakness_weight(letter_confidence(averages[letter], target_wpm));
        if (letter == d->focus) weight *= training_rules.focus_factor;
        total += weight;
        d->letter[d->count] = letter;
        // Running totals: weights 3, 5 and 2 store 3, 8 and 10.
        d->upto[d->count] = total;
        d->count += 1;
    }
}

int32_t letter_draw(const LetterDraw& d) {
    if (d.count <= 0) return 0;
    const int32_t r = rand_upto(d.upto[d.count - 1] - 1);
    // The first letter whose running total exceeds r is drawn: with totals 3, 8 and 10, r of 0..2
    // picks the first and 3..7 the second.
    for (int32_t i = 0; i < d.count; i++)
        if (r < d.upto[i]) return d.letter[i];
    return d.letter[d.count - 1];
}
