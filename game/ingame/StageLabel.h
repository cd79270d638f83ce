#pragma once
// The home screen's line naming the stage about to be played ("Stage 3 · Canyon Pass"): the play
// data's stage number with its name from the stage table, read whenever the number changes while
// the label is shown.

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
    // Registers the template's field ("text").
    static void Describe(Platform::ComponentType<StageLabel>& type);

    // "Stage N · Name" with the table's row for N (numbers past the table wrap, as for play);
    // "Stage N" alone when the table is missing, has no such row or the row has no name.
    static std::string Caption(int stageId, const StageDataLoader* table);

    // Writes the caption for a stage number to the label now.
    void Show(int stageId, const StageDataLoader* table);

protected:
    // Shows the play data's stage as soon as the label exists.
    void OnCreate() override;
    // Follows the play data's stage number; rewrites the label only when it changed.
    void OnFrame() override;

private:
    void ShowPlayDataStage();

    Platform::Handle<Platform::Text> _text;
    int _shownStageId = -1;  // no stage number is negative: the first read always writes
};

}  // namespace Project
