/*
 * Keeps the ownership tree: a component joins its owner's list on construction and leaves it on
 * destruction, and an owner deletes whatever is still listed. FindComponent searches direct
 * children only.
 */
#include "ui/Component.h"

#include "sys/Text.h"

#include <algorithm>

namespace ui {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Unlinking first stops the child's destructor from searching this list, and rereading
        // back() each round tolerates a child that deletes its siblings.
        last->owner_ = nullptr;
        delete last;
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    std::string wanted = UpperCaseAscii(name);
    for (TComponent* c : components_)
        if (UpperCaseAscii(c->Name()) == wanted)
            return c;
    return nullptr;
}

bool TComponent::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Name") {
        name_ = std::string(value);
        return true;
    }
    return false;
}

} // namespace ui
