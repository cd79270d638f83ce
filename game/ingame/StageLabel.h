#pragma once
// A line naming the stage of the play data: "Stage 3 · Canyon Pass" on the home screen (the stage
// number with its name from the stage table), "Stage 3 cleared" on the clear screen. It reads the
// play data when its screen first appears, so the clear screen keeps naming the stage just
// cleared while its tap moves the play data on to the next one.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Text;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class StageDataLoader;

class StageLabel : public Platform::Component {
public:
    // What the line says.
    enum class Style {
        StageName,  // "Stage 3 · Canyon Pass"
        Cleared,    // "Stage 3 cleared"
    };

    // Registers the template's fields ("text", "style": "StageName" or "Cleared").
    static void Describe(Platform::ComponentType<StageLabel>& type);

    // The line for a stage number. StageName uses the table's row for the number (numbers past
    // the table wrap, as for play) and says "Stage N" alone when the table is missing, has no
    // such row or the row has no name.
    static std::string Caption(int stageId, const StageDataLoader* table, Style style);

    // Writes the line for a stage number to the label now.
    void Show(int stageId, const StageDataLoader* table);

protected:
    // Shows the play data's stage when the label first appears; without play data (the template
    // looked at alone) the label keeps the template's text.
    void OnCreate() override;

private:
    Platform::Handle<Platform::Text> _text;
    Style _style = Style::StageName;
};

}  // namespace Project
