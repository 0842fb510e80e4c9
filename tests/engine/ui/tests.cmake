list(APPEND ENGINE_TEST_SOURCES
  engine/ui/RectTransformTest.cpp
  engine/ui/CanvasTest.cpp
  engine/ui/UIViewTest.cpp
  engine/ui/ButtonTest.cpp
  engine/ui/FillAndAlphaTest.cpp
  engine/ui/RichTextRunsTest.cpp
  engine/ui/UiTweensTest.cpp
  engine/ui/UiNavigatorTest.cpp
)
