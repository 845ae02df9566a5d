# The sanitizer build's defaults and suppressions (SanitizerDefaults.cpp.in,
# lsan.supp), linked into every program; and the bare Qt program whose leaks
# are the only ones the suppressions may cover.
set(VELMORA_LSAN_FILE ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
file(READ ${VELMORA_LSAN_FILE} VELMORA_LSAN_SUPPRESSIONS)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_LSAN_FILE})
find_file(VELMORA_MESA_DRIVER swrast_dri.so
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri NO_DEFAULT_PATH)
if(NOT VELMORA_MESA_DRIVER)
  set(VELMORA_MESA_DRIVER "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp.in ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
add_library(sanitizerdefaults OBJECT ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp)
target_link_libraries(sanitizerdefaults PUBLIC ${CMAKE_DL_LIBS})

add_executable(bare_qt ${CMAKE_CURRENT_LIST_DIR}/BareQt.cpp)
target_link_libraries(bare_qt PRIVATE Qt6::Widgets Qt6::OpenGLWidgets)

# Links the defaults into every executable defined below `dir`.
function(velmora_link_sanitizer_defaults dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE sanitizerdefaults)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    velmora_link_sanitizer_defaults(${subdir})
  endforeach()
endfunction()
