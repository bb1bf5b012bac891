// Optimised at link time, GCC gives the functions whose unwinding runs only
// destructors (no try, no noexcept) the C language's personality routine,
// __gcc_personality_v0, and the others C++'s: both then come into the
// program, with a set of frame records each. Their exception tables have
// the one format of the C++ ABI, and for a table of destructors alone the
// C++ routine does what the C one does (a destructor's landing pad in the
// cleanup phase, nothing in the search phase): the C name goes to it, and
// libgcc's unwind-c.o stays out of the link.
#include <unwind.h>

extern "C" {

_Unwind_Reason_Code __gxx_personality_v0(int version, _Unwind_Action actions,
                                         _Unwind_Exception_Class exceptionClass,
                                         _Unwind_Exception* exception,
                                         _Unwind_Context* context);

// Kept: the references to it appear only as the link optimises.
[[gnu::used]] _Unwind_Reason_Code __gcc_personality_v0(
    int version, _Unwind_Action actions, _Unwind_Exception_Class exceptionClass,
    _Unwind_Exception* exception, _Unwind_Context* context) {
  return __gxx_personality_v0(version, actions, exceptionClass, exception, context);
}

}  // extern "C"
