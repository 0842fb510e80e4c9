# The physics service's tests; they join engine_tests.
list(APPEND ENGINE_TEST_SOURCES
  engine/physics/CapsuleOnBoxTest.cpp
  engine/physics/CollisionContactTest.cpp
  engine/physics/FastMoverTest.cpp
  engine/physics/JointTest.cpp
  engine/physics/LayerMatrixTest.cpp
  engine/physics/PhysicsSettingsTest.cpp
  engine/physics/PooledBodyTest.cpp
  engine/physics/QueryTest.cpp
  engine/physics/RigidbodyMotionTest.cpp
  engine/physics/TriggerContactTest.cpp
  engine/physics/WorldLifetimeTest.cpp
)
# The settings file the game ships, so a test can check that it loads.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/engine/physics/PhysicsSettingsTest.cpp
  PROPERTIES COMPILE_DEFINITIONS
  SHIPPED_PHYSICS_SETTINGS="${PROJECT_SOURCE_DIR}/assets/config/physics.json")
