#pragma once
// A typed callback of two words: the receiver as an untyped pointer and a stub, a plain
// function that casts the receiver back and calls one fixed member function on it. One stub is
// generated per member function, so a Closure is cheap to copy and store in a boost::any.

#include <string>
#include <type_traits>
#include <utility>

namespace KAV {

template <class Signature>
class Closure;

template <class... Args>
class Closure<void(Args...)> {
public:
    using Stub = void (*)(void* receiver, Args... args);

    Closure() = default;
    Closure(void* receiver, Stub stub) : m_receiver(receiver), m_stub(stub) {}

    // The closure that calls receiver->*Method; usage: Closure<void(int)>::Bind<&T::OnX>(this).
    template <auto Method, class Receiver>
    [[nodiscard]] static Closure Bind(Receiver* receiver)
    {
        return Closure(static_cast<void*>(receiver), &CallMember<Method, Receiver>);
    }

    [[nodiscard]] bool IsSet() const { return m_stub != nullptr; }
    [[nodiscard]] void* GetReceiver() const { return m_receiver; }
    [[nodiscard]] Stub GetStub() const { return m_stub; }

    // Arguments travel by value: every call gets its own copy. An unset closure does nothing.
    void Invoke(Args... args) const
    {
        if (m_stub)
            m_stub(m_receiver, std::move(args)...);
    }

    // The text form's call, named apart because text handlers are looked up separately.
    void
    InvokeText(std::string text) const requires std::is_same_v<void(Args...), void(std::string)>
    {
        Invoke(std::move(text));
    }

private:
    template <auto Method, class Receiver>
    static void CallMember(void* receiver, Args... args)
    {
        (static_cast<Receiver*>(receiver)->*Method)(std::move(args)...);
    }

    void* m_receiver = nullptr;
    Stub m_stub = nullptr;
};

} // namespace KAV
