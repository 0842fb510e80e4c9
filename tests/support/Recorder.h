/*
 * Each life-cycle override appends "label:call" to a journal owned by the test, so several
 * recorders sharing one journal show the order of calls between them. Awake, Start, Update and
 * OnDisable then run an optional callback, which lets a test act from inside that call.
 */
#pragma once
// A component that writes every life-cycle call it gets into a shared journal.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    // Empty unless a test sets them, and tested before use because calling an empty std::function
    // throws.
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDisable;

    void Awake() override {
        // Noted before the callback, so entries the callback causes come after this one.
        Note("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) {
            onDisable(*this);
        }
    }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_->push_back(label_ + ":" + call); }

    // Not owned; it must outlive the component, OnDestroy included.
    Journal* journal_;
    std::string label_;
};

}  // namespace testing_support
