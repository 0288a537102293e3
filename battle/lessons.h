// Lesson files: a few lines of plain text a teacher writes in a minute (a name, the letters,
// optionally the order they unlock in and how many to start with), the careful reader that
// lists a bad file with its reason instead of failing, and the list training offers: the
// lessons the game ships, then the player's own.
#pragma once
#include <cstdint>

#include "battle/training.h"
#include "platform/platform.h"

constexpr int32_t LESSON_NAME_MAX = 28;      // a shown name: 24 characters
constexpr int32_t LESSON_FILE_MAX = 4096;    // a lesson is a few lines; more is not a lesson
constexpr int32_t LESSONS_MAX = 32;
constexpr int32_t LESSONS_SKIPPED_MAX = 16;
constexpr int32_t LESSON_REASON_MAX = 96;
constexpr int32_t LESSON_FILE_SHOWN_MAX = 40;

struct Lesson {
    char key[LESSON_KEY_MAX];        // its file name without ".txt": its name in the records
    char name[LESSON_NAME_MAX];      // as the training screen shows it
    char order[LETTER_TEXT_MAX];     // its letters in the order they unlock
    int32_t start;                   // letters unlocked at first
    int32_t fixed;                   // 1: the order as written; 0: touch-typing order
    int32_t shipped;                 // 1: one of the game's own
};

// A file that is not a usable lesson, with what is wrong, as the training screen lists it.
struct SkippedLesson {
    char file[LESSON_FILE_SHOWN_MAX];
    char reason[LESSON_REASON_MAX];
};

struct LessonList {
    Lesson lessons[LESSONS_MAX];
    int32_t count;
    SkippedLesson skipped[LESSONS_SKIPPED_MAX];
    int32_t skipped_count;
    int32_t skipped_more;            // skipped files beyond those listed
    int32_t user_folder_found;       // 1 when the player's lesson folder exists
};

extern LessonList lesson_list;

// The reading of the lesson folders: the run's choice of folders and the reader's buffers.
namespace lessons_file {
constexpr int32_t FOLDER_ENTRIES_MAX = 64;   // files of a folder looked at
extern bool use_player_folder;               // lessons_use_player_folder
extern FolderEntry entries[FOLDER_ENTRIES_MAX];
extern char file_text[LESSON_FILE_MAX];
}  // namespace lessons_file

// Reads a lesson file's text into `out`, the key taken from `key`. False with the reason in
// `why` ("line 3: unknown setting 'speed'") when it is not a usable lesson.
bool lesson_parse(const char* text, int32_t len, const char* key, Lesson* out, char* why,
                  int32_t why_cap);
// The key of a lesson file's name ("home row.txt" gives "home-row"): letters, digits, '-' and
// '_' kept, anything else a '-', cut to 24 characters. False for a name that is not a lesson's
// (no ".txt" ending, or nothing before it).
bool lesson_key_of_file(const char* file, char* key, int32_t cap);
// Reads every lesson of a folder into the list, in file-name order; `shipped` marks the game's.
// A missing folder adds nothing.
void lessons_read_folder(LessonList* list, const char* folder, int32_t shipped);
// Off (at start, and in tests and tools): only the game's own lessons are offered, so nothing
// depends on the player's files. The game turns it on.
void lessons_use_player_folder(bool on);
// The list training offers: data/lessons, then $XDG_DATA_HOME/valdrim/lessons. Read at
// start-up.
void lessons_load();
// The index of the lesson with this key, or -1.
int32_t lesson_find(const LessonList& list, const char* key);
