/*
 * Builds the HUD's object tree under one canvas and leaves the pieces that change during play in
 * the registry, except the level title, which goes to the UiManager. Place gives an object its
 * rect, Label and Bar build on it, and the panels are put together from these. Panels come back
 * already hidden, so Build only has to store them.
 */
#include "game/presentation/HudBuilder.h"

#include <string>

#include "engine/core/SceneHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"

namespace game {
namespace {

using engine::Vector2;

// Both anchors sit on one point, so size is the real size and position is an offset from that
// point of the parent. Anchor {1, 1} with position {-60, -90} means 60 left of the top right
// corner and 90 below it.
engine::RectTransform& Place(engine::GameObject& object, Vector2 anchor, Vector2 position,
                             Vector2 size) {
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, Vector2 anchor,
                    Vector2 position, int fontSize) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, anchor, position, {320.0f, 60.0f});
    engine::Text& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::TextAlignment::MiddleCenter;
    // Text must not catch the pointer, or it would block presses on what lies beneath.
    text.raycastTarget = false;
    return text;
}

engine::Image& Bar(engine::GameObject& parent, const std::string& name, Vector2 anchor,
                   Vector2 position, engine::Color colour) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, anchor, position, {260.0f, 22.0f});
    engine::Image& image = object.AddComponent<engine::Image>();
    image.color = colour;
    // A horizontal fill lets the bar shorten without a change to its rect, which stays 260 by 22.
    image.fillMethod = engine::ImageFillMethod::Horizontal;
    image.raycastTarget = false;
    return image;
}

// A full-screen result view, hidden until the level ends, with its coin line.
engine::UIView& ResultView(engine::GameObject& canvas, const std::string& name,
                           const std::string& title, engine::Ref<engine::Text>& coinLine) {
    engine::GameObject& object = canvas.CreateChild(name);
    engine::RectTransform& rect = Place(object, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Spreading the anchors to the corners replaces the centre point from Place. The size now
    // counts as an addition to the anchored span, so a size of zero makes the view cover the
    // canvas exactly.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    engine::Image& shade = object.AddComponent<engine::Image>();
    shade.color = {0.0f, 0.0f, 0.0f, 0.6f};
    Label(object, "Title", {0.5f, 0.5f}, {0.0f, 80.0f}, 64).SetText(title);
    coinLine = Label(object, "Coins", {0.5f, 0.5f}, {0.0f, 0.0f}, 40);
    engine::UIView& view = object.AddComponent<engine::UIView>();
    view.SetVisibleImmediate(false);
    return view;
}

// A panel of its own, hidden until it is shown.
engine::UIView& HiddenPanel(engine::GameObject& canvas, const std::string& name, Vector2 anchor,
                            Vector2 position, Vector2 size) {
    engine::GameObject& object = canvas.CreateChild(name);
    Place(object, anchor, position, size);
    engine::Image& back = object.AddComponent<engine::Image>();
    back.color = {0.0f, 0.0f, 0.0f, 0.35f};
    back.raycastTarget = false;
    engine::UIView& view = object.AddComponent<engine::UIView>();
    // The caller adds children after this, under a view that is already hidden.
    view.SetVisibleImmediate(false);
    return view;
}

// The live angle and force while aiming, with the previous shot's line under them.
void BuildShootInformation(engine::GameObject& canvas, GameReferenceManager& registry) {
    engine::UIView& view =
        HiddenPanel(canvas, "ShootInformation", {0.0f, 0.0f}, {200.0f, 130.0f}, {340.0f, 190.0f});
    engine::GameObject& panel = view.gameObject();
    // The anchors are shares of the 340 by 190 panel: angle and force are anchored 85 and 255 from
    // its left edge and 133 up, the previous shot 47.5 up.
    registry.angleText = Label(panel, "Angle", {0.25f, 0.7f}, {0.0f, 0.0f}, 44);
    registry.forceText = Label(panel, "Force", {0.75f, 0.7f}, {0.0f, 0.0f}, 44);
    engine::GameObject& pastShot = panel.CreateChild("PastShootInfo");
    Place(pastShot, {0.5f, 0.25f}, {0.0f, 0.0f}, {320.0f, 50.0f});
    registry.lastInputText = Label(pastShot, "LastInput", {0.5f, 0.5f}, {0.0f, 0.0f}, 28);
    // No shot has been taken yet, so the line starts off. It has an object of its own so that it
    // can be switched apart from the panel.
    pastShot.SetActive(false);
    registry.pastShootInfoObject = pastShot;
    registry.showInfoUiView = view;
}

}  // namespace

void HudBuilder::Build(engine::SceneHost& host, GameReferenceManager& registry, UiManager& ui) {
    engine::GameObject& canvas = host.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();

    ui.levelCountText = Label(canvas, "LevelTitle", {0.5f, 1.0f}, {0.0f, -40.0f}, 36);
    // The two sides mirror each other: the same offset with x negated, from the opposite top
    // corner. A change to one needs its opposite in the other.
    registry.playerAmountText = Label(canvas, "PlayerAmount", {0.0f, 1.0f}, {60.0f, -90.0f}, 28);
    registry.enemyAmountText = Label(canvas, "EnemyAmount", {1.0f, 1.0f}, {-60.0f, -90.0f}, 28);
    registry.playerFillImage =
        Bar(canvas, "PlayerBar", {0.0f, 1.0f}, {190.0f, -90.0f}, {0.25f, 0.55f, 1.0f, 1.0f});
    registry.enemyFillImage =
        Bar(canvas, "EnemyBar", {1.0f, 1.0f}, {-190.0f, -90.0f}, {1.0f, 0.3f, 0.25f, 1.0f});
    BuildShootInformation(canvas, registry);
    // The power-up buttons join this bar with the power-ups.
    registry.powerUpView =
        HiddenPanel(canvas, "PowerUpView", {0.5f, 0.0f}, {0.0f, 80.0f}, {360.0f, 110.0f});
    // Each call sets two registry entries: the returned view and, through the last argument, its
    // coin line.
    registry.winView = ResultView(canvas, "WinView", "VICTORY", registry.winCoinText);
    registry.lostView = ResultView(canvas, "LostView", "DEFEAT", registry.lostCoinText);
}

}  // namespace game
