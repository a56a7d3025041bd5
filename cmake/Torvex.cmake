# Shared build settings for every Torvex library, tool and test executable.

# The plugin modules loaded on first use go next to the application's executable.
set(TVX_MODULE_OUTPUT_DIR ${CMAKE_BINARY_DIR}/src/app)

# tvx_add_module(NAME SOURCES ... LIBS ...): a plugin module the application loads when it first
# needs it (RQModuleLoader); nothing links it.
function(tvx_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${TVX_MODULE_OUTPUT_DIR}
                                           CXX_VISIBILITY_PRESET hidden)
  tvx_common_settings(${name})
endfunction()

function(tvx_common_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  tvx_moc(${target})
endfunction()

# Runs moc on each header of a target that declares a QObject, gadget or namespace, without
# include paths: moc then reads only that header (a thirtieth of the time it takes when it also
# parses every Qt header the class pulls in). Each source includes its header's
# "moc_<Name>.cpp" at its end; a header with no source of its own gets its moc compiled alone.
function(tvx_moc target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(headers)
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${source_dir}/${src})
    endif()
    get_filename_component(ext ${src} LAST_EXT)
    if(ext STREQUAL ".cpp")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${src})
    elseif(ext STREQUAL ".h")
      set(header ${src})
    else()
      continue()
    endif()
    if(EXISTS ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(generated)
  foreach(header IN LISTS headers)
    file(STRINGS ${header} meta REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)" LIMIT_COUNT 1)
    if(NOT meta)
      continue()
    endif()
    get_filename_component(name ${header} NAME_WE)
    set(out ${out_dir}/moc_${name}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND Qt6::moc --no-notes -o ${out} ${header}
      DEPENDS ${header}
      COMMENT "moc ${name}.h"
      VERBATIM)
    string(REGEX REPLACE "\\.h$" ".cpp" own_source ${header})
    set(included FALSE)
    if(EXISTS ${own_source})
      file(STRINGS ${own_source} include_line REGEX "#include \"moc_${name}\\.cpp\"" LIMIT_COUNT 1)
      if(include_line)
        set(included TRUE)
      endif()
    endif()
    if(included)
      set_source_files_properties(${out} PROPERTIES HEADER_FILE_ONLY ON)
    else()
      set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    list(APPEND generated ${out})
  endforeach()
  if(generated)
    target_sources(${target} PRIVATE ${generated})
    target_include_directories(${target} PRIVATE ${out_dir})
  endif()
endfunction()

# Sources not written yet are skipped with a warning, so one folder in progress does not stop
# everyone else's configure.
function(tvx_existing_sources out)
  set(kept)
  foreach(src IN LISTS ARGN)
    if(IS_ABSOLUTE ${src})
      set(path ${src})
    else()
      set(path ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(EXISTS ${path})
      list(APPEND kept ${src})
    else()
      message(WARNING "${CMAKE_CURRENT_SOURCE_DIR}: source ${src} does not exist yet")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# tvx_add_library(NAME SOURCES ... LIBS ...): one static library for a source folder.
function(tvx_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  tvx_existing_sources(ARG_SOURCES ${ARG_SOURCES})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
  tvx_common_settings(${name})
endfunction()

# tvx_add_test(NAME SOURCES ... LIBS ...): one GoogleTest executable for a test folder.
# ctest runs each executable whole, in one process with a private profile (see tests/support):
# starting a process per test case cost more than the tests themselves.
function(tvx_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  tvx_existing_sources(ARG_SOURCES ${ARG_SOURCES})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tvx_test_support ${ARG_LIBS} GTest::gtest Qt6::Test)
  tvx_common_settings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Shanghai;LANG=C.UTF-8"
    TIMEOUT 600)
endfunction()
