// Intrusive reference counting. Engine objects start with one reference; `autorelease()` hands
// that reference to the pool, which drops it at the end of the current frame. Parents retain
// their children, so a node made with `create` and added to a parent lives as long as the parent
// keeps it. Code that must keep an object beyond the frame without a parent retains it (or holds
// a RefPtr). While the engine runs a node's callback (an action step, a timer, a touch handler)
// it holds a reference, so a node removed inside its own callback stays valid until it returns.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace vel {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Inline but for the last reference, which destroys the object.
    void release() {
        if (refs_ > 1) {
            --refs_;
            return;
        }
        releaseLast();
    }
    // Gives the creation reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    void releaseLast();

    unsigned refs_ = 1;
};

// Holds references that are dropped when the pool is drained (once per frame, by the director).
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    // Releases every pooled reference, including ones added while draining.
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* r) const;

private:
    std::vector<Ref*> objects_;
};

// Owning smart pointer over an intrusive count.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// The second half of the creation pattern, for the classes that alone may call their
// constructor: `obj` (just allocated without exceptions, or nullptr) is initialised by
// `init(obj)`; on success it goes to the pool and is returned, on failure it is destroyed and
// nullptr is returned.
template <class T, class Init>
T* finishCreate(T* obj, Init init) {
    if (!obj) return nullptr;
    if (!init(obj)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// The creation pattern of every engine object and game layer: allocate without exceptions with
// all fields value-initialised, run `init(args...)`; on success hand the object to the pool and
// return it, on failure destroy it and return nullptr.
template <class T, class... Args>
T* make(Args&&... args) {
    return finishCreate(new (std::nothrow) T(),
                        [&](T* obj) { return obj->init(std::forward<Args>(args)...); });
}

}  // namespace vel
