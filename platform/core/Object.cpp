#include "platform/core/Object.h"

#include <utility>
#include <vector>

namespace Platform {
namespace {

// Identities given up by renewed objects. Each still reaches whatever handles copied it (they
// see null); once this list holds the only reference, no handle can reach it and it can serve
// again. The engine runs its scenes on one thread, so the counts are exact.
std::vector<std::shared_ptr<Object*>>& RetiredIdentities() {
    static std::vector<std::shared_ptr<Object*>> retired;
    return retired;
}

}  // namespace

void Object::RenewIdentity() {
    *_token = nullptr;
    auto& retired = RetiredIdentities();
    for (std::size_t i = retired.size(); i-- > 0;) {
        if (retired[i].use_count() != 1) continue;
        // Takes the free identity and leaves the old one in its place.
        std::swap(_token, retired[i]);
        *_token = this;
        return;
    }
    retired.push_back(std::move(_token));
    _token = std::make_shared<Object*>(this);
}

}  // namespace Platform
