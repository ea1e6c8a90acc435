#pragma once
// One panel of the SDK debugger: a name, read-only fields and action buttons,
// read anew every time the panel is drawn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vexa/core/StringExtension.h"
#include "vexa/core/TypeName.h"

namespace Vexa {

struct DebuggerButton {
    DebuggerButton() = default;
    DebuggerButton(std::string name, std::function<void()> action) : Name(std::move(name)), Action(std::move(action)) {}
    std::string Name;
    std::function<void()> Action;  // may be empty
};

struct DebuggerField {
    DebuggerField() = default;
    DebuggerField(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    std::string Name;
    std::string Value;
};

class IDebuggerCategory {
public:
    virtual ~IDebuggerCategory() = default;
    virtual std::string Name() = 0;
    virtual std::vector<DebuggerButton> Buttons() = 0;
    virtual std::vector<DebuggerField> Fields() = 0;
};

// Named by the words of its class name ("AdMaxDebugger" -> "Ad Max Debugger").
template <typename T>
class DebuggerCategoryT : public IDebuggerCategory {
public:
    std::string Name() override { return StringExtension::CamelCaseToWords(ShortName<T>()); }
};

// Every debugger category of the SDK and its ad layer, one fresh instance each,
// in the order the canvas lists them. Without reflection to find them, this names them all.
std::vector<std::unique_ptr<IDebuggerCategory>> CreateAllDebuggerCategories();

}  // namespace Vexa
