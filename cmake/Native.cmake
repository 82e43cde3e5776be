# A cross build (the web preset) runs its generators (ladder_generator) from
# a native build of this project, configured and built in native/ before
# anything that needs them. Only the generators are built there.
include(ExternalProject)
set(LADDER_NATIVE_BUILD ${CMAKE_BINARY_DIR}/native)
set(LADDER_NATIVE_GENERATORS font8x8/make_font8x8 hzk16/make_hzk16
    latin8x16/make_latin8x16 font_subset/make_font_subset)
set(native_programs)
set(native_targets)
foreach(generator ${LADDER_NATIVE_GENERATORS})
  get_filename_component(name ${generator} NAME)
  list(APPEND native_programs ${LADDER_NATIVE_BUILD}/tools/${generator})
  list(APPEND native_targets ${name})
endforeach()
ExternalProject_Add(native_generators
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${LADDER_NATIVE_BUILD}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DLADDER_WINDOW=OFF -DBUILD_TESTING=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${native_targets}
  BUILD_BYPRODUCTS ${native_programs}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
