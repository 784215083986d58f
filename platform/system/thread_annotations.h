// Clang's thread-safety attributes under short names: which lock guards a
// member, which functions need it held or take it. Other compilers see
// nothing; a clang build with -Wthread-safety checks every use.
#pragma once

#if defined(__clang__)
#define QUILLO_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define QUILLO_THREAD_ATTRIBUTE(x)
#endif

#define QUILLO_CAPABILITY(name) QUILLO_THREAD_ATTRIBUTE(capability(name))
#define QUILLO_SCOPED_CAPABILITY QUILLO_THREAD_ATTRIBUTE(scoped_lockable)
#define QUILLO_GUARDED_BY(lock) QUILLO_THREAD_ATTRIBUTE(guarded_by(lock))
#define QUILLO_PT_GUARDED_BY(lock) QUILLO_THREAD_ATTRIBUTE(pt_guarded_by(lock))
#define QUILLO_REQUIRES(...) QUILLO_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define QUILLO_ACQUIRE(...) QUILLO_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define QUILLO_RELEASE(...) QUILLO_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define QUILLO_EXCLUDES(...) QUILLO_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define QUILLO_RETURN_CAPABILITY(lock) QUILLO_THREAD_ATTRIBUTE(lock_returned(lock))
#define QUILLO_ASSERT_CAPABILITY(lock) QUILLO_THREAD_ATTRIBUTE(assert_capability(lock))
#define QUILLO_NO_THREAD_SAFETY_ANALYSIS QUILLO_THREAD_ATTRIBUTE(no_thread_safety_analysis)
