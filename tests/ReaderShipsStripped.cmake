# Fails when FILE, a reader program as built, still holds debug sections, or
# when it is larger than MAX_BYTES (when given).
cmake_minimum_required(VERSION 3.25)
file(SIZE "${FILE}" size)
if(DEFINED MAX_BYTES AND size GREATER MAX_BYTES)
  message(FATAL_ERROR "${FILE} is ${size} bytes, more than ${MAX_BYTES}")
endif()
# Section names ".debug_*" appear in the section table (ELF) or the string
# table (PE) of a program that still has its debug data.
file(STRINGS "${FILE}" debug LIMIT_COUNT 1 REGEX "\\.z?debug_(info|line|str|abbrev|frame|aranges)")
if(debug)
  message(FATAL_ERROR "${FILE} still holds debug sections (${debug})")
endif()
message(STATUS "${FILE}: ${size} bytes, no debug sections")
