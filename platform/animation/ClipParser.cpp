/*
 * Turns a clip's JSON document into an AnimationClip, checking values as they are read. ClipReader
 * walks the document from the top down and stops at the first problem; a JsonPath::Step adds its
 * key or index to the context's path while in scope, so a message names the place it is about. The
 * length is read before tracks and events because their times are checked against it. The result
 * is handed over only when the whole document has passed.
 */
#include "platform/animation/ClipParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationFileReading.h"
#include "platform/resources/FieldCodecs.h"

namespace Platform {
namespace {

using namespace AnimationFileReading;

// A bone path is names separated by '/'; an empty part would never find a transform.
bool CheckBonePath(const std::string& path, ReadContext& ctx) {
    // The loop would take an empty path for a single empty part and refuse it, so it is accepted
    // up front.
    if (path.empty()) return true;
    std::size_t start = 0;
    // The <= matters for a trailing '/': in "Arm/" the second round starts at 4, the path's size,
    // finds an empty part and fails. For "Arm" the loop ends with start at 4, past the size of 3.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end == start)
            return ctx.Fail("bone path '" + path + "' has an empty part (a leading, doubled or trailing '/')");
        start = end + 1;
    }
    return true;
}

class ClipReader {
public:
    ClipReader(AnimationClip& clip, ReadContext& ctx) : _clip(clip), _ctx(ctx) {}

    bool Read(const nlohmann::json& json) {
        if (!ExpectObject(json, "a clip", _ctx)) return false;
        if (!CheckKeys(json, {"length", "loop", "tracks", "events"}, _ctx)) return false;
        if (!ReadLength(json)) return false;
        if (auto loop = json.find("loop"); loop != json.end()) {
            JsonPath::Step step(_ctx.Path(), "loop");
            if (!FieldReaders::ReadBool(*loop, _clip.loop, _ctx)) return false;
        }
        if (auto tracks = json.find("tracks"); tracks != json.end()) {
            JsonPath::Step step(_ctx.Path(), "tracks");
            if (!ReadTracks(*tracks)) return false;
        }
        if (auto events = json.find("events"); events != json.end()) {
            JsonPath::Step step(_ctx.Path(), "events");
            if (!ReadEvents(*events)) return false;
        }
        return true;
    }

private:
    bool ReadLength(const nlohmann::json& json) {
        if (!ReadNonNegative(json, "length", _clip.length, _ctx)) return false;
        // Zero gets past ReadNonNegative, but looped playback takes times modulo the length, and
        // fmod by zero gives NaN.
        if (_clip.length > 0) return true;
        JsonPath::Step step(_ctx.Path(), "length");
        return _ctx.Fail("must be above zero");
    }

    bool ExpectArray(const nlohmann::json& value) {
        if (value.is_array()) return true;
        return _ctx.Fail("expected an array, got " + ReadContext::Describe(value));
    }

    // A time key within the clip, not earlier than the previous one.
    bool ReadTime(const nlohmann::json& object, float previous, float& out) {
        if (!ReadNonNegative(object, "time", out, _ctx)) return false;
        JsonPath::Step step(_ctx.Path(), "time");
        if (out > _clip.length) return _ctx.Fail(fmt::format("{} is past the clip's length {}", out, _clip.length));
        // With previous at 0.5, a time of 0.5 passes and 0.4 fails. ReadEvents hands in 0 as
        // previous, which switches this check off for events, as negative times are refused above.
        if (out < previous)
            return _ctx.Fail(
                fmt::format("{} comes before the previous time {}; keep keys in time order", out, previous));
        return true;
    }

    bool ReadTracks(const nlohmann::json& tracks) {
        if (!ExpectArray(tracks)) return false;
        _clip.tracks.reserve(tracks.size());
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            if (!ReadTrack(tracks[i])) return false;
        }
        return true;
    }

