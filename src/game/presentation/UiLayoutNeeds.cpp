/*
 * Flattens the element tree of a layout into one list, then looks up in it what the schema asks
 * for. Check copies the needed parts, Collect walks the tree and records for each element its path
 * and the nearest-to-root place that switches it off or hides it, and the two Report methods query
 * the list by name, binding or action. Because those places are handed down from parent to child,
 * a reachability test reads one entry and need not climb the tree. Problems go to the shared JSON
 * reader, and reported_ spans both reports so that one culprit is not named again for each thing
 * it holds.
 */
#include "game/presentation/UiLayoutNeeds.h"

#include <algorithm>
#include <sstream>

namespace game {
namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Button leaves the switch for the last return, so the function returns on every path without a
// default case. A part added to UiPart without a case here would be called a button, and HasPart
// would test it as one.
std::string_view PartName(UiPart part) {
    switch (part) {
        case UiPart::Text:
            return "text";
        case UiPart::Image:
            return "image";
        case UiPart::Button:
            break;
    }
    return "button";
}

bool HasPart(const UiElementDesc& element, UiPart part) {
    switch (part) {
        case UiPart::Text:
            return element.text.has_value();
        case UiPart::Image:
            return element.image.has_value();
        case UiPart::Button:
            break;
    }
    return element.button.has_value();
}

// The note is appended to a finished phrase, so it brings its own comma. Object and Transform add
// nothing because the reader accepts those bindings on an element with no particular part.
std::string_view KindNote(UiBindKind kind) {
    switch (kind) {
        case UiBindKind::Text:
            return ", one with a text";
        case UiBindKind::Image:
            return ", one with an image";
        case UiBindKind::View:
            return ", one with a view";
        case UiBindKind::Object:
        case UiBindKind::Transform:
            break;
    }
    return "";
}

std::string NeededBy(const UiNeededPart& need) {
    return ", which " + std::string(need.neededBy) + " needs";
}

// The button is optional and has to be tested before its actions are read.
bool Runs(const UiElementDesc& element, std::string_view action) {
    return element.button &&
           std::find(element.button->actions.begin(), element.button->actions.end(), action) !=
               element.button->actions.end();
}

}  // namespace

void UiLayoutNeeds::Check(const UiLayoutDesc& layout) {
    // Must come before Collect, which asks SwitchedOnByTheGame about inactive elements, and that
    // reads needs_. placed_ and reported_ are added to and not cleared here, so one checker serves
    // one layout; its entries point into `layout`, which must stay alive and unchanged meanwhile.
    needs_ = schema_.neededParts;
    Collect(layout.elements, "elements", Placed{});
    ReportMissing();
    ReportUnreachable();
}

// Walks depth first, extending the path at each step: the second child of "elements[4]" becomes
// "elements[4].children[1]".
void UiLayoutNeeds::Collect(const std::vector<UiElementDesc>& elements, const std::string& path,
                            const Placed& parent) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const UiElementDesc& element = elements[i];
        // Starting from a copy of the parent's entry is what hands its switched-off and hidden
        // places down to the children.
        Placed placed = parent;
        placed.element = &element;
        placed.path = path + "[" + std::to_string(i) + "]";
        // The outermost culprit wins: if elements[0] and its child are both off, with nothing to
        // switch them on, both entries name elements[0]. If the game does switch elements[0] on,
        // the child's own path is recorded instead.
        if (!element.active && !SwitchedOnByTheGame(element) && placed.switchedOffAt.empty()) {
            placed.switchedOffAt = placed.path;
        }
        // A hideAfter of 0 counts as a view that stays. The seconds are stored together with the
        // path, so the message quotes the value of the view it names, not that of a nested one.
        if (element.view && element.view->hideAfter > 0.0f && placed.hiddenByViewAt.empty()) {
            placed.hiddenByViewAt = placed.path;
            placed.hidesAfter = element.view->hideAfter;
        }
        // Added before its children, so the lookups below find a parent ahead of what it holds.
        // The recursion gets the local `placed`, not the stored copy, since growing placed_ may
        // move its entries and leave a reference to one dangling.
        placed_.push_back(placed);
        Collect(element.children, placed.path + ".children", placed);
    }
}

// Two tables can excuse an inactive element: the rule of the binding it carries, or a needed part
// that lists it by name. Either is enough.
bool UiLayoutNeeds::SwitchedOnByTheGame(const UiElementDesc& element) const {
    const UiBindRule* binding = schema_.FindBinding(element.bind);
    if (binding != nullptr && binding->switchedOnByTheGame) {
        return true;
    }
    return std::any_of(needs_.begin(), needs_.end(), [&element](const UiNeededPart& need) {
        return need.switchedOnByTheGame && need.element == element.name;
    });
}

// Returns the first match in tree order, or null. The pointer leads into placed_, so it may be
// kept only after Collect has finished adding entries.
const UiLayoutNeeds::Placed* UiLayoutNeeds::Named(std::string_view name) const {
    const auto found = std::find_if(placed_.begin(), placed_.end(), [name](const Placed& placed) {
        return placed.element->name == name;
    });
    return found != placed_.end() ? &*found : nullptr;
}

