#pragma once
// The one error type of the storage layer, so the store can catch every read or write failure at
// its edge without catching unrelated faults.

#include <stdexcept>
#include <string>

namespace Talvo::Engine {

// A storage operation failed: damaged or truncated data, a value that does not decrypt, a file
// that cannot be written, or a call in the wrong state. The message names what and where.
class StorageError : public std::runtime_error {
public:
    // Builds the error from a message that names the operation, the file or value, and the cause.
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Talvo::Engine
