# The mix of a loud moment, one device callback at a time: time and heap allocations.
add_executable(audio_bench audio/MixerBench.cpp)
target_link_libraries(audio_bench PRIVATE quellmoor_engine bench_support benchmark::benchmark_main)
quellmoor_target_options(audio_bench)

# Rendering the shipped sounds, as start-up does once per run.
add_executable(sound_bank_bench audio/SoundBankBench.cpp)
target_link_libraries(sound_bank_bench PRIVATE quellmoor_game benchmark::benchmark_main)
target_compile_definitions(sound_bank_bench PRIVATE
  QUELLMOOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
quellmoor_target_options(sound_bank_bench)
