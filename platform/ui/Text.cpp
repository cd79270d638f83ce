/*
 * Registers a label's fields for files and keeps its font size at 1 or more: a bad size from code
 * is refused and the old one stays, while a bad size from a file gives way to the default at
 * creation.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"

namespace Platform {

void Text::Describe(ComponentType<Text>& type) {
    type.Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Field("color", &Text::_color)
        .Field("raycastTarget", &Text::_raycastTarget);
}

void Text::SetFontSize(int fontSize) {
    if (fontSize < 1) {
        Log::Errorf("text '{}': font size {} refused; it must be at least 1", GetSceneObject().Name(), fontSize);
        return;
    }
    _fontSize = fontSize;
}

void Text::OnCreate() {
    // A size from a file arrives unchecked.
    if (_fontSize < 1) {
        // Logged before the replacement, so the message shows the size the file gave.
        Log::Errorf("text '{}': fontSize {} must be at least 1; using {}", GetSceneObject().Name(), _fontSize,
                    DefaultFontSize);
        _fontSize = DefaultFontSize;
    }
}

}  // namespace Platform
