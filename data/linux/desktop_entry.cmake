# Writes the menu entry at install time with the installed program's path in Exec=: an install
# under a prefix such as ~/.local puts the program in a folder that is not on PATH, and the path
# is known only now (cmake --install --prefix P, or /usr in cpack's package, which installs with
# DESTDIR). Run by the install rules, which set VALDRIM_DESKTOP_IN (the entry with @VALDRIM_EXEC@),
# VALDRIM_DESKTOP_OUT, VALDRIM_PROGRAM_IN_PREFIX and VALDRIM_ENTRY_DIR.
get_filename_component(program "${CMAKE_INSTALL_PREFIX}/${VALDRIM_PROGRAM_IN_PREFIX}" ABSOLUTE)
set(controls "")
foreach(code RANGE 1 31)
  string(ASCII ${code} c)
  string(APPEND controls "${c}")
endforeach()
string(ASCII 127 c)
if(program MATCHES "[${controls}${c}]")
  message(FATAL_ERROR "the install prefix holds a control character; no menu entry can run "
                      "the program there: ${CMAKE_INSTALL_PREFIX}")
endif()
# The desktop entry's rules for Exec: a percent sign is doubled; a path with a blank or another
# reserved character goes between double quotes, with ", `, $ and \ escaped by a backslash; and
# the value as a whole writes each backslash twice.
set(exec "${program}")
string(REPLACE "%" "%%" exec "${exec}")
string(REGEX MATCH "[ \t\"'\\\\><~|&;$*?#()`]" reserved "${exec}")
if(reserved)
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" VALDRIM_EXEC "${exec}")
configure_file("${VALDRIM_DESKTOP_IN}" "${VALDRIM_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VALDRIM_ENTRY_DIR}" TYPE FILE
     FILES "${VALDRIM_DESKTOP_OUT}")
