/*
 * Answers game code's polling calls by forwarding each one to the InputSystem that is current at
 * that moment. Nothing is stored here, so two calls can differ only if that system latched new
 * events or another system became current in between. The mouse button queries try the secondary
 * button first and then the primary one. The two small helpers turn a button number into either a
 * system to ask or null.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

constexpr int kPrimaryButton = 0;
constexpr int kSecondaryButton = 1;

// Null stands for both a button other than 0 and no running system, so callers cover both cases
// with one test.
const InputSystem* PrimaryButtonSystem(int button) {
    return button == kPrimaryButton ? InputSystem::CurrentOrNull() : nullptr;
}

const InputSystem* SecondaryButtonSystem(int button) {
    return button == kSecondaryButton ? InputSystem::CurrentOrNull() : nullptr;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    // Button 1 with no system also gives null here and falls through; the primary lookup then
    // rejects 1 too, so the answer is false.
    if (const InputSystem* secondary = SecondaryButtonSystem(button)) {
        return secondary->secondaryDownThisFrame();
    }
    const InputSystem* system = PrimaryButtonSystem(button);
    return system != nullptr && system->pointerDownThisFrame();
}

bool Input::GetMouseButtonUp(int button) {
    if (const InputSystem* secondary = SecondaryButtonSystem(button)) {
        return secondary->secondaryUpThisFrame();
    }
    const InputSystem* system = PrimaryButtonSystem(button);
    return system != nullptr && system->pointerUpThisFrame();
}

bool Input::GetMouseButton(int button) {
    if (const InputSystem* secondary = SecondaryButtonSystem(button)) {
        return secondary->secondaryHeld();
    }
    const InputSystem* system = PrimaryButtonSystem(button);
    return system != nullptr && system->pointerHeld();
}

Vector3 Input::mousePosition() {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr ? Vector3(system->pointerPosition(), 0.0f) : Vector3(0.0f);
}

int Input::touchCount() {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr ? system->touchCount() : 0;
}

bool Input::IsPointerOverUI() {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr && system->IsPointerOverUi();
}

bool Input::GetKeyDown(Key key) {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr && system->keyDownThisFrame(key);
}

bool Input::GetKeyUp(Key key) {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr && system->keyUpThisFrame(key);
}

bool Input::GetKey(Key key) {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr && system->keyHeld(key);
}

bool Input::hasFocus() {
    const InputSystem* system = InputSystem::CurrentOrNull();
    // Uses || where the other queries use &&: a null system short-circuits to true and is never
    // dereferenced.
    return system == nullptr || system->hasFocus();
}

bool Input::focusLostThisFrame() {
    const InputSystem* system = InputSystem::CurrentOrNull();
    return system != nullptr && system->focusLostThisFrame();
}

}  // namespace engine
