# Every include names its file from the repository root ("engine/core/Engine.h", "game/Game.h",
# "tests/game/GameFixture.h"), yet a target sees only the folders of what it links. The root itself is no
# include folder: each source folder is published through a folder of the build tree that holds a single link
# to it (build/include/engine/engine -> engine/), so linking the engine makes "engine/..." resolve and leaves
# "app/..." unresolved.
get_filename_component(RUBBLE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# rubble_include_folder(target PUBLIC|PRIVATE|INTERFACE folder...): makes "<folder>/..." resolve for the
# target (and, unless PRIVATE, for what links it). `folder` is a path from the repository root.
function(rubble_include_folder target scope)
  foreach(folder ${ARGN})
    string(REPLACE "/" "_" key "${folder}")
    set(base "${CMAKE_BINARY_DIR}/include/${key}")
    get_filename_component(parent "${base}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${RUBBLE_SOURCE_ROOT}/${folder}" "${base}/${folder}" SYMBOLIC)
    target_include_directories(${target} ${scope} "${base}")
  endforeach()
endfunction()
