# Checks the dependency direction of the tree under ROOT (cmake -DROOT=... -P check_layers.cmake):
#   engine/        includes nothing of game/, scene/ or app/
#   game/, scene/  include no SDL, SQLite, Box2D or Bullet header and no engine detail/ header:
#                  they reach the libraries only through the engine's own headers.
# Every offending line is listed as FILE:LINE: include; any one fails the check.
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_layers: give the tree to check with -DROOT=DIR")
endif()

# An include line: optional blanks, '#', blanks, "include", blanks, then the quoted or angled path.
set(include_start "^[ \t]*#[ \t]*include[ \t]*[\"<]")
set(engine_forbidden "${include_start}(game|scene|app)/")
set(library_headers "SDL[^\">]*|sqlite3\\.h|box2d/[^\">]*|btBullet[A-Za-z]*Common\\.h|Bullet[A-Za-z]*/[^\">]*|LinearMath/[^\">]*|bullet/[^\">]*")
set(game_forbidden "${include_start}(${library_headers}|engine/([^\">]*/)?detail/[^\">]*)[\">]")

set(violations "")
function(check_folder folder pattern)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        list(APPEND violations "${relative}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_folder(engine "${engine_forbidden}")
check_folder(game "${game_forbidden}")
check_folder(scene "${game_forbidden}")

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "check_layers: ${count} include(s) cross a layer:\n  ${listed}\n"
                      "engine/ must not include game/, scene/ or app/; game/ and scene/ reach SDL, SQLite, "
                      "Box2D and Bullet only through engine headers, never engine detail/ ones.")
endif()
message(STATUS "check_layers: every include of ${ROOT} keeps the layers apart")
