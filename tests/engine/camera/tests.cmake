list(APPEND ENGINE_TEST_SOURCES
  engine/camera/CameraBrainTest.cpp
  engine/camera/CameraNoiseTest.cpp
  engine/camera/CameraProjectionTest.cpp
  engine/camera/CameraTargetGroupTest.cpp
)
