list(APPEND ENGINE_SOURCES
  camera/Camera.cpp
  camera/CameraBrain.cpp
  camera/CameraNoise.cpp
  camera/CameraTargetGroup.cpp
  camera/ValueNoise.cpp
  camera/VirtualCamera.cpp
)
