# Given as CMAKE_PROJECT_INCLUDE when configuring another tree of the add-on
# (with -DHOLLVIK_BENCHMARKS=OFF): once that tree's top folder has defined its
# targets, this folder's benchmarks are added to its build. (Included by
# project(), this file learns its own folder from CMAKE_PROJECT_INCLUDE.)
include_guard(GLOBAL)
get_filename_component(hollvik_benchmark_dir "${CMAKE_PROJECT_INCLUDE}" DIRECTORY)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include "${hollvik_benchmark_dir}/Benchmarks.cmake")
