// One spelling of the coroutine library for g++ (<coroutine>) and the web toolchain's clang 14.
#pragma once

#if __has_include(<coroutine>) && !defined(PIM_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace pim::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace pim::coro
#else
#include <experimental/coroutine>
namespace pim::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pim::coro
#endif