    bool ReadTrack(const nlohmann::json& json) {
        if (!ExpectObject(json, "a track", _ctx)) return false;
        if (!CheckKeys(json, {"bone", "position", "rotation"}, _ctx)) return false;
        BoneTrack track;
        // Reading a missing key with operator[] on a const json object is undefined, so the key's
        // presence is settled before json["bone"] is used.
        if (!Require(json, "bone", _ctx)) return false;
        {
            // The enclosing block ends this step early, so that the errors further down point at
            // the track and not at its bone.
            JsonPath::Step step(_ctx.Path(), "bone");
            if (!FieldReaders::ReadString(json["bone"], track.bone, _ctx)) return false;
            if (!CheckBonePath(track.bone, _ctx)) return false;
            // SampleState writes tracks in order, so a second track keying the same channel of a
            // bone would overwrite the first. Tracks are stored in file order and a failure ends
            // the read, which makes other the index in the file as well.
            for (std::size_t other = 0; other < _clip.tracks.size(); ++other)
                if (_clip.tracks[other].bone == track.bone)
                    return _ctx.Fail(
                        fmt::format("bone '{}' already has a track (/tracks/{}); merge them", track.bone, other));
        }
        if (!json.contains("position") && !json.contains("rotation"))
            return _ctx.Fail("a track needs 'rotation' or 'position' keys");
        if (auto keys = json.find("position"); keys != json.end()) {
            JsonPath::Step step(_ctx.Path(), "position");
            if (!ReadKeys(*keys, track.positions)) return false;
        }
        if (auto keys = json.find("rotation"); keys != json.end()) {
            JsonPath::Step step(_ctx.Path(), "rotation");
            if (!ReadKeys(*keys, track.rotations)) return false;
        }
        _clip.tracks.push_back(std::move(track));
        return true;
    }

    // One body serves positions and rotations: the type of key.value picks the ReadValue overload.
    template <class Key>
    bool ReadKeys(const nlohmann::json& keys, std::vector<Key>& out) {
        if (!ExpectArray(keys)) return false;
        // An empty list would look the same as a channel left out, since IndexBones and
        // SampleState test these vectors for being empty.
        if (keys.empty()) return _ctx.Fail("needs at least one key");
        out.reserve(keys.size());
        float previous = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            const nlohmann::json& json = keys[i];
            if (!ExpectObject(json, "a key", _ctx)) return false;
            if (!CheckKeys(json, {"time", "value"}, _ctx)) return false;
            Key key;
            if (!ReadTime(json, previous, key.time)) return false;
            if (!Require(json, "value", _ctx)) return false;
            JsonPath::Step value(_ctx.Path(), "value");
            if (!ReadValue(json["value"], key.value)) return false;
            previous = key.time;
            out.push_back(key);
        }
        return true;
    }

    bool ReadValue(const nlohmann::json& json, Vec3& out) { return FieldReaders::ReadVec3(json, out, _ctx); }
    bool ReadValue(const nlohmann::json& json, Quat& out) { return FieldReaders::ReadRotation(json, out, _ctx); }

    // The sort is stable, so events with equal times keep the order the file lists them in.
    // Collect stops at the first event past its range and relies on the time order.
    bool ReadEvents(const nlohmann::json& events) {
        if (!ExpectArray(events)) return false;
        _clip.events.reserve(events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            const nlohmann::json& json = events[i];
            if (!ExpectObject(json, "an event", _ctx)) return false;
            if (!CheckKeys(json, {"time", "name"}, _ctx)) return false;
            AnimationEvent event;
            if (!ReadTime(json, 0, event.time)) return false;
            if (!ReadName(json, "name", event.name, _ctx)) return false;
            _clip.events.push_back(std::move(event));
        }
        // Events may be listed in any order; playback walks them by time.
        std::stable_sort(_clip.events.begin(), _clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return true;
    }

    AnimationClip& _clip;
    ReadContext& _ctx;
};

}  // namespace

bool ClipParser::Read(const nlohmann::json& json, const std::string& file, AnimationClip& out, std::string& error) {
    // Filled apart from out, so that a failure halfway leaves out as it was.
    AnimationClip clip;
    clip.source = file;
    ReadContext ctx;
    ClipReader reader(clip, ctx);
    if (!reader.Read(json)) {
        error = ctx.Error();
        return false;
    }
    out = std::move(clip);
    return true;
}

}  // namespace Platform
