list(APPEND ENGINE_TEST_SOURCES
  engine/render/AimConstraintTest.cpp
  engine/render/AnimatorTest.cpp
  engine/render/MaterialTest.cpp
  engine/render/ParticleSystemTest.cpp
  engine/render/RenderSceneTest.cpp
  engine/render/RenderSettingsTest.cpp
  engine/render/TrailRendererTest.cpp
)
