# The benchmark programs: every .cpp of this folder is one program
# bench_<name>, built like the add-on's unit tests (cp932 narrow texts,
# in-process host) against the add-on and planhost of the tree being built.
find_package(benchmark REQUIRED)

file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
foreach(source ${bench_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(bench_${name} ${source})
  target_compile_options(bench_${name} PRIVATE ${HOLLVIK_ADDON_CHARSET})
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(bench_${name} PRIVATE hollvik_addon benchmark::benchmark)
  if(TARGET planhost_core)
    target_link_libraries(bench_${name} PRIVATE planhost_core)
  endif()
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()
