#pragma once
// Where in a JSON document a reader stands, written as a JSON pointer ("/children/0/size"), so
// errors can say exactly which value is wrong.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class JsonPath {
public:
    JsonPath() = default;
    // Starts at a pointer that some earlier reader recorded.
    explicit JsonPath(std::string start) : _text(std::move(start)) {}

    // The pointer; "" is the whole document.
    const std::string& Text() const { return _text; }

    // Steps into an object key; '~' and '/' in the key are escaped as the pointer syntax needs.
    void Push(std::string_view key) {
        _lengths.push_back(_text.size());
        _text += '/';
        for (char c : key) {
            if (c == '~')
                _text += "~0";
            else if (c == '/')
                _text += "~1";
            else
                _text += c;
        }
    }
    // Steps into an array element.
    void Push(std::size_t index) {
        _lengths.push_back(_text.size());
        _text += '/';
        _text += std::to_string(index);
    }
    // Steps back out of the last Push.
    void Pop() {
        if (_lengths.empty()) return;
        _text.resize(_lengths.back());
        _lengths.pop_back();
    }

    // Pushes on construction and pops on destruction, so early returns keep the path right.
    class Step {
    public:
        Step(JsonPath& path, std::string_view key) : _path(path) { _path.Push(key); }
        Step(JsonPath& path, std::size_t index) : _path(path) { _path.Push(index); }
        ~Step() { _path.Pop(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        JsonPath& _path;
    };

private:
    std::string _text;
    std::vector<std::size_t> _lengths;
};

}  // namespace Platform
