/*
 * Turns a controller's JSON document into an AnimatorController, with state and trigger names
 * resolved to indexes. The static Read builds a controller aside and gives it to a
 * ControllerReader, which takes the default fade, the states, the default state and the
 * transitions in that order, because the later parts use the earlier ones. The helpers record a
 * problem in the shared ReadContext and return false, and their callers stop at once and pass the
 * false up. Scoped JsonPath::Step objects keep the context's path pointing at the value being
 * read.
 */
#include "platform/animation/ControllerParser.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationFileReading.h"
#include "platform/resources/FieldCodecs.h"

namespace Platform {
namespace {

using namespace AnimationFileReading;

// Good for one document: it appends to the controller's lists, so the controller must start out
// empty. It keeps only references, so the controller, the loader and the context must outlive it.
class ControllerReader {
public:
    ControllerReader(AnimatorController& controller, const ControllerParser::ClipLoader& loadClip, ReadContext& ctx)
        : _controller(controller), _loadClip(loadClip), _ctx(ctx) {}

    bool Read(const nlohmann::json& json) {
        if (!ExpectObject(json, "a controller", _ctx)) return false;
        if (!CheckKeys(json, {"defaultState", "fade", "states", "transitions"}, _ctx)) return false;
        // Must come before the states and transitions, since both copy _defaultFade as they are
        // read.
        if (json.contains("fade") && !ReadNonNegative(json, "fade", _defaultFade, _ctx)) return false;
        if (!Require(json, "states", _ctx)) return false;
        {
            JsonPath::Step step(_ctx.Path(), "states");
            if (!ReadStates(json["states"])) return false;
        }
        // Looked up after the states are in place; without this key the controller keeps the index
        // it was constructed with.
        if (json.contains("defaultState")) {
            std::string name;
            if (!ReadName(json, "defaultState", name, _ctx)) return false;
            // ReadName is told the key, but StateIndex is not, so the path step is added only for
            // the lookup.
            JsonPath::Step step(_ctx.Path(), "defaultState");
            if (!StateIndex(name, _controller.defaultState)) return false;
        }
        if (auto transitions = json.find("transitions"); transitions != json.end()) {
            JsonPath::Step step(_ctx.Path(), "transitions");
            if (!ReadTransitions(*transitions)) return false;
        }
        // Runs last, when the state list and the clips it holds are final.
        _controller.IndexBones();
        return true;
    }

private:
    bool ExpectArray(const nlohmann::json& value) {
        if (value.is_array()) return true;
        return _ctx.Fail("expected an array, got " + ReadContext::Describe(value));
    }

    // Finds a state already in the controller. On failure out holds the negative result and the
    // message lists the known names, as in "no state is named 'Run' (states: Idle, Wave)".
    bool StateIndex(const std::string& name, int& out) {
        out = _controller.FindState(name);
        if (out >= 0) return true;
        std::string names;
        for (const AnimatorState& state : _controller.states) names += (names.empty() ? "" : ", ") + state.name;
        return _ctx.Fail("no state is named '" + name + "' (states: " + names + ")");
    }

    bool ReadStates(const nlohmann::json& states) {
        if (!ExpectArray(states)) return false;
        if (states.empty()) return _ctx.Fail("needs at least one state");
        _controller.states.reserve(states.size());
        // Names first: a state's "next" may name a state further down.
        for (std::size_t i = 0; i < states.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            if (!ReadStateHead(states[i])) return false;
        }
        // The two lists line up by index: a head that reads well appends exactly one state, and
        // one that fails ends the whole read.
        for (std::size_t i = 0; i < states.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            if (!ReadStateNext(states[i], _controller.states[i])) return false;
        }
        return true;
    }

    // First pass over a state: checks its keys, name and clip, and appends it only when all are
    // good. The key check also covers "next" and "nextFade", which ReadStateNext reads later.
    bool ReadStateHead(const nlohmann::json& json) {
        if (!ExpectObject(json, "a state", _ctx)) return false;
        if (!CheckKeys(json, {"name", "clip", "next", "nextFade"}, _ctx)) return false;
        AnimatorState state;
        if (!ReadName(json, "name", state.name, _ctx)) return false;
        // Only the states above this one are in the list so far, so of two equal names the second
        // is the one reported.
        if (_controller.FindState(state.name) >= 0) {
            JsonPath::Step step(_ctx.Path(), "name");
            return _ctx.Fail("a state named '" + state.name + "' is already listed");
        }
        if (!ReadName(json, "clip", state.clipPath, _ctx)) return false;
        {
            JsonPath::Step step(_ctx.Path(), "clip");
            // Starts empty for each clip, so after a null result an empty text means nothing is
            // there, and a filled one says why the clip was refused.
            std::string clipError;
            state.clip = _loadClip(state.clipPath, clipError);
            if (!state.clip) {
                if (clipError.empty()) return _ctx.Fail("no clip at resource path '" + state.clipPath + "'");
                return _ctx.Fail("clip '" + state.clipPath + "' cannot be used: " + clipError);
            }
        }
        _controller.states.push_back(std::move(state));
        return true;
    }

