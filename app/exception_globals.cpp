// The C++ run time keeps, per thread, the exceptions being handled and the
// count of those thrown and not yet caught; for that, libstdc++'s
// eh_globals.o brings the emulated thread-local storage of the MinGW build
// (emutls), some 2 KB of the program. Every exception of this program is
// thrown and caught on its one thread (the window thread; a screen
// reader's calls come to its apartment), so one record serves; defined
// here, the library's stays out of the link. The record's layout is the
// C++ ABI's __cxa_eh_globals: the innermost caught exception, then the
// uncaught count.
namespace {

struct ExceptionGlobals {
  void* caughtExceptions;
  unsigned int uncaughtExceptions;
};

ExceptionGlobals globals;

}  // namespace

extern "C" {

void* __cxa_get_globals_fast() noexcept {
  return &globals;
}

void* __cxa_get_globals() noexcept {
  return &globals;
}

}  // extern "C"
