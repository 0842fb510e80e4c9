#pragma once
// A template: a named builder that makes an object tree.
//
// Instantiating runs the builder on a fresh root object, so every copy is built the same way.
// The template object itself (Template()) is built once on first use and kept outside every
// scene: it never gets life-cycle calls, find-by-type never sees it, and game code can read
// its components' fields (a pool reads its key from there) or instantiate it through them.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& name() const { return name_; }
    void Build(GameObject& root) const;
    GameObject& Template() const;

    // The component of `copy` that sits where `templateComponent` sits in its template.
    static Component& Corresponding(const Component& templateComponent, GameObject& copy);

private:
    class TemplateStore;

    std::string name_;
    Builder builder_;
    mutable std::unique_ptr<TemplateStore> store_;
};

}  // namespace engine