    // Second pass, when every state name is known. The default fade goes in first and "nextFade"
    // replaces it: with "fade" 0.1, a state gets 0.1, or 0.2 if it gives "nextFade" 0.2.
    bool ReadStateNext(const nlohmann::json& json, AnimatorState& state) {
        state.nextFade = _defaultFade;
        if (!json.contains("next")) {
            if (!json.contains("nextFade")) return true;
            JsonPath::Step step(_ctx.Path(), "nextFade");
            return _ctx.Fail("'nextFade' needs a 'next' state to fade into");
        }
        std::string name;
        if (!ReadName(json, "next", name, _ctx)) return false;
        {
            JsonPath::Step step(_ctx.Path(), "next");
            if (!StateIndex(name, state.next)) return false;
            // The clip is never null here, because ReadStateHead refuses a state whose clip did
            // not load. A looping clip is refused only in a state that has "next".
            if (state.clip->loop)
                return _ctx.Fail("clip '" + state.clipPath +
                                 "' loops, so it never ends; leave 'next' out or make the clip one-shot");
        }
        if (json.contains("nextFade") && !ReadNonNegative(json, "nextFade", state.nextFade, _ctx)) return false;
        return true;
    }

    bool ReadTransitions(const nlohmann::json& transitions) {
        if (!ExpectArray(transitions)) return false;
        _controller.transitions.reserve(transitions.size());
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            if (!ReadTransition(transitions[i])) return false;
        }
        return true;
    }

    // Reads one transition and appends it only when all its parts are good. The states must be
    // complete by now, because "to" and "from" are turned into indexes on the spot.
    bool ReadTransition(const nlohmann::json& json) {
        if (!ExpectObject(json, "a transition", _ctx)) return false;
        if (!CheckKeys(json, {"trigger", "from", "to", "fade"}, _ctx)) return false;
        AnimatorTransition transition;
        std::string trigger;
        if (!ReadName(json, "trigger", trigger, _ctx)) return false;
        // Transitions with the same trigger name share one index, and a new name is added at the
        // end: the triggers Wave, Stop, Wave give 0, 1, 0.
        transition.trigger = _controller.FindTrigger(trigger);
        if (transition.trigger < 0) {
            transition.trigger = static_cast<int>(_controller.triggers.size());
            _controller.triggers.push_back(trigger);
        }
        std::string to;
        if (!ReadName(json, "to", to, _ctx)) return false;
        {
            JsonPath::Step step(_ctx.Path(), "to");
            if (!StateIndex(to, transition.to)) return false;
        }
        // Without "from" the list stays empty, which stands for any state. That is why ReadFrom
        // refuses an empty list written out in the file.
        if (auto from = json.find("from"); from != json.end()) {
            JsonPath::Step step(_ctx.Path(), "from");
            if (!ReadFrom(*from, transition.from)) return false;
        }
        transition.fade = _defaultFade;
        if (json.contains("fade") && !ReadNonNegative(json, "fade", transition.fade, _ctx)) return false;
        _controller.transitions.push_back(std::move(transition));
        return true;
    }

    // Appends the index of each named state in file order; a name listed twice is added twice.
    bool ReadFrom(const nlohmann::json& from, std::vector<int>& out) {
        if (!ExpectArray(from)) return false;
        if (from.empty()) return _ctx.Fail("list at least one state, or leave 'from' out to leave any state");
        for (std::size_t i = 0; i < from.size(); ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            std::string name;
            if (!FieldReaders::ReadString(from[i], name, _ctx)) return false;
            int state = -1;
            if (!StateIndex(name, state)) return false;
            out.push_back(state);
        }
        return true;
    }

    AnimatorController& _controller;
    const ControllerParser::ClipLoader& _loadClip;
    ReadContext& _ctx;
    // Stays 0 unless the document has "fade".
    float _defaultFade = 0;
};

}  // namespace

bool ControllerParser::Read(const nlohmann::json& json, const std::string& file, const ClipLoader& loadClip,
                            AnimatorController& out, std::string& error) {
    // Filled aside and moved into out only on success, so a failure halfway through leaves no
    // partly read controller with the caller.
    AnimatorController controller;
    controller.source = file;
    ReadContext ctx;
    ControllerReader reader(controller, loadClip, ctx);
    if (!reader.Read(json)) {
        error = ctx.Error();
        return false;
    }
    out = std::move(controller);
    return true;
}

}  // namespace Platform
