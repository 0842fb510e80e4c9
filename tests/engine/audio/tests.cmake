list(APPEND ENGINE_TEST_SOURCES
  engine/audio/MixerTest.cpp
  engine/audio/AudioSystemTest.cpp
)
