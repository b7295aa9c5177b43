# Helpers shared by every folder's CMakeLists.

# The project's own code builds with every warning as an error; library headers come in
# through imported targets, which CMake marks as system headers.
# g++ 12 warns wrongly about std::string concatenation when optimising (-Wrestrict inside
# basic_string, GCC bug 105329), which breaks Release builds; that one warning stays off.
function(skivra_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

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
    else()
        add_library(${M_NAME} INTERFACE ${headers})
        target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    endif()
endfunction()
