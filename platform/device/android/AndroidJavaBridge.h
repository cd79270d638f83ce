#pragma once
// The few calls into Android's Java objects that the platform needs, as an interface, so the
// code that uses them compiles and is tested everywhere. The Android port implements it over
// JNI and defines Instance(); no other build defines or calls Instance().

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Platform {

// A Java call failed or gave no object where one was needed; the message names the call.
class AndroidCallError : public std::runtime_error {
public:
    // Builds the error from a message naming the call and the cause.
    explicit AndroidCallError(const std::string& message) : std::runtime_error(message) {}
};

class AndroidJavaBridge {
public:
    // An opaque local reference to a Java class or object; 0 is none.
    using Ref = std::uint64_t;

    virtual ~AndroidJavaBridge() = default;

    // A reference to the class of that name ("org/example/Player"); throws AndroidCallError.
    virtual Ref FindClass(const std::string& className) = 0;
    // The object in a static field of a class (0 when the field holds none); throws on failure.
    virtual Ref GetStaticObjectField(Ref javaClass, const std::string& field) = 0;
    // Calls a method taking one text and returning an object (0 for none); throws on failure.
    virtual Ref CallObjectMethod(Ref object, const std::string& method, const std::string& argument) = 0;
    // Calls a method taking one 64-bit integer and returning nothing; throws on failure.
    virtual void CallVoidMethod(Ref object, const std::string& method, std::int64_t argument) = 0;
    // Releases a reference; never throws.
    virtual void Release(Ref ref) noexcept = 0;
    // The engine's built-in one-shot vibration; throws on failure.
    virtual void DeviceVibrateOnce() = 0;

    // The port's bridge, never null. Defined by the Android port only.
    static AndroidJavaBridge* Instance();
};

}  // namespace Platform
