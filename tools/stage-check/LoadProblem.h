#pragma once
// Turns an error of the game's template loader into the checker's words: the loader names the
// file and a JSON pointer ("/children/8/override/#Enemy/shootDelay: expected a number, got a
// string"); a level designer wants the object and the field ("Enemy_1_2: shootDelay: expected a
// number, got a string"), and the file only once, at the start of the line.

#include <string>

namespace StageCheck {

struct LoadProblem {
    std::string object;  // the object the error is about
    std::string what;    // "FIELD: what is wrong", or what is wrong when no field is named
};

// error: the loader's message; fileText: the template file's text as read (resolves the pointer's
// children to their names); stageName: the object named when the error points nowhere inside.
LoadProblem DescribeLoadError(const std::string& error, const std::string& fileText, const std::string& stageName);

}  // namespace StageCheck
