// InlineFunction<R(Args...)>: a callable kept by value, like std::function, with room for
// kCapacity bytes of captures inside itself, so a callback that captures a few refs and flags
// (a tween's completion) takes no heap. A larger or over-aligned callable is kept on the heap.
// Move-only; a moved-from InlineFunction is empty. Calling an empty one is a fault (it aborts).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class InlineFunction;

// Each stored type gets one constant Ops table. Pointing ops_ at that table is what remembers the
// erased type, and a null ops_ means empty, with nothing live in storage_.
template <class R, class... Args>
class InlineFunction<R(Args...)> {
public:
    static constexpr std::size_t kCapacity = 64;

    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The constraint keeps an InlineFunction argument out of this constructor, so a move reaches
    // the move constructor instead of wrapping one callable inside another.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                       std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Stored&> && !std::is_class_v<Stored>) {
            if (!static_cast<bool>(callable)) {
                return;  // a null function pointer: empty
            }
        } else if constexpr (std::is_same_v<Stored, std::function<R(Args...)>>) {
            // An empty std::function of the same signature becomes an empty InlineFunction, so
            // operator bool reports it; wrapped as it is, it would look callable and throw when
            // called.
            if (!callable) {
                return;
            }
        }
        if constexpr (kFitsInside<Stored>) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
            ops_ = &kInsideOps<Stored>;
        } else {
            *reinterpret_cast<Stored**>(storage_) = new Stored(std::forward<F>(callable));
            ops_ = &kOutsideOps<Stored>;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable in Reset and then find nothing
        // to take.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    // The call is const yet hands out mutable storage, so a mutable lambda can change its
    // captures, and the changes persist between calls.
    R operator()(Args... args) const {
        if (ops_ == nullptr) {
            std::abort();
        }
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        void (*move)(void* from, void* to);  // into uninitialised storage; leaves `from` destroyed
        void (*destroy)(void* storage);
    };

    // Moving an InlineFunction is noexcept, so a callable whose move may throw goes to the heap,
    // where only its pointer moves. A 64-byte callable can fit inside; a 72-byte one can't.
    template <class F>
    static constexpr bool kFitsInside =
        sizeof(F) <= kCapacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <class F>
    static constexpr Ops kInsideOps = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
        },
        [](void* from, void* to) {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* storage) { static_cast<F*>(storage)->~F(); },
    };
    template <class F>
    static constexpr Ops kOutsideOps = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(**static_cast<F**>(storage), std::forward<Args>(args)...);
        },
        [](void* from, void* to) { *static_cast<F**>(to) = *static_cast<F**>(from); },
        [](void* storage) { delete *static_cast<F**>(storage); },
    };

    // Expects this object to be empty, since move constructs straight into storage_. The source's
    // callable is gone after move, so other.ops_ must be cleared or other's destructor would
    // destroy it again.
    void TakeFrom(InlineFunction& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->move(other.storage_, storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }
    void Reset() noexcept {
        if (ops_ != nullptr) {
            const Ops* ops = ops_;
            // Cleared before destroy runs, so a captured object's destructor that reaches back
            // here sees an empty function and a nested Reset does nothing.
            ops_ = nullptr;
            ops->destroy(storage_);
        }
    }

    alignas(std::max_align_t) unsigned char storage_[kCapacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
