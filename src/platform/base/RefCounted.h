#pragma once
// Intrusive reference counting for nodes and actions. The scene graph and
// the action manager's actions hold `Ref`s; game code keeps plain pointers
// to nodes that a parent keeps alive.

#include <cstddef>
#include <utility>

namespace platform {

class RefCounted {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() { ++references_; }
    void release() {
        // The last owner lets go: the object, still whole, lets go of what
        // others hold on its behalf. References taken meanwhile keep it.
        if (references_ == 1) lastReferenceReleasing();
        if (--references_ == 0) delete this;
    }
    int referenceCount() const { return references_; }

  protected:
    virtual void lastReferenceReleasing() {}

  private:
    int references_ = 0;
};

// A strong reference. Deliberately no implicit conversion to T*: a
// temporary Ref dying at the end of a statement must not leave a dangling
// pointer behind.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
    template <class U>
    Ref(Ref<U>&& other) noexcept : object_(other.detach()) {}
    ~Ref() { reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Ref& other) const { return object_ == other.object_; }

    // Hands the reference over to the caller (used by converting moves).
    T* detach() { return std::exchange(object_, nullptr); }

  private:
    T* object_ = nullptr;
};

// Takes a reference to a fresh object: `auto node = make<Node>();`
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace platform
