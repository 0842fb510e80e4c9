# The mix of a loud moment, one device callback at a time: time and heap allocations.
add_executable(audio_bench audio/MixerBench.cpp)
target_link_libraries(audio_bench PRIVATE quellmoor_engine bench_support benchmark::benchmark_main)
quellmoor_target_options(audio_bench)
