# Shared build settings for every Torvex library, tool and test executable.

function(tvx_common_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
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
  # Most test programs declare no QObject of their own: running moc's scan over them cost more
  # than a second of processor time per program for nothing.
  set(needs_moc OFF)
  foreach(src IN LISTS ARG_SOURCES)
    if(IS_ABSOLUTE ${src})
      set(path ${src})
    else()
      set(path ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    file(STRINGS ${path} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(meta)
      set(needs_moc ON)
      break()
    endif()
  endforeach()
  if(NOT needs_moc)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  target_link_libraries(${name} PRIVATE tvx_test_support ${ARG_LIBS} GTest::gtest Qt6::Test)
  tvx_common_settings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Shanghai;LANG=C.UTF-8"
    TIMEOUT 600)
endfunction()
