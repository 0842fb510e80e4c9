# A volley of the game scene, pools warm: objects and allocations per volley.
add_executable(game_bench game/VolleyBench.cpp)
target_link_libraries(game_bench PRIVATE quellmoor_app bench_support benchmark::benchmark_main)
target_compile_definitions(game_bench PRIVATE
  QUELLMOOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
quellmoor_target_options(game_bench)
# The game's fixed step mid-match against a bare Bullet world of the same bodies and joints.
add_executable(fixed_step_bench game/FixedStepBench.cpp game/BareWorldCopy.cpp)
target_link_libraries(fixed_step_bench PRIVATE quellmoor_app bench_support PkgConfig::BULLET
                                               benchmark::benchmark_main)
target_compile_definitions(fixed_step_bench PRIVATE
  QUELLMOOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
quellmoor_target_options(fixed_step_bench)

# Moving to the next level with the preference store on a file: slowest and median of 50.
add_executable(level_change_bench game/LevelChangeBench.cpp)
target_link_libraries(level_change_bench PRIVATE quellmoor_app benchmark::benchmark_main)
target_compile_definitions(level_change_bench PRIVATE
  QUELLMOOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
quellmoor_target_options(level_change_bench)

# One edit of the level editor, checked as `check` checks a file; and the layout's writing.
add_executable(editor_bench game/EditorEditBench.cpp)
target_link_libraries(editor_bench PRIVATE quellmoor_game benchmark::benchmark_main)
target_compile_definitions(editor_bench PRIVATE
  QUELLMOOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
quellmoor_target_options(editor_bench)
