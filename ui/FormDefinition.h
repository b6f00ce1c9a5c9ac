#pragma once
// Form definitions: a form's layout as data, read by the library like a
// resource. One table per form; program code then finds the controls by
// name (TForm::Find) and binds its event handlers.
//
//   const FormDefinition kAboutForm = {
//       "Form2",
//       {{"Caption", "About"}, {"BorderStyle", "bsDialog"}, {"ClientWidth", "326"}},
//       {
//           {"Button1", "TButton", "", TAlign::alNone, {139, 280, 57, 25},
//            {{"Caption", "Close"}, {"TabOrder", "0"}}},
//       }};
//
// Property values are text as the property parsers of ui/PropertyText.h read
// them; an unknown property or value throws Exception while building.
#include "ui/Types.h"

#include <functional>
#include <string_view>
#include <vector>

namespace ui {

class TComponent;
class TForm;

struct PropertyValue {
    std::string_view name;
    std::string_view value;
};

struct DesignBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDefinition {
    std::string_view name;
    std::string_view className; // "TPanel", "TSpeedButton", ... or a registered one
    std::string_view parent;    // a control defined earlier; empty: the form
    TAlign align = TAlign::alNone;
    DesignBounds bounds;
    std::vector<PropertyValue> properties;
};

struct FormDefinition {
    std::string_view name;
    std::vector<PropertyValue> properties;
    std::vector<ControlDefinition> controls; // parents before their children
};

// Makes a component of a class the library does not know (the browser
// control, ...); `owner` is the form being built.
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;
// Adds a class name for form definitions. Call before building the form.
void RegisterComponentClass(std::string_view className, ComponentFactory factory);

// Applies the form's properties, then creates every control in order: owned
// by the form, parented, aligned, placed, and given its properties. A
// TTimer (not a control) takes only its properties.
void BuildForm(TForm& form, const FormDefinition& definition);

} // namespace ui
