#pragma once
// Reading a ButtonListener from an asset file. Included where a type registers a field of
// listeners (Button); the checks name the file position and what is wrong: a missing or null
// target, an action name no type registered, or one the target's type does not have.

#include <nlohmann/json.hpp>

#include "platform/resources/FieldCodecs.h"
#include "platform/resources/ReadContext.h"
#include "platform/ui/ButtonListener.h"

namespace Platform {

namespace FieldReaders {
// { "target": "path#Type", "method": "Name" }.
bool ReadButtonListener(const nlohmann::json& value, ButtonListener& out, ReadContext& ctx);
}  // namespace FieldReaders

template <>
struct FieldCodec<ButtonListener> {
    bool Read(const nlohmann::json& v, ButtonListener& out, ReadContext& ctx) const {
        return FieldReaders::ReadButtonListener(v, out, ctx);
    }
};

}  // namespace Platform
