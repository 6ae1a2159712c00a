#pragma once
// The coroutine library types under their standard names. The browser build's C++ library
// (libc++ 13) has them only in <experimental/coroutine>; clang 14 finds them either way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
