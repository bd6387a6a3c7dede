// What one toolchain's standard library lacks, filled in one place: stop tokens, jthread, fixed to_chars.
//
// The WebAssembly build's library (emscripten's libc++) has no <stop_token> and no floating-point to_chars,
// and its programs have one thread. There a stop source is a shared flag and a jthread does its work at once
// on the thread that makes it, so RunInParallel's jobs all run, in their order, on the caller. Every other
// build takes the standard's own.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>
#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#include <thread>
#else
#include <memory>
#include <utility>

namespace std {

class stop_token {
  public:
    stop_token() = default;
    bool stop_requested() const noexcept { return Flag && *Flag; }
    bool stop_possible() const noexcept { return Flag != nullptr; }

  private:
    friend class stop_source;
    explicit stop_token(shared_ptr<bool> F) : Flag(std::move(F)) {}
    shared_ptr<bool> Flag;
};

class stop_source {
  public:
    stop_source() : Flag(make_shared<bool>(false)) {}
    bool request_stop() noexcept {
        const bool was = *Flag;
        *Flag = true;
        return !was;
    }
    bool stop_requested() const noexcept { return *Flag; }
    stop_token get_token() const noexcept { return stop_token(Flag); }

  private:
    shared_ptr<bool> Flag;
};

class jthread {
  public:
    template <class F, class... A> explicit jthread(F&& Work, A&&... Args) {
        std::forward<F>(Work)(std::forward<A>(Args)...);
    }
};

} // namespace std
#endif

namespace mvs {

// Value with Digits digits after the point, rounded as printf rounds it; empty where it does not fit.
inline std::string FixedText(double Value, int Digits) {
    char text[64];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, Digits);
    return ec == std::errc() ? std::string(text, end) : std::string();
#else
    const int length = std::snprintf(text, sizeof text, "%.*f", Digits, Value);
    return length > 0 && length < static_cast<int>(sizeof text)
               ? std::string(text, static_cast<size_t>(length))
               : std::string();
#endif
}

} // namespace mvs
