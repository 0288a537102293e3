// The one list of play state, held against the game's library itself: every global the library
// can write is an entry of the list or a run option, as its symbol table shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "app/play_state.h"

namespace {

// The list's entries and the run options, by their names as the symbol table gives them.
std::set<std::string> listed_names() {
    std::set<std::string> names;
#define VALDRIM_LISTED(name, ...) names.insert(#name);
    PLAY_STATE(VALDRIM_LISTED, VALDRIM_LISTED)
    RUN_OPTIONS(VALDRIM_LISTED)
#undef VALDRIM_LISTED
    return names;
}

std::string trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(' ');
    const size_t to = s.find_last_not_of(' ');
    return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

// Data a program may change: zeroed and initialised sections, thread-local ones too, but not the
// tables made read-only once relocated (.data.rel.ro).
bool writable_section(const std::string& section) {
    auto starts = [&](const char* p) { return section.rfind(p, 0) == 0; };
    if (starts(".data.rel.ro")) return false;
    return starts(".bss") || starts(".data") || starts(".tbss") || starts(".tdata");
}

// The writable data of the library, from `nm` (binutils, there wherever g++ is). Names starting
// with two underscores are the toolchain's own (a sanitizer's bookkeeping, say).
std::set<std::string> writable_globals(const char* library, std::string* error) {
    std::set<std::string> names;
    const std::string command =
        std::string("nm -C --format=sysv --defined-only '") + library + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *error = "cannot run nm";
        return names;
    }
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    if (pclose(pipe) != 0) *error = "nm failed: " + text.substr(0, 300);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // name|value|class|type|size|line|section
        std::string fields[7];
        std::istringstream cut(line);
        int32_t count = 0;
        while (count < 7 && std::getline(cut, fields[count], '|')) count++;
        if (count < 7 || trimmed(fields[3]) != "OBJECT" || !writable_section(trimmed(fields[6])))
            continue;
        const std::string name = trimmed(fields[0]);
        if (name.rfind("__", 0) == 0 || name.rfind("guard variable for ", 0) == 0) continue;
        names.insert(name);
    }
    return names;
}

// A global added to the game without its entry would be left out of the one reset (a second run
// would start on the first's leftovers), of the trace and of the check that drawing writes
// nothing. Function-local statics count too: they are globals by another name.
TEST(PlayStateList, EveryGlobalTheLibraryCanWriteIsListed) {
    std::string error;
    const std::set<std::string> writable = writable_globals(VALDRIM_CORE_LIBRARY, &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GT(writable.size(), 10u) << "no symbols read from " << VALDRIM_CORE_LIBRARY;
    const std::set<std::string> listed = listed_names();
    for (const std::string& name : writable)
        EXPECT_TRUE(listed.count(name)) << name << " can be written but is not in app/play_state.h";
    // And the list names nothing else: no constant, no global of another library.
    for (const std::string& name : listed)
        EXPECT_TRUE(writable.count(name)) << name << " is listed but is no writable global of the game";
}

}  // namespace
