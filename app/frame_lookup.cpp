// To unwind a frame, libgcc's unwinder asks _Unwind_Find_FDE for the frame
// record (FDE) that covers a code address. libgcc's unwind-dw2-fde.o keeps
// a list of every image registered with it and, on the first throw, sorts
// the records of each into a table it searches under a lock: 10 KB of the
// program. This program registers one image, its own (crtbegin.o does, at
// start-up), and throws seldom, on its one thread: a walk over that
// image's records serves. Defined here, the library's stay out of the link.
//
// The records are those of the image's .eh_frame, ended by a zero length:
// each a length word, then 0 for a CIE (common information: the pointer
// encoding of its FDEs, its "R" augmentation) or, for an FDE, the distance
// back to its CIE, then the start and length of the code it covers.
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Byte = unsigned char;

const Byte* frames;    // the image's .eh_frame, as crtbegin.o registered it
const void* frameObject;

// The DW_EH_PE_* encodings an i686 image's records use: absptr, (s|u)data2,
// (s|u)data4, plain or pc-relative. Any other means a record this lookup
// cannot read, and unwinding cannot go on.
std::uintptr_t ReadEncoded(Byte encoding, const Byte*& p) {
  const Byte* const at = p;
  std::uintptr_t value;
  switch (encoding & 0x0f) {
    case 0x00:  // absptr
    case 0x03:  // udata4
    case 0x0b: {  // sdata4
      std::uint32_t word;
      std::memcpy(&word, p, 4);
      value = word;
      p += 4;
      break;
    }
    case 0x02: {  // udata2
      std::uint16_t half;
      std::memcpy(&half, p, 2);
      value = half;
      p += 2;
      break;
    }
    case 0x0a: {  // sdata2
      std::int16_t half;
      std::memcpy(&half, p, 2);
      value = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(half));
      p += 2;
      break;
    }
    default:
      std::abort();
  }
  switch (encoding & 0x70) {
    case 0x00:
      break;
    case 0x10:  // pcrel
      value += reinterpret_cast<std::uintptr_t>(at);
      break;
    default:
      std::abort();
  }
  return value;
}

const Byte* SkipLeb128(const Byte* p) {
  while (*p++ & 0x80) {
  }
  return p;
}

// The encoding of the code addresses in the FDEs of a CIE.
Byte FdeEncoding(const Byte* cie) {
  const Byte version = cie[8];
  const char* augmentation = reinterpret_cast<const char*>(cie + 9);
  const Byte* p = cie + 9 + std::strlen(augmentation) + 1;
  if (version >= 4) {
    if (p[0] != sizeof(void*) || p[1] != 0) std::abort();
    p += 2;  // address and segment selector sizes
  }
  if (augmentation[0] != 'z') return 0x00;
  p = SkipLeb128(p);  // code alignment
  p = SkipLeb128(p);  // data alignment
  p = version == 1 ? p + 1 : SkipLeb128(p);  // return address column
  p = SkipLeb128(p);  // augmentation data length
  for (const char* a = augmentation + 1;; ++a) {
    switch (*a) {
      case 'R':
        return *p;
      case 'P': {
        const Byte encoding = *p++ & 0x7f;  // the personality, not followed
        ReadEncoded(encoding, p);
        break;
      }
      case 'L':
      case 'B':
        ++p;
        break;
      case 'S':
        break;
      default:
        return 0x00;
    }
  }
}

// What the unwinder learns with the FDE: the bases of text- and
// data-relative encodings (none here) and the start of the function.
struct EhBases {
  void* tbase;
  void* dbase;
  void* func;
};

}  // namespace

extern "C" {

void __register_frame_info(const void* begin, void* object) {
  std::uint32_t length;
  std::memcpy(&length, begin, 4);
  if (length == 0) return;  // an image without records
  frames = static_cast<const Byte*>(begin);
  frameObject = object;
}

void* __deregister_frame_info(const void* begin) {
  if (begin != frames) return nullptr;
  frames = nullptr;
  return const_cast<void*>(frameObject);
}

const void* _Unwind_Find_FDE(void* pc, EhBases* bases) {
  const Byte* cachedCie = nullptr;
  Byte encoding = 0;
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(pc);
  for (const Byte* record = frames; record != nullptr;) {
    std::uint32_t length, id;
    std::memcpy(&length, record, 4);
    if (length == 0) break;
    if (length == 0xffffffff) std::abort();  // 64-bit records: not in this image
    std::memcpy(&id, record + 4, 4);
    if (id != 0) {
      const Byte* cie = record + 4 - id;
      if (cie != cachedCie) {
        encoding = FdeEncoding(cie);
        cachedCie = cie;
      }
      const Byte* p = record + 8;
      const std::uintptr_t begin = ReadEncoded(encoding, p);
      const std::uintptr_t range = ReadEncoded(encoding & 0x0f, p);
      // A zero start is the record of code the link dropped.
      if (begin != 0 && address - begin < range) {
        bases->tbase = nullptr;
        bases->dbase = nullptr;
        bases->func = reinterpret_cast<void*>(begin);
        return record;
      }
    }
    record += 4 + length;
  }
  return nullptr;
}

}  // extern "C"
