#pragma once
// Registration of the UI component types with the global ComponentRegistry.

namespace Platform {

// Registers Canvas, RectTransform, Image, Text, Button, EventSystem and StandaloneInputModule
// under those names and installs the sprite atlas loader (calling again changes nothing).
void RegisterUiComponents();

}  // namespace Platform
