# Cameras and the render model stepped in a busy scene: time and heap allocations per frame.
add_executable(camera_bench camera/CameraFrameBench.cpp)
target_link_libraries(camera_bench PRIVATE quellmoor_engine bench_support benchmark::benchmark_main)
quellmoor_target_options(camera_bench)
