list(APPEND ENGINE_SOURCES
  input/Screen.cpp
  input/InputSystem.cpp
  input/Input.cpp
  input/Key.cpp
)
