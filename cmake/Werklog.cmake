# Build settings and helpers shared by every folder.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# Each target compiles its sources in batches (one generated file includes several sources), so the Qt
# headers are parsed once per batch. File-local names (anonymous namespaces, statics, macros) therefore
# must not repeat within a target. -DCMAKE_UNITY_BUILD=OFF builds source by source.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)
# A release build takes Debian's hardening flags as dpkg-buildflags gives them: fortified functions, stack protection,
# format checks, full RELRO with bindnow. Optimisation and debug information stay the build type's.
set(WL_HARDENED OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT SANITIZE AND NOT FUZZ)
  find_program(WL_DPKG_BUILDFLAGS dpkg-buildflags)
  if(WL_DPKG_BUILDFLAGS)
    set(WL_HARDENED ON)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${WL_DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*)$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
    endforeach()
  endif()
endif()
if(SANITIZE)
  # Line tables only: the sanitizers' stack traces keep file and line, and objects and links shrink.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

if(FUZZ)
  # Coverage for libFuzzer everywhere; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lld links the test programs in a fraction of the time ld takes.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld WL_HAVE_LLD)
if(WL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Compresses the manual pages and the changelog as Debian keeps them.
find_program(WL_GZIP gzip REQUIRED)

# Installed, the tree the build stages (bin/ and the folders beside it) stays one unit under lib/werklog; bin/ of
# the prefix holds only links to the programs, which find their folders through their own real path.
set(WL_INSTALL_ROOT lib/werklog)
set(WL_INSTALL_BIN ${WL_INSTALL_ROOT}/bin)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Sql Script PrintSupport Network Svg Test)

enable_testing()

# Every target links the same Qt set. No precompiled header: measured here, loading one costs more than
# parsing the few Qt headers a source includes, with sanitizers and debug info on.
add_library(wl_qt INTERFACE)
target_link_libraries(wl_qt INTERFACE
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Sql Qt5::Script Qt5::PrintSupport Qt5::Network Qt5::Svg)
target_include_directories(wl_qt INTERFACE ${PROJECT_SOURCE_DIR})

# wl_add_folder(<folder>): the folder's own CMakeLists.txt, then tests/<folder> when it exists.
macro(wl_add_folder folder)
  add_subdirectory(${folder})
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${folder}/CMakeLists.txt)
    add_subdirectory(tests/${folder})
  endif()
endmacro()

# wl_library(<name> SOURCES ... [LINKS ...]): a static library of one source folder.
function(wl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC wl_qt ${ARG_LINKS})
endfunction()

# wl_executable(<name> SOURCES ... [LINKS ...]): a program.
function(wl_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE wl_qt ${ARG_LINKS})
endfunction()

# wl_install_link(<link> <target>): installs the symbolic link <prefix>/<link> to target. A relative target stays as
# it is; an absolute one is made relative where it lies in the same top-level folder as the link (/usr of the
# package), as Debian lays links out.
function(wl_install_link link target)
  install(CODE "
    set(link \"\${CMAKE_INSTALL_PREFIX}/${link}\")
    get_filename_component(folder \"\${link}\" DIRECTORY)
    set(target \"${target}\")
    string(REGEX MATCH \"^/[^/]*\" targetTop \"\${target}\")
    string(REGEX MATCH \"^/[^/]*\" linkTop \"\${link}\")
    if(targetTop AND targetTop STREQUAL linkTop)
      file(RELATIVE_PATH target \"\${folder}\" \"\${target}\")
    endif()
    message(STATUS \"Installing: \$ENV{DESTDIR}\${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${link}\")")
endfunction()

# wl_install_program(<name>): installs the program into the suite's tree and links it from <prefix>/bin.
function(wl_install_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${WL_INSTALL_BIN})
  wl_install_link(bin/${name} ../${WL_INSTALL_BIN}/${name})
endfunction()

# wl_test(<name> SOURCES ... [LINKS ...] [RESOURCE_LOCK ...] [ENVIRONMENT ...] [REAL_DISPLAY]
#         [SCREENS <width>x<height>[@<scale factor>] ...]):
# a QtTest executable registered with CTest, run headless; with REAL_DISPLAY on an X server of its own; with
# SCREENS once more on an X server of each size, as <name>_<width>x<height>, or <name>_<width>x<height>_scale<factor>
# with the windows scaled by the factor.
function(wl_test name)
  cmake_parse_arguments(ARG "REAL_DISPLAY" "" "SOURCES;LINKS;RESOURCE_LOCK;ENVIRONMENT;SCREENS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE tests_support Qt5::Test ${ARG_LINKS})
  if(ARG_REAL_DISPLAY)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-display $<TARGET_FILE:${name}>)
    set(platform xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform offscreen)
  endif()
  set(environment "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;WL_BIN_DIR=${CMAKE_BINARY_DIR}/bin;${ARG_ENVIRONMENT}")
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};${environment}")
  if(ARG_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  foreach(screen ${ARG_SCREENS})
    # <width>x<height>@<factor>: the programs scale their windows by the factor, as on a screen of high density.
    string(REPLACE "@" ";" parts "${screen}")
    list(GET parts 0 size)
    set(test ${name}_${size})
    set(scaling "")
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 factor)
      set(test ${test}_scale${factor})
      set(scaling "QT_SCALE_FACTOR=${factor};")
    endif()
    add_test(NAME ${test} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-display $<TARGET_FILE:${name}>)
    set_tests_properties(${test} PROPERTIES
      TIMEOUT 600
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;WL_SCREEN_SIZE=${size};${scaling}${environment}")
  endforeach()
endfunction()

# wl_test_german(<name>): runs the test <name> a second time as <name>_de under a German locale,
# where the C library writes and reads numbers with a decimal comma.
function(wl_test_german name)
  add_test(NAME ${name}_de COMMAND ${name})
  get_test_property(${name} ENVIRONMENT environment)
  set_tests_properties(${name}_de PROPERTIES TIMEOUT 600 ENVIRONMENT "${environment};LC_ALL=de_DE.UTF-8")
  get_test_property(${name} RESOURCE_LOCK lock)
  if(lock)
    set_tests_properties(${name}_de PROPERTIES RESOURCE_LOCK "${lock}")
  endif()
endfunction()

# wl_fuzz_target(<name> SOURCES ... [LINKS ...] CORPUS <folder>): a fuzz target (LLVMFuzzerTestOneInput) of a file
# format. With FUZZ it is a libFuzzer program; otherwise a program that runs the inputs it is given. Either way CTest
# runs it once over the corpus, which holds the inputs found so far that broke the code.
function(wl_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE tests_fuzz_support ${ARG_LINKS})
  if(FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name} COMMAND ${name} -runs=0 ${ARG_CORPUS})
  else()
    target_link_libraries(${name} PRIVATE tests_fuzz_replay)
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
