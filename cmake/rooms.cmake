# One static library per room, linked along the arrows. A room is compiled
# against a header root of its own, <build>/rooms/<room>/: links to its own
# folder and to the folders of the rooms below it, and nothing else. With no
# include of the repository root, `#include "shell/…"` from scene/ finds no
# such file, so an include against the arrows fails to build.
#
#   layerfold_add_room(ROOM [BELOW LOWER_ROOM] [ALSO_SEES FOLDER...] [EXCLUDE REGEX...])
#
# makes layerfold_ROOM from every .cpp under ROOM/ (sub-folders included; the
# EXCLUDE regular expressions drop files by path), linked to layerfold_LOWER_ROOM,
# and sets LAYERFOLD_ROOM_VIEW_ROOM to its header root.
function(layerfold_add_room room)
  cmake_parse_arguments(PARSE_ARGV 1 ROOM "" "BELOW" "ALSO_SEES;EXCLUDE")
  set(sees ${room} ${ROOM_ALSO_SEES})
  if(ROOM_BELOW)
    get_property(below_sees GLOBAL PROPERTY LAYERFOLD_ROOM_SEES_${ROOM_BELOW})
    list(APPEND sees ${below_sees})
  endif()
  set_property(GLOBAL PROPERTY LAYERFOLD_ROOM_SEES_${room} ${sees})

  set(view ${PROJECT_BINARY_DIR}/rooms/${room})
  file(MAKE_DIRECTORY ${view})
  # Links left from an earlier configuration with other arrows go; file(REMOVE)
  # takes the link, not the folder it points to.
  file(GLOB old_links LIST_DIRECTORIES true ${view}/*)
  foreach(link ${old_links})
    get_filename_component(folder ${link} NAME)
    if(NOT folder IN_LIST sees)
      file(REMOVE ${link})
    endif()
  endforeach()
  foreach(folder ${sees})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC RESULT failure)
    if(failure)
      # Windows refuses symbolic links to users without the right; the program
      # still builds from the repository root, only the arrows go unchecked.
      message(WARNING "No header root for ${room} (${failure}): its includes are not checked against the arrows.")
      set(view ${PROJECT_SOURCE_DIR})
      break()
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${room}/*.cpp)
  foreach(pattern ${ROOM_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(layerfold_${room} STATIC ${sources})
  target_include_directories(layerfold_${room} PUBLIC ${view})
  if(ROOM_BELOW)
    target_link_libraries(layerfold_${room} PUBLIC layerfold_${ROOM_BELOW})
  endif()
  set(LAYERFOLD_ROOM_VIEW_${room} ${view} PARENT_SCOPE)
endfunction()
