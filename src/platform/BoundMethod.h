// BoundMethod: an (object, member function) pair that can be called and compared.
//
// Two BoundMethods are equal when they name the same object and the same member function, so one
// made afresh for the same pair finds the one stored earlier (removing an event handler, cancelling
// a timer). Making, copying and calling one never allocates. Calling one whose object is gone is
// undefined: whoever stores it must drop it when the object goes away.
#pragma once

#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

template <class... Args>
class BoundMethod {
public:
    BoundMethod() = default;

    template <class T, class Method>
    BoundMethod(T* object, Method method) : object_(object), call_(&Call<T, Method>) {
        static_assert(std::is_member_function_pointer_v<Method>);
        static_assert(sizeof(Method) <= sizeof(method_), "member pointer too large");
        std::memcpy(method_.data(), &method, sizeof(Method));
    }

    void operator()(Args... args) const { call_(object_, method_.data(), args...); }

    explicit operator bool() const { return call_ != nullptr; }
    const void* Object() const { return object_; }

    friend bool operator==(const BoundMethod& a, const BoundMethod& b) {
        return a.object_ == b.object_ && a.call_ == b.call_ && a.method_ == b.method_;
    }

private:
    using Thunk = void (*)(void*, const unsigned char*, Args...);

    template <class T, class Method>
    static void Call(void* object, const unsigned char* bytes, Args... args) {
        Method method;
        std::memcpy(&method, bytes, sizeof(Method));
        (static_cast<T*>(object)->*method)(args...);
    }

    void* object_ = nullptr;
    Thunk call_ = nullptr;
    // Zero-filled so that comparing the whole array compares only the member pointer.
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

}  // namespace engine
