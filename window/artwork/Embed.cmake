# Writes OUT, a C++ source holding the zlib-compressed bytes of every picture in
# FILES (a ;-separated list of names; DIR/<name>.bmp.z made by Compress.py) as
# the table kArtworkFiles.
set(body "// Generated from window/artwork by Embed.cmake; do not edit.\n#include \"window/ArtworkFiles.h\"\n\nnamespace {\n")
set(table "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ "${DIR}/${name}.bmp.z" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "const unsigned char kBytes${index}[] = {\n    ${bytes}};\n")
  string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(kBytes${index}), sizeof kBytes${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "\n} // namespace\n\nconst ArtworkFile kArtworkFiles[] = {\n${table}};\nconst std::size_t kArtworkFileCount = ${index};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
