# Staged host headers for the browser build.
#
# The browser toolchain brings its own C and C++ library headers; putting /usr/include on its search
# path would let the host's system headers shadow them. The header-only libraries we use from Debian
# (nlohmann json, glm, stb) are therefore reached through a folder of links that holds nothing else.
#
# Promises: sets BELTBISTRO_STAGED_INCLUDE to a folder in the binary dir holding the links
# `nlohmann`, `glm` and `stb`, each pointing at the real folder of that library's headers; stops the
# configure step with a message naming the missing package when a library is not installed.
# Re-running the configure step refreshes the links.

set(BELTBISTRO_STAGED_INCLUDE "${CMAKE_BINARY_DIR}/staged-include")

# Where Debian puts the headers; extra roots may be given with -DBELTBISTRO_HOST_INCLUDE_ROOTS=...
set(BELTBISTRO_HOST_INCLUDE_ROOTS "/usr/include;/usr/local/include"
    CACHE STRING "Folders searched for the host's header-only libraries of the browser build")

# Each entry: link name, a header that proves the library is there, the Debian package to install.
set(_beltbistro_staged_libraries
    "nlohmann|nlohmann/json.hpp|nlohmann-json3-dev"
    "glm|glm/glm.hpp|libglm-dev"
    "stb|stb/stb_truetype.h|libstb-dev")

file(MAKE_DIRECTORY "${BELTBISTRO_STAGED_INCLUDE}")

foreach(_entry IN LISTS _beltbistro_staged_libraries)
    string(REPLACE "|" ";" _fields "${_entry}")
    list(GET _fields 0 _name)
    list(GET _fields 1 _probe)
    list(GET _fields 2 _package)

    # The cross toolchain confines find_* to its own sysroot; these headers live on the host.
    unset(_root CACHE)
    find_path(_root NAMES "${_probe}" PATHS ${BELTBISTRO_HOST_INCLUDE_ROOTS}
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT _root)
        unset(_root CACHE)
        message(FATAL_ERROR
            "Browser build: cannot find <${_probe}> under ${BELTBISTRO_HOST_INCLUDE_ROOTS}. "
            "Install the Debian package ${_package} (scripts/setup.sh does).")
    endif()

    # Link to the resolved folder so a chain of alternatives or links in /usr/include cannot break
    # the staging later.
    file(REAL_PATH "${_root}/${_name}" _target)
    file(CREATE_LINK "${_target}" "${BELTBISTRO_STAGED_INCLUDE}/${_name}" SYMBOLIC)
    message(STATUS "Browser build: staged ${_name} -> ${_target}")
    unset(_root CACHE)
endforeach()

unset(_beltbistro_staged_libraries)
unset(_entry)
unset(_fields)
unset(_name)
unset(_probe)
unset(_package)
unset(_target)
