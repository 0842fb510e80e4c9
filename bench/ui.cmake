# A canvas of many buttons clicked and hit-tested every frame: time and heap allocations.
add_executable(ui_bench ui/UiBench.cpp)
target_link_libraries(ui_bench PRIVATE quellmoor_engine bench_support benchmark::benchmark_main)
quellmoor_target_options(ui_bench)