const UiLayoutNeeds::Placed* UiLayoutNeeds::BoundTo(std::string_view binding) const {
    const auto found =
        std::find_if(placed_.begin(), placed_.end(),
                     [binding](const Placed& placed) { return placed.element->bind == binding; });
    return found != placed_.end() ? &*found : nullptr;
}

// Several buttons may run the same action, and one is enough to count it as present. Whether it
// can be pressed is left to CheckPressable, which looks at the others too.
const UiLayoutNeeds::Placed* UiLayoutNeeds::FirstRunning(std::string_view action) const {
    const auto found = std::find_if(placed_.begin(), placed_.end(), [action](const Placed& placed) {
        return Runs(*placed.element, action);
    });
    return found != placed_.end() ? &*found : nullptr;
}

void UiLayoutNeeds::ReportMissing() {
    for (const UiBindRule& binding : schema_.bindings) {
        if (BoundTo(binding.name) == nullptr) {
            Missing("bind", "an element bound to " + Quoted(binding.name) +
                                std::string(KindNote(binding.kind)));
        }
    }
    for (std::string_view action : schema_.actions) {
        if (FirstRunning(action) == nullptr) {
            Missing("button.actions", "a button with the action " + Quoted(action));
        }
    }
    for (const UiNeededPart& need : needs_) {
        const Placed* placed = Named(need.element);
        if (placed == nullptr) {
            // Several needs can name the same element. If its text and its image are both wanted
            // and the element is absent, one line is written; if it exists without them, each part
            // gets its own line below.
            if (reported_.insert(need.element).second) {
                Missing("name", "an element named " + Quoted(need.element) + NeededBy(need));
            }
        } else if (!HasPart(*placed->element, need.part)) {
            const std::string part(PartName(need.part));
            Missing(placed->path + "." + part,
                    "the " + part + " of " + Quoted(need.element) + NeededBy(need));
        }
    }
}

// Skips what ReportMissing has already named. The order matters to the wording: when one
// switched-off element holds a bound element and an action button, the binding is met first and
// becomes the reason given.
void UiLayoutNeeds::ReportUnreachable() {
    for (const UiBindRule& binding : schema_.bindings) {
        if (const Placed* placed = BoundTo(binding.name)) {
            CheckSwitchedOn(*placed, "the element bound to " + Quoted(binding.name));
            CheckStartState(*placed, binding);
        }
    }
    for (std::string_view action : schema_.actions) {
        CheckPressable(action);
    }
    for (const UiNeededPart& need : needs_) {
        if (const Placed* placed = Named(need.element)) {
            CheckSwitchedOn(*placed, Quoted(need.element) + NeededBy(need));
        }
    }
}

// Applies to view bindings alone. With shownAtStart false and an authored visible of true, the
// line reads expected false, got true.
void UiLayoutNeeds::CheckStartState(const Placed& placed, const UiBindRule& binding) {
    const std::optional<UiViewDesc>& view = placed.element->view;
    if (binding.kind != UiBindKind::View || !view || view->visible == binding.shownAtStart) {
        return;
    }
    reader_.Problem("field \"" + placed.path + ".view.visible\": expected " +
                    (binding.shownAtStart ? "true: the level starts from this view"
                                          : "false: the game shows this view when it is due") +
                    ", got " + (view->visible ? "true" : "false"));
}

// One button that runs the action must be there to be pressed.
void UiLayoutNeeds::CheckPressable(std::string_view action) {
    const Placed* first = nullptr;
    for (const Placed& placed : placed_) {
        if (!Runs(*placed.element, action)) {
            continue;
        }
        // A button that is neither switched off nor hidden by a view settles the action, however
        // many blocked ones came before it.
        if (placed.switchedOffAt.empty() && placed.hiddenByViewAt.empty()) {
            return;
        }
        // Keeps the first blocked button, so the problem points at the earliest one in tree order.
        first = first != nullptr ? first : &placed;
    }
    if (first == nullptr) {
        return;  // missing, and said so
    }
    const std::string what = "the button that runs " + Quoted(action);
    // When both obstacles apply, the switched-off one is reported and the hiding view is left
    // unmentioned.
    if (!first->switchedOffAt.empty()) {
        CheckSwitchedOn(*first, what);
        return;
    }
    if (!reported_.insert(first->hiddenByViewAt).second) {
        return;
    }
    // The stream writes 2.5 as "2.5", where std::to_string would give "2.500000".
    std::ostringstream got;
    got << first->hidesAfter;
    reader_.Problem("field \"" + first->hiddenByViewAt + ".view.hideAfter\": expected 0, since " +
                    "the view holds " + what + ", got " + got.str());
}

// The empty test comes first, so reachable elements put nothing into reported_. A failed insert
// means this switched-off element already has its line, with the reason that came first.
void UiLayoutNeeds::CheckSwitchedOn(const Placed& placed, const std::string& what) {
    if (placed.switchedOffAt.empty() || !reported_.insert(placed.switchedOffAt).second) {
        return;
    }
    reader_.Problem("field \"" + placed.switchedOffAt +
                    ".active\": expected true, since it holds " + what +
                    " and the game never switches it on, got false");
}

void UiLayoutNeeds::Missing(std::string_view field, std::string_view expected) {
    reader_.Problem("field \"" + std::string(field) + "\": expected " + std::string(expected) +
                    ": missing");
}

}  // namespace game
