# Compiler settings shared by every target.

if(WIN32)
  # Static runtime: the reader stub must run on a bare Windows without extra DLLs.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Tests find their fixtures through the Wine drive that maps the Unix root.
  set(KELVRA_HOST_SOURCE_DIR "Z:${CMAKE_SOURCE_DIR}")
  set(KELVRA_HOST_BINARY_DIR "Z:${CMAKE_BINARY_DIR}")
else()
  set(KELVRA_HOST_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
  set(KELVRA_HOST_BINARY_DIR "${CMAKE_BINARY_DIR}")
endif()

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  # The shipped reader is copied in front of every eBook: optimise it for size
  # and let the linker drop every function and datum nothing refers to.
  string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
  string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  # The program's code runs on one thread: its function-local statics need no
  # locks, and without them the thread library's once and wait code stays out.
  add_compile_options(-fno-threadsafe-statics)
  set(KELVRA_WHOLE_PROGRAM ON)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
include_directories(${CMAKE_SOURCE_DIR})

if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()

# kelvra_ship_stripped(target): the reader is copied in front of every eBook,
# so what it carries is what every book carries. Its debug data goes to
# TARGET.debug beside it (found by debuggers through a debug link) and the
# program itself is stripped. The sanitizer build keeps everything for its
# reports. Call it before any step that patches the stripped file.
function(kelvra_ship_stripped target)
  if(KELVRA_SANITIZE)
    return()
  endif()
  if(NOT CMAKE_OBJCOPY OR NOT CMAKE_STRIP)
    message(FATAL_ERROR "objcopy and strip for ${CMAKE_SYSTEM_NAME} are needed to ship ${target}")
  endif()
  set(file $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_STRIP} --strip-all ${file}
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${file}.debug ${file}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

# kelvra_add_whole_program(target sources... LIBRARIES libs...): where the
# reader must be small (the i686 build), it is compiled from the sources of all
# its libraries once more, with link-time optimisation over the whole program
# (about a fifth smaller). The libraries themselves, which the tests link,
# stay as they are: GCC 12 for mingw cannot link intermediate code beside
# plain objects that define the same library templates, and fails inside
# std::function's code when the program is split into several partitions.
# Elsewhere the target links the libraries as usual.
function(kelvra_add_whole_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  add_executable(${target} WIN32 ${arg_UNPARSED_ARGUMENTS})
  if(NOT KELVRA_WHOLE_PROGRAM)
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
    return()
  endif()
  set(pending ${arg_LIBRARIES})
  set(seen "")
  set(outside "")
  while(pending)
    list(POP_FRONT pending library)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(library IN_LIST seen OR library IN_LIST outside)
      continue()
    endif()
    if(NOT TARGET ${library} OR NOT library MATCHES "^kelvra_")
      list(APPEND outside ${library})
      continue()
    endif()
    list(APPEND seen ${library})
    get_target_property(sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    get_target_property(binary_dir ${library} BINARY_DIR)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      target_sources(${target} PRIVATE ${source})
    endforeach()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(linked ${library} ${property})
      if(linked)
        list(APPEND pending ${linked})
      endif()
    endforeach()
  endwhile()
  # Generated sources and link items are made by the libraries' own rules.
  add_dependencies(${target} ${seen})
  target_link_libraries(${target} PRIVATE ${outside})
  target_compile_options(${target} PRIVATE -flto)
  target_link_options(${target} PRIVATE -flto -flto-partition=one -Os)
endfunction()

# kelvra_set_relocation_switch(target): the Windows reader carries 0x50 ('P')
# at file offset 2, the switch that lets it relocate from read-only media.
function(kelvra_set_relocation_switch target)
  if(WIN32)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND printf P | dd of=$<TARGET_FILE:${target}> bs=1 seek=2 conv=notrunc status=none
      VERBATIM)
  endif()
endfunction()

# The sanitizer preset: AddressSanitizer and UndefinedBehaviorSanitizer on
# every target, any undefined behaviour ends the program. With KELVRA_FUZZ the
# code also carries libFuzzer's coverage hooks and the fuzz targets are built.
option(KELVRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
option(KELVRA_FUZZ "Build the libFuzzer targets (clang, with KELVRA_SANITIZE)" OFF)
if(KELVRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(KELVRA_SANITIZED=1)
endif()
if(KELVRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
