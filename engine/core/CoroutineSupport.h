#pragma once
// C++20 coroutines. The C++ library of the browser build's compiler (Emscripten 3.1 with its
// libc++) still keeps them under std::experimental; the compiler finds them there. The two names
// the routines use are brought into std for it.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
