#include "game/ingame/TimeCounter.h"

#include <string>

#include "platform/resources/ComponentType.h"
#include "platform/ui/Text.h"

namespace Project {

void TimeCounter::Describe(Platform::ComponentType<TimeCounter>& type) {
    type.Field("counterText", &TimeCounter::_counterText);
}

void TimeCounter::SetValue(int value) {
    // Called every frame: the string is only built when the number changes.
    if (_prevValue && *_prevValue == value) return;
    _prevValue = value;
    if (Platform::Text* text = _counterText.Get()) text->SetText(std::to_string(value));
}

}  // namespace Project
