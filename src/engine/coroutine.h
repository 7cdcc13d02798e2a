#pragma once

// Emscripten's libc++ of Debian 12 ships coroutines only under std::experimental; its clang
// still finds them there, with a deprecation warning that says nothing about our code.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
