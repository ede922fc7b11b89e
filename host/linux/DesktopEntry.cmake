# Run by `cmake --install`: writes the desktop entry with the installed program's full path and
# installs it under share/applications.
set(program "${CMAKE_INSTALL_PREFIX}/${VELORAN_PROGRAM_FOLDER}/Veloran")
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${program}")
endif()
# Exec quotes its argument (a backslash, a double quote, a backquote and a dollar sign get a
# backslash), and a string value's own escapes then double every backslash; a percent sign would
# be a field code.
set(quoted "${program}")
string(REPLACE [[\]] [[\\\\]] quoted "${quoted}")
string(REPLACE [["]] [[\\"]] quoted "${quoted}")
string(REPLACE [[`]] [[\\`]] quoted "${quoted}")
string(REPLACE [[$]] [[\\$]] quoted "${quoted}")
string(REPLACE [[%]] [[%%]] quoted "${quoted}")
file(READ "${VELORAN_DESKTOP_ENTRY_TEMPLATE}" entry)
string(REPLACE "@VELORAN_EXEC@" "\"${quoted}\"" entry "${entry}")
file(WRITE "${VELORAN_DESKTOP_ENTRY_WORK}/veloran.desktop" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${VELORAN_DESKTOP_ENTRY_WORK}/veloran.desktop")
