// At start-up the MinGW run time applies the pseudo relocations the linker
// made for data imported from DLLs without a dllimport declaration
// (auto-import): libmingw32's pseudo-reloc.o, with the section lookup it
// needs, some 3 KB. This program is linked with auto-import disabled
// (app/win32.cmake), so the linker makes none, and a data import that
// would need one fails the link instead: there is nothing to apply.
extern "C" void _pei386_runtime_relocator() {}
