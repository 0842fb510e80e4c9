/*
 * Turns a builder function into object trees, either on a root the caller supplies or, once, on a
 * root kept in a private store. Corresponding relies on the builder giving both trees the same
 * shape: it finds a component's counterpart purely by position.
 */
#include "engine/core/Prefab.h"

#include <cassert>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Owns the template's objects; they belong to no scene host.
class Prefab::TemplateStore final : public ObjectFactory {
public:
    GameObject& CreateObject(std::string name, Transform* parent) override {
        // The null host is what makes the object a template and keeps life-cycle calls away from
        // it.
        objects_.push_back(std::make_unique<GameObject>(std::move(name), *this, nullptr));
        GameObject& object = *objects_.back();
        if (parent != nullptr) {
            object.transform().SetParent(parent, false);
        }
        return object;
    }
    GameObject& root() { return *objects_.front(); }
    bool empty() const { return objects_.empty(); }

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
};

Prefab::Prefab(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)) {}

// Defined here because TemplateStore is an incomplete type in the header.
Prefab::~Prefab() = default;

void Prefab::Build(GameObject& root) const {
    builder_(root);
}

GameObject& Prefab::Template() const {
    if (!store_) {
        store_ = std::make_unique<TemplateStore>();
        GameObject& root = store_->CreateObject(name_, nullptr);
        // InstantiateLike reads this from the template's root to learn which prefab to build.
        root.sourcePrefab_ = this;
        builder_(root);
    }
    return store_->root();
}

Component& Prefab::Corresponding(const Component& templateComponent, GameObject& copy) {
    // The path from the template root down to the holder, as child indices.
    std::vector<int> path;
    const Transform* node = &templateComponent.gameObject().transform();
    for (; node->parent() != nullptr; node = node->parent()) {
        // Collected from the holder upwards, so it is walked in reverse below: child 2 of the
        // root, then its child 0, is stored as 0, 2. A holder that is the root leaves the path
        // empty.
        path.push_back(node->GetSiblingIndex());
    }
    Transform* target = &copy.transform();
    for (auto index = path.rbegin(); index != path.rend(); ++index) {
        target = &target->GetChild(*index);
    }
    const auto& templateComponents = templateComponent.gameObject().components();
    std::size_t slot = 0;
    while (templateComponents[slot].get() != &templateComponent) {
        ++slot;
    }
    const auto& copyComponents = target->gameObject().components();
    assert(slot < copyComponents.size() && "a builder made a different tree for the copy");
    return *copyComponents[slot];
}

}  // namespace engine
