#pragma once
// The systems and services one World owns: at most one object of each type (its physics scene,
// animation and particle steppers, camera list, UI ray casters, screen size), each made the
// first time something asks for it and released with the world, the last made first.
//
//   // in a system's own lookup, so callers never see the store:
//   PhysicsWorld& PhysicsWorld::Of(World& world) {
//       WorldServices& services = world.Services();
//       if (PhysicsWorld* found = services.Find<PhysicsWorld>()) return *found;
//       return services.Add(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(world)));
//   }
//
// The type is the key: nothing to register, no names to clash. A world holds a handful of
// services, so a lookup is a short search of a small array, allocation-free and cheap enough
// for per-frame paths. Two worlds never share a service, so a test, a preview beside the game or
// a second view can each run its own world in one process.

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

class WorldServices {
public:
    WorldServices() { _entries.reserve(16); }
    // Releases every service, the last made first.
    ~WorldServices() { Clear(); }
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    // The T of this world, or null when none was added (or it was released).
    template <class T>
    T* Find() const {
        for (const Entry& entry : _entries)
            if (entry.key == KeyOf<T>()) return static_cast<T*>(entry.object);
        return nullptr;
    }

    // Makes service this world's T and returns it; a T already there is released first.
    template <class T>
    T& Add(std::unique_ptr<T> service) {
        Release<T>();
        T& added = *service;
        _entries.push_back({KeyOf<T>(), service.release(), [](void* object) { delete static_cast<T*>(object); }});
        return added;
    }

    // The T of this world, default-made on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        return Add(std::make_unique<T>());
    }

    // Releases the T of this world, if there is one.
    template <class T>
    void Release() {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].key != KeyOf<T>()) continue;
            const Entry entry = _entries[i];
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            entry.destroy(entry.object);
            return;
        }
    }

    // Releases every service, the last made first. One made while another is being released is
    // released too; each is out of the store before its destructor runs, so Find no longer sees it.
    void Clear() {
        while (!_entries.empty()) {
            const Entry entry = _entries.back();
            _entries.pop_back();
            entry.destroy(entry.object);
        }
    }

    // Services held now.
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };

    // One distinct address per type: the key, with no counter to keep.
    template <class T>
    static const void* KeyOf() {
        return &TypeKey<T>;
    }
    template <class T>
    static constexpr char TypeKey = 0;

    std::vector<Entry> _entries;
};

}  // namespace Platform
