list(APPEND ENGINE_SOURCES
  ui/RectTransform.cpp
  ui/Canvas.cpp
  ui/CanvasGroup.cpp
  ui/InheritedUiState.cpp
  ui/UiParts.cpp
  ui/UIView.cpp
  ui/Image.cpp
  ui/Text.cpp
  ui/RichTextRuns.cpp
  ui/Button.cpp
  ui/UiTweens.cpp
  ui/UiInput.cpp
  ui/UiNavigator.cpp
)
