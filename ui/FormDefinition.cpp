/*
 * Turns a form's data table into live components. Classes() maps class names to factories and can
 * be extended through RegisterComponentClass; BuildForm looks up each entry there, creates the
 * component with the form as owner and hands its property texts to SetProperty through Apply. An
 * unknown class, a repeated name, an unsuitable parent or a refused property throws, which stops
 * the build at that entry.
 */
#include "ui/FormDefinition.h"

#include "sys/Exception.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"

#include <algorithm>
#include <map>
#include <string>

namespace ui {
namespace {

using Registry = std::map<std::string, ComponentFactory, std::less<>>;

template <class T> ComponentFactory Make() {
    return [](TComponent* owner) { return new T(owner); };
}

// Filled on the first call, so other files can register classes during static initialization in
// any order.
Registry& Classes() {
    static Registry classes = {
        {"TPanel", Make<TPanel>()},           {"TSpeedButton", Make<TSpeedButton>()},
        {"TLabel", Make<TLabel>()},           {"TEdit", Make<TEdit>()},
        {"TButton", Make<TButton>()},         {"TListBox", Make<TListBox>()},
        {"TSplitter", Make<TSplitter>()},     {"TBevel", Make<TBevel>()},
        {"TImage", Make<TImage>()},           {"TMemo", Make<TMemo>()},
        {"TTimer", Make<TTimer>()},           {"TTreeView", Make<TTreeView>()},
        {"TTabControl", Make<TTabControl>()},
    };
    return classes;
}

void Apply(TComponent& component, const PropertyValue& property) {
    if (!component.SetProperty(property.name, property.value))
        throw Exception("Property " + std::string(property.name) + " of " + component.Name() +
                        " does not exist");
}

} // namespace

void RegisterComponentClass(std::string_view className, ComponentFactory factory) {
    // Registering a name again replaces its factory.
    Classes()[std::string(className)] = std::move(factory);
}

void BuildForm(TForm& form, const FormDefinition& definition) {
    form.SetName(std::string(definition.name));
    // The form's own properties go first, so its client size is set before aligned children are
    // laid out in it.
    for (const PropertyValue& property : definition.properties)
        Apply(form, property);
    for (const ControlDefinition& def : definition.controls) {
        auto found = Classes().find(def.className);
        if (found == Classes().end())
            throw Exception("Class " + std::string(def.className) + " not found");
        if (form.FindComponent(def.name))
            throw Exception("A component named " + std::string(def.name) + " already exists");
        TComponent* component = found->second(&form);
        component->SetName(std::string(def.name));
        auto* control = dynamic_cast<TControl*>(component);
        // A control sizes itself to its content only once its whole
        // definition is read: sized earlier (to an empty caption), a control
        // whose definition turns AutoSize off would keep that size.
        const bool autoSize = control && control->AutoSize();
        if (control) {
            control->SetAutoSize(false);
            TWinControl* parent = &form;
            if (!def.parent.empty()) {
                // A name not built yet gives null, which the cast passes on, so a child listed
                // before its parent ends in the same exception as a parent that cannot hold
                // controls.
                parent = dynamic_cast<TWinControl*>(form.FindComponent(def.parent));
                if (!parent)
                    throw Exception("Parent " + std::string(def.parent) + " of " +
                                    std::string(def.name) + " is not a container");
            }
            // The position is set before the alignment because controls on the same edge are
            // ordered by it.
            control->SetBounds(def.bounds.left, def.bounds.top, def.bounds.width,
                               def.bounds.height);
            control->SetParent(parent);
            control->SetAlign(def.align);
        }
        for (const PropertyValue& property : def.properties)
            Apply(*component, property);
        // An AutoSize in the definition was already applied by the loop above; the class's
        // default, saved earlier, returns only when the definition does not mention it.
        const bool autoSizeGiven =
            std::any_of(def.properties.begin(), def.properties.end(),
                        [](const PropertyValue& p) { return p.name == "AutoSize"; });
        if (control && !autoSizeGiven)
            control->SetAutoSize(autoSize);
    }
}

} // namespace ui
