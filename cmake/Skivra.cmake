# Helpers shared by every folder's CMakeLists.

# The project's own code builds with every warning as an error; library headers come in
# through imported targets, which CMake marks as system headers.
# g++ 12 warns wrongly about std::string concatenation when optimising (-Wrestrict inside
# basic_string, GCC bug 105329), which breaks Release builds; that one warning stays off.
function(skivra_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# The library headers nearly every file reads (the standard library's and nlohmann-json's),
# compiled once into a precompiled header that the engine's and game's libraries share:
# parsing them again for every file was most of a Debug build. Only library headers go in,
# so a file that forgets one of its own includes still fails to build; configuring with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without the shared header, which shows that
# every file includes the library headers it uses.
set(SKIVRA_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map>
    <memory> <optional> <string> <string_view> <unordered_map> <variant> <vector>
    <nlohmann/json.hpp>)
set(pch_source ${CMAKE_BINARY_DIR}/skivra_pch.cpp)
file(CONFIGURE OUTPUT ${pch_source} CONTENT "// The translation unit that builds the shared precompiled header.\n")
add_library(skivra_pch OBJECT ${pch_source})
target_link_libraries(skivra_pch PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(skivra_pch PRIVATE ${SKIVRA_PCH_HEADERS})

# skivra_precompiled_headers(<target>): <target> compiles with the shared precompiled header.
function(skivra_precompiled_headers target)
    target_precompile_headers(${target} REUSE_FROM skivra_pch)
endfunction()

# Static libraries are thin archives: they name the object files the build tree holds anyway
# instead of copying them, which keeps a sanitized Debug build tree a gigabyte smaller. No
# static library is installed, so none has to stand without its objects.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")

# skivra_module(NAME <target> DIR <folder> [DEPS <targets...>])
# A static library of every .cpp under DIR. Include paths start at the repository root:
# #include "engine/core/Log.h".
function(skivra_module)
    cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${M_DIR}/*.h)
    if(sources)
        add_library(${M_NAME} STATIC ${sources} ${headers})
        target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
        skivra_warnings(${M_NAME})
        skivra_precompiled_headers(${M_NAME})
    else()
        add_library(${M_NAME} INTERFACE ${headers})
        target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    endif()
endfunction()
