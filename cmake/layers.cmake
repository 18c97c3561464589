# Includes are written from the repository root ("game/media/sound.h"), but no library sees
# the whole tree: each has an include root of its own in the build folder that holds only its
# own folders (links to the sources), exported to the libraries that link it and to no other.
# So an include of a layer that a library does not depend on fails to build.
#
#   vantle_include_root(TARGET FOLDER...)   FOLDER relative to the source root, e.g. game/media
#   vantle_include_file(TARGET FILE)        one header of another folder, e.g. game/media/x.h
function(vantle_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(vantle_include_file target file)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${file} ${root}/${file} SYMBOLIC)
endfunction()
