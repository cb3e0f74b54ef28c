# The level maps: mkmaps writes build/content/maps/level_N.tmx from the
# layouts in content/maps/, refusing any map with an unreachable top cell,
# and level_N.routes, the Santas' routes the stage pictures paint as roads.
# The path finder is its own library: the game and the tool both check
# routes with the same code (see td_algorithm in CMakeLists.txt).
add_library(mkmaps_lib STATIC
  ${CMAKE_SOURCE_DIR}/tools/mkmaps/MapLayout.cpp
  ${CMAKE_SOURCE_DIR}/tools/mkmaps/MapWriter.cpp
  ${CMAKE_SOURCE_DIR}/tools/mkmaps/MapCheck.cpp)
target_include_directories(mkmaps_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/mkmaps)
target_link_libraries(mkmaps_lib PUBLIC td_algorithm)

add_executable(mkmaps ${CMAKE_SOURCE_DIR}/tools/mkmaps/main.cpp)
target_link_libraries(mkmaps PRIVATE mkmaps_lib)
set_target_properties(mkmaps PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(GX_MAPS_DIR ${CMAKE_BINARY_DIR}/content/maps)
set(GX_LEVEL_MAPS)
foreach(n 1 2 3 4 5 6)
  list(APPEND GX_LEVEL_MAPS ${GX_MAPS_DIR}/level_${n}.tmx)
  list(APPEND GX_LEVEL_ROUTES ${GX_MAPS_DIR}/level_${n}.routes)
endforeach()
file(GLOB GX_MAP_LAYOUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/maps/level_*.txt)
add_custom_command(
  OUTPUT ${GX_LEVEL_MAPS} ${GX_LEVEL_ROUTES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GX_MAPS_DIR}
  COMMAND mkmaps ${GX_MAPS_DIR} ${GX_MAP_LAYOUTS}
  DEPENDS mkmaps ${GX_MAP_LAYOUTS}
  COMMENT "Writing the level maps"
  VERBATIM)
add_custom_target(level_maps ALL DEPENDS ${GX_LEVEL_MAPS})
