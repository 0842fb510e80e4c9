list(APPEND ENGINE_SOURCES
  render/AimConstraint.cpp
  render/DebugLines.cpp
  render/Animator.cpp
  render/Material.cpp
  render/ParticleSystem.cpp
  render/RenderEnvironment.cpp
  render/RenderScene.cpp
  render/Renderer.cpp
  render/TrailPoints.cpp
  render/TrailRenderer.cpp
)
