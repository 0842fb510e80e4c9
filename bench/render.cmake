# Frame time of the full game scene against a bare frame, both at 1280 x 720 offscreen.
add_executable(render_bench render/FrameBench.cpp)
target_link_libraries(render_bench PRIVATE quellmoor_app benchmark::benchmark_main)
target_compile_definitions(render_bench PRIVATE
  QUELLMOOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
quellmoor_target_options(render_bench)
