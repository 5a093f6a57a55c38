#include "vel/Ref.hpp"

#include <algorithm>

namespace vel {

Ref::~Ref() = default;

void Ref::releaseLast() {
    if (refs_ == 0) return;  // already being destroyed; a stray release must not delete twice
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects released at exit may still reach the pool.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    // Releasing can destroy objects whose destructors autorelease others; keep going until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* r) const {
    return std::find(objects_.begin(), objects_.end(), r) != objects_.end();
}

}  // namespace vel
