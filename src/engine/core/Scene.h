#pragma once
// Static front ends over the current scene host, for game code.

#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/SceneHost.h"

namespace engine {

inline GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
    return SceneHost::Current().CreateObject(std::move(name), parent);
}

inline GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return SceneHost::Current().Instantiate(prefab, parent);
}

inline GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    GameObject& copy = SceneHost::Current().Instantiate(prefab, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

// A copy of the template that carries templateComponent; returns the copy's component.
template <class T>
T& Instantiate(const T& templateComponent, Transform* parent = nullptr) {
    Component& copy = SceneHost::Current().InstantiateLike(templateComponent, parent);
    return dynamic_cast<T&>(copy);
}

inline void Destroy(GameObject& object) {
    SceneHost::Current().Destroy(object);
}

inline void DontDestroyOnLoad(GameObject& object) {
    SceneHost::Current().DontDestroyOnLoad(object);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return SceneHost::Current().FindObjectOfType<T>(includeInactive);
}

class SceneManager {
public:
    static bool LoadScene(const std::string& name) { return SceneHost::Current().LoadScene(name); }
    static const std::string& activeSceneName() { return SceneHost::Current().activeSceneName(); }
};

class Application {
public:
    static void SetTargetFrameRate(int framesPerSecond) {
        SceneHost::Current().targetFrameRate = framesPerSecond;
    }
    static int targetFrameRate() { return SceneHost::Current().targetFrameRate; }
    // Asks the front end to end the run: the window closes after this frame; a headless run
    // goes on.
    static void Quit() { SceneHost::Current().RequestQuit(); }
};

}  // namespace engine

namespace engine::Tweens {

// The tween runner of the current scene host, for the helpers in engine/tween/Tweens.h.
inline TweenRunner& Runner() {
    return SceneHost::Current().tweens();
}

}  // namespace engine::Tweens
