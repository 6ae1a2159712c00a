#pragma once
// Whether this build can start threads at all. The browser build has none (no -pthread: the
// page would have to be cross-origin isolated), and there std::async does not fail cleanly: the
// thread cannot start, and the unwinding waits for it forever. Work meant for a worker thread
// checks this first and stays on the main thread when it is false.
namespace mg {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace mg
