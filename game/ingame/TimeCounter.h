#pragma once
// The count-down label of the dodge and catch windows. Its callers set it every frame; the label's
// text is rebuilt only when the number changes.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Text;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class TimeCounter : public Platform::Component {
public:
    // Registers the template's field ("counterText").
    static void Describe(Platform::ComponentType<TimeCounter>& type);

    // Shows value in decimal ("-3" for -3, no zero-filling) unless it is the value shown last;
    // the first call always writes, whatever the label showed before.
    void SetValue(int value);
    // The value written last; empty before the first SetValue.
    std::optional<int> PrevValue() const { return _prevValue; }

private:
    Platform::Handle<Platform::Text> _counterText;
    std::optional<int> _prevValue;
};

}  // namespace Project
