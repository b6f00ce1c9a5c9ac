# cmake --install: the layout ebook-pack finds its readers in.
#
#   bin/ebook-pack, bin/kelvra-reader               the tool and the Linux reader
#   lib/kelvra/readers/{win32,win64,linux}/         the readers books carry, one
#                                                   folder per build (see
#                                                   tools/pack/ReaderTargets.h)
#   share/man/man1/ebook-pack.1, kelvra-reader.1, man5/ebook-settings.5
#   share/bash-completion/completions/ebook-pack
#   share/doc/kelvra/ebook-settings.md              the settings reference
#   share/kelvra/sample-book/                       the sample book's sources
#
# Each build installs its own part: the win32 and win64 builds only their
# reader, so installing the linux, win32 and win64 builds into one prefix
# gives the whole set (scripts/package does that). The Windows readers are
# data here, copied in front of books, not programs run on this system.
if(KELVRA_SANITIZE)
  return()
endif()
set(KELVRA_READERS_DIR lib/kelvra/readers)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(build_name win32)
  else()
    set(build_name win64)
  endif()
  install(TARGETS kelvra-reader RUNTIME DESTINATION ${KELVRA_READERS_DIR}/${build_name}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  # Stripping rewrites the file's first bytes; put the relocation switch back.
  install(CODE "
    set(reader \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KELVRA_READERS_DIR}/${build_name}/kelvra-reader.exe\")
    execute_process(COMMAND sh -c \"printf P | dd of='\${reader}' bs=1 seek=2 conv=notrunc status=none\"
                    COMMAND_ERROR_IS_FATAL ANY)")
  return()
endif()

install(TARGETS ebook-pack kelvra-reader RUNTIME DESTINATION bin)
# The Linux reader a book carries is the one in bin/.
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KELVRA_READERS_DIR}/linux\")
  file(MAKE_DIRECTORY \"\${folder}\")
  file(CREATE_LINK ../../../../bin/kelvra-reader \"\${folder}/kelvra-reader\" SYMBOLIC)
  message(STATUS \"Installing: \${folder}/kelvra-reader -> ../../../../bin/kelvra-reader\")")
set(manuals ${CMAKE_BINARY_DIR}/manuals)
install(FILES ${manuals}/ebook-pack.1 ${manuals}/kelvra-reader.1 DESTINATION share/man/man1)
install(FILES ${manuals}/ebook-settings.5 DESTINATION share/man/man5)
install(FILES ${manuals}/ebook-pack.bash DESTINATION share/bash-completion/completions
        RENAME ebook-pack)
install(FILES docs/ebook-settings.md DESTINATION share/doc/kelvra)
install(DIRECTORY examples/sample-book DESTINATION share/kelvra
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN .gitattributes EXCLUDE
        PATTERN *.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                 WORLD_READ WORLD_EXECUTE)
