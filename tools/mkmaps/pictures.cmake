# The stage pictures are drawn from the same layouts as the level maps, with
# the roads the map tool's path finder found, and are drawn again when a
# layout changes.
if(TARGET genassets_battle_field)
  target_sources(genassets_battle_field PRIVATE ${CMAKE_SOURCE_DIR}/tools/mkmaps/MapLayout.cpp)
  target_include_directories(genassets_battle_field PRIVATE ${CMAKE_SOURCE_DIR}/tools/mkmaps)
  target_compile_definitions(genassets_battle_field PRIVATE GEN_MAP_LAYOUTS="${CMAKE_SOURCE_DIR}/content/maps"
    GEN_MAP_ROUTES="${GX_MAPS_DIR}")
  foreach(n 1 2 3 4 5 6)
    add_custom_command(OUTPUT ${GX_GEN_DIR}/l_${n}_tileset.png APPEND
      DEPENDS ${CMAKE_SOURCE_DIR}/content/maps/level_${n}.txt ${GX_MAPS_DIR}/level_${n}.routes)
  endforeach()
endif()
