# The game's content, made at build time from content/assets.txt:
#  - tools/genassets draws and synthesizes every "gen:" asset, one command per
#    id, each re-run only when its group's program changes;
#  - the "embed" assets are compiled into the game library (EmbeddedAssets.cpp);
#  - mkpack writes bin/assets/Resource.dat from the "pack" assets and the
#    manifest of the file fonts.

# The scramble key of the resource pack, shared by the reader and mkpack. It
# only keeps casual eyes off the pack: it is obfuscation, not protection.
set(GX_PACK_KEY "0x5A17C3E9" CACHE STRING "Resource pack scramble key (obfuscation only)")

set(GX_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(GX_GEN_DIR ${GX_CONTENT_DIR}/gen)
file(MAKE_DIRECTORY ${GX_GEN_DIR})

# Generators never run sanitized: they are tools, and leak reports of the font
# libraries would fail the build.
set(GX_TOOL_NO_SANITIZE $<$<OR:$<BOOL:${GX_SANITIZE}>,$<BOOL:${GX_FUZZ}>>:-fno-sanitize=all>)

# The Ogg Vorbis writer of the sound generator, which the tests' tones share.
add_library(oggwriter STATIC tools/oggwriter/OggWriter.cpp)
target_include_directories(oggwriter PUBLIC tools/oggwriter)
target_link_libraries(oggwriter PUBLIC PkgConfig::DEPS)
target_compile_options(oggwriter PRIVATE ${GX_TOOL_NO_SANITIZE} -O2)

# The reader of the companions' table (names, looks and picture ids), shared
# by the picture generator and the pack tool's check of the scripts.
add_library(companion_table STATIC tools/genassets/CompanionTable.cpp)
target_include_directories(companion_table PUBLIC tools/genassets)
target_compile_options(companion_table PRIVATE ${GX_TOOL_NO_SANITIZE} -O2)

add_library(genassets_core STATIC
  tools/genassets/Gen.cpp tools/genassets/Style.cpp tools/genassets/Figures.cpp tools/genassets/Synth.cpp)
target_include_directories(genassets_core PUBLIC tools/genassets)
target_link_libraries(genassets_core PUBLIC PkgConfig::DEPS oggwriter companion_table)
target_compile_options(genassets_core PUBLIC ${GX_TOOL_NO_SANITIZE} -O2)
target_link_options(genassets_core PUBLIC ${GX_TOOL_NO_SANITIZE})
set(GX_COMPANIONS ${CMAKE_SOURCE_DIR}/content/companions.txt)
target_compile_definitions(genassets_core PRIVATE
  GEN_COMPANIONS="${GX_COMPANIONS}"
  GEN_FONT_ROUND="/usr/share/fonts/opentype/mplus/Mplus2-Regular.otf"
  GEN_FONT_ROUND_BOLD="/usr/share/fonts/opentype/mplus/Mplus2-Bold.otf"
  GEN_FONT_PIXEL="/usr/share/fonts/opentype/unifont/unifont_jp.otf")

file(STRINGS ${CMAKE_SOURCE_DIR}/content/assets.txt GX_TABLE_LINES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/assets.txt ${GX_COMPANIONS})
# The companions' pictures are listed in their own table only: the row
# "@companions" stands for one row per picture id there.
file(STRINGS ${GX_COMPANIONS} GX_COMPANION_PICTURES REGEX "^[ \t]*picture[ \t]")
set(GX_ASSET_LINES "")
foreach(line IN LISTS GX_TABLE_LINES)
  if(line MATCHES "^@companions[ \t]+(.*)$")
    set(rest "${CMAKE_MATCH_1}")
    foreach(picture IN LISTS GX_COMPANION_PICTURES)
      string(REGEX MATCH "^[ \t]*picture[ \t]+([^ \t]+)" _ "${picture}")
      list(APPEND GX_ASSET_LINES "${CMAKE_MATCH_1} ${rest}")
    endforeach()
  else()
    list(APPEND GX_ASSET_LINES "${line}")
  endif()
endforeach()

set(GX_EMBED_ENTRIES "")
set(GX_EMBED_ASM "")
set(GX_EMBED_FILES "")
set(GX_PACK_LIST "")
set(GX_PACK_FILES "")
set(GX_GEN_GROUPS "")
set(GX_ALL_GENERATED "")
set(index 0)
foreach(line IN LISTS GX_ASSET_LINES)
  string(REGEX MATCHALL "[^ \t]+" f "${line}")
  list(LENGTH f n)
  if(n LESS 4)
    if(n GREATER 0)
      message(FATAL_ERROR "content/assets.txt: \"${line}\" is not \"id where type source\"")
    endif()
    continue()
  endif()
  list(GET f 0 id)
  list(GET f 1 where)
  list(GET f 2 type)
  list(GET f 3 source)
  set(path "")
  if(source MATCHES "^gen:(.+)$")
    set(group ${CMAKE_MATCH_1})
    if(type STREQUAL "IMAGE")
      set(path ${GX_GEN_DIR}/${id}.png)
    else()
      set(path ${GX_GEN_DIR}/${id}.ogg)
    endif()
    if(NOT group IN_LIST GX_GEN_GROUPS)
      list(APPEND GX_GEN_GROUPS ${group})
      add_executable(genassets_${group} tools/genassets/${group}.cpp)
      target_link_libraries(genassets_${group} PRIVATE genassets_core)
      # The music shares the game's table of loop points.
      if(group STREQUAL "music")
        target_include_directories(genassets_${group} PRIVATE ${CMAKE_SOURCE_DIR}/src)
      endif()
      set_target_properties(genassets_${group} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    endif()
    set(table "")
    if(group STREQUAL "characters" OR group STREQUAL "clips")
      set(table ${GX_COMPANIONS})
    endif()
    add_custom_command(OUTPUT ${path}
      COMMAND genassets_${group} ${GX_GEN_DIR} ${id}
      DEPENDS genassets_${group} ${table}
      COMMENT "Making ${id}"
      VERBATIM)
    list(APPEND GX_ALL_GENERATED ${path})
  elseif(source MATCHES "^file:(.+)$")
    set(path ${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_1})
  elseif(source MATCHES "^build:([^@]+)(@(.+))?$")
    set(path ${CMAKE_BINARY_DIR}/${CMAKE_MATCH_1})
    set(maker "${CMAKE_MATCH_3}")
    if(maker AND NOT TARGET ${maker})
      message(STATUS "content: ${id} left out until the target ${maker} exists")
      continue()
    endif()
  else()
    message(FATAL_ERROR "content/assets.txt: unknown source \"${source}\" of ${id}")
  endif()

  if(where STREQUAL "embed")
    # Global labels so the C++ declarations find them, hidden so they stay
    # inside the program.
    set(b gx_embed_${index})
    string(APPEND GX_EMBED_ASM
      "    \".globl ${b}\\n.hidden ${b}\\n.globl ${b}_end\\n.hidden ${b}_end\\n\"\n"
      "    \".balign 16\\n${b}:\\n.incbin \\\"${path}\\\"\\n${b}_end:\\n\"\n")
    string(APPEND GX_EMBED_ENTRIES
      "    {\"${id}\", \"${type}\", gx_embed_${index}, gx_embed_${index}_end},\n")
    list(APPEND GX_EMBED_FILES ${path})
    math(EXPR index "${index} + 1")
  elseif(where STREQUAL "pack")
    string(APPEND GX_PACK_LIST "${id}\t${type}\t${path}\n")
    list(APPEND GX_PACK_FILES ${path})
  else()
    message(FATAL_ERROR "content/assets.txt: \"${where}\" of ${id} is neither embed nor pack")
  endif()
endforeach()

# The embedded table: each file's bytes placed in read-only data by the
# assembler, so large files cost nothing to compile.
set(GX_EMBED_DECLS "")
math(EXPR last "${index} - 1")
if(index GREATER 0)
  foreach(i RANGE ${last})
    string(APPEND GX_EMBED_DECLS "extern \"C\" const unsigned char gx_embed_${i}[], gx_embed_${i}_end[];\n")
  endforeach()
endif()
file(CONFIGURE OUTPUT ${GX_CONTENT_DIR}/EmbeddedAssets.cpp CONTENT [=[
// Made by cmake/content.cmake from content/assets.txt; do not edit.
#include "game/EmbeddedAssets.h"

__asm__(
    ".pushsection .rodata\n"
@GX_EMBED_ASM@    ".popsection\n");

@GX_EMBED_DECLS@
namespace game {
namespace {
const EmbeddedAsset kAssets[] = {
@GX_EMBED_ENTRIES@};
} // namespace

std::span<const EmbeddedAsset> embeddedAssets() { return kAssets; }
} // namespace game
]=] @ONLY)
target_sources(game PRIVATE ${GX_CONTENT_DIR}/EmbeddedAssets.cpp)
# Compiled on its own even in batched builds: a batch does not carry the
# source's dependencies on the embedded files, so a remade picture would not
# reach the program.
set_source_files_properties(${GX_CONTENT_DIR}/EmbeddedAssets.cpp PROPERTIES OBJECT_DEPENDS "${GX_EMBED_FILES}"
                            SKIP_UNITY_BUILD_INCLUSION ON)

# The pack tool shares the serializer and the scrambler with the game.
add_library(packwriter STATIC tools/mkpack/PackWriter.cpp tools/mkpack/ScriptLint.cpp tools/mkpack/AssetTable.cpp)
target_include_directories(packwriter PUBLIC tools/mkpack)
target_link_libraries(packwriter PUBLIC game companion_table)
add_executable(mkpack tools/mkpack/main.cpp)
target_link_libraries(mkpack PRIVATE packwriter)
set_target_properties(mkpack PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set_source_files_properties(src/game/Crypter.cpp PROPERTIES COMPILE_DEFINITIONS GX_PACK_KEY=${GX_PACK_KEY})

file(CONFIGURE OUTPUT ${GX_CONTENT_DIR}/pack.list CONTENT "${GX_PACK_LIST}")
set(GX_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
add_custom_command(OUTPUT ${GX_BIN_DIR}/assets/Resource.dat
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mkpack> pack ${GX_CONTENT_DIR}/pack.list ${GX_BIN_DIR}/assets/Resource.dat
          ${CMAKE_SOURCE_DIR}/content/assets.txt ${GX_COMPANIONS}
  DEPENDS mkpack ${GX_CONTENT_DIR}/pack.list ${GX_PACK_FILES} ${CMAKE_SOURCE_DIR}/content/assets.txt ${GX_COMPANIONS}
  COMMENT "Writing the resource pack"
  VERBATIM)
add_custom_command(OUTPUT ${GX_BIN_DIR}/manifest
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mkpack> manifest ${GX_BIN_DIR}/manifest
          font_default=assets/fonts/mplus-2m-regular.ttf:FONT
          font_pixel=assets/fonts/PixelMplus10-Regular.ttf:FONT
  DEPENDS mkpack
  COMMENT "Writing the asset manifest"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${GX_BIN_DIR}/assets/Resource.dat ${GX_BIN_DIR}/manifest ${GX_ALL_GENERATED})
add_dependencies(Drumhollowstead content)

# Programs run from the build folder (the tests) find the assets as the game
# does beside it.
file(CREATE_LINK ${GX_BIN_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
file(CREATE_LINK ${GX_BIN_DIR}/manifest ${CMAKE_BINARY_DIR}/manifest SYMBOLIC)
