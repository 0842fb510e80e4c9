# Physics step benchmark: rag dolls, loose bodies and moving triggers over 10 s of game time;
# and pooled objects switched off and on.
add_executable(physics_bench PhysicsStepBench.cpp physics/PooledBodyReactivation.cpp
                             physics/BulletAllocationCounter.cpp)
# Bullet directly too, to count its own allocations (they bypass operator new).
target_link_libraries(physics_bench PRIVATE quellmoor_engine bench_support PkgConfig::BULLET
                                            benchmark::benchmark_main)
quellmoor_target_options(physics_bench)
