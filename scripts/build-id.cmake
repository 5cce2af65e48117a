# Writes OUT, a source file defining bendway::buildId(): a digest of every
# source and data file under ROOT. Replays play only on the build that made
# them, and a debug and a release build of the same tree are the same build.
file(GLOB_RECURSE inputs RELATIVE ${ROOT}
  ${ROOT}/engine/*.cpp ${ROOT}/engine/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.h
  ${ROOT}/app/*.cpp ${ROOT}/app/*.h ${ROOT}/data/*)
list(SORT inputs)
set(digests "")
foreach(f IN LISTS inputs)
  file(SHA256 ${ROOT}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
endforeach()
string(SHA256 id "${digests}")
string(SUBSTRING ${id} 0 16 id)
set(text "// Made by scripts/build-id.cmake.\n#include \"app/BuildId.h\"\n\nconst char* bendway::buildId() {\n    return \"${id}\";\n}\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
