/*
 * Turns one JSON click listener into a ButtonListener, stopping with a message at the first thing
 * wrong. The shape and the keys are checked first, then the method name, then the target, because
 * a target can only be tested against a method already known. The output is written after the last
 * check, so a refused listener leaves it as it was.
 */
#include "platform/ui/ButtonListenerCodec.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UiActions.h"

namespace Platform::FieldReaders {
namespace {

// Looks up the dynamic type, so a button seen through a Component reference is named as the
// button's type.
std::string TypeNameOf(const Component& component) {
    if (const ComponentTypeInfo* type = ComponentRegistry::Global().Find(std::type_index(typeid(component))))
        return type->Name();
    return "that component";
}

}  // namespace

bool ReadButtonListener(const nlohmann::json& value, ButtonListener& out, ReadContext& ctx) {
    if (!value.is_object())
        return ctx.Fail("expected a click listener { \"target\": \"path#Type\", \"method\": \"Name\" }, got " +
                        ReadContext::Describe(value));
    for (const auto& [key, item] : value.items()) {
        if (key == "target" || key == "method") continue;
        JsonPath::Step step(ctx.Path(), key);
        return ctx.Fail("a click listener has no key '" + key + "' (its keys: target, method)");
    }
    const auto targetKey = value.find("target");
    const auto methodKey = value.find("method");
    if (targetKey == value.end() || targetKey->is_null()) return ctx.Fail("the click listener has no \"target\"");
    if (methodKey == value.end()) return ctx.Fail("the click listener has no \"method\"");

    std::string method;
    {
        JsonPath::Step step(ctx.Path(), "method");
        if (!ReadString(*methodKey, method, ctx)) return false;
        if (method.empty()) return ctx.Fail("the method name is empty");
        if (!UiActions::Has(method))
            return ctx.Fail("no UI action is named '" + method +
                            "' (a component type registers its actions with UiActions)");
    }
    ReferenceTarget target;
    {
        JsonPath::Step step(ctx.Path(), "target");
        if (!ReadReference(*targetKey, /*wantsComponent=*/true, target, ctx)) return false;
        // The target is known only while a copy is made, not while the file is first checked.
        if (target.component && !UiActions::Fits(*target.component, method))
            return ctx.Fail("'" + method + "' is not a UI action of " + TypeNameOf(*target.component));
    }
    // Null while a file is first checked, so the handle is filled only when a copy is read.
    out.target = target.component;
    out.method = std::move(method);
    return true;
}

}  // namespace Platform::FieldReaders
