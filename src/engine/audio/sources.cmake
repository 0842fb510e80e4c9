# The sound service: voices, buses, the mixer with its limiter and command queue.
list(APPEND ENGINE_SOURCES
  audio/AudioCommandQueue.cpp
  audio/AudioSystem.cpp
  audio/Limiter.cpp
  audio/Mixer.cpp
  audio/Voice.cpp
)
