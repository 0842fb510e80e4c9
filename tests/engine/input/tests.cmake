list(APPEND ENGINE_TEST_SOURCES
  engine/input/InputSystemTest.cpp
  engine/input/ScreenTest.cpp
  engine/input/KeyboardInputTest.cpp
)
