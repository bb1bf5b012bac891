# Where the bytes of Ombrelix.exe go: the input sections of its GNU ld link
# map (Ombrelix.map, in the build tree of app/), summed by where they
# come from, largest first. Debug sections and discarded ones are left out;
# what each origin takes in the file is a little more, by the alignment of
# the sections.
#
#   awk -f size_by_origin.awk Ombrelix.map

function origin(file) {
  if (file ~ /libstdc\+\+\.a|libsupc\+\+\.a/) return "libstdc++"
  if (file ~ /libgcc(_eh)?\.a/) return "libgcc (unwinder, helpers)"
  if (file ~ /lib(win)?pthread\.a/) return "winpthreads"
  if (file ~ /libombrelix_platform_win32\.a/) return "window layer (platform/win32)"
  if (file ~ /libombrelix_forms\.a/) return "forms"
  if (file ~ /libombrelix_core\.a/) return "core"
  if (file ~ /libombrelix_platform_portable\.a/) return "platform/portable"
  if (file ~ /libombrelix_locale\.a/) return "platform/locale"
  if (file ~ /Ombrelix\.dir/) return "app (with resources)"
  # Optimised at link time, our code is one object: the layers apart are in
  # the map of a tree configured with -DOMBRELIX_WHOLE_PROGRAM=OFF.
  if (file ~ /\.ltrans[0-9]*\.o$/) return "our code, optimised as one"
  if (file ~ /crt[0-9a-z]*\.o$|libmingw32\.a|libmingwex\.a|libmsvcrt\.a|libmoldname\.a/) return "C run time"
  if (file == "dll stuff") return "base relocations"
  return "import tables and other"
}

function hex(text,    value, i) {
  value = 0
  for (i = 3; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
  return value
}

# The file named from field `first` to the end of the line.
function fileFrom(first,    file, k) {
  file = $first
  for (k = first + 1; k <= NF; k++) file = file " " $k
  return file
}

function add(size, file) {
  if (size > 0) total[origin(file)] += size
}

/^Linker script and memory map/ { inMap = 1; next }
!inMap { next }

# An input section on one line: " .text  0xADDRESS  0xSIZE  file".
/^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ / {
  section = $1
  if (section !~ /^\.(debug|stab)/ && hex($2) != 0) add(hex($3), fileFrom(4))
  pending = ""
  next
}
# A long section name alone, its address and size on the next line.
/^ \.[^ ]+$/ { pending = $1; next }
pending != "" && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / {
  if (pending !~ /^\.(debug|stab)/ && hex($1) != 0) add(hex($2), fileFrom(3))
  pending = ""
  next
}
{ pending = "" }

END {
  n = 0
  for (name in total) {
    names[++n] = name
    sum += total[name]
  }
  for (i = 2; i <= n; i++) {  # a few names: insertion sort, largest first
    for (j = i; j > 1 && total[names[j]] > total[names[j - 1]]; j--) {
      t = names[j]; names[j] = names[j - 1]; names[j - 1] = t
    }
  }
  for (i = 1; i <= n; i++) printf "  %-32s %9s\n", names[i], grouped(total[names[i]])
  printf "  %-32s %9s\n", "all input sections", grouped(sum)
}

function grouped(value,    text, out) {
  text = sprintf("%d", value)
  out = ""
  while (length(text) > 3) {
    out = "," substr(text, length(text) - 2) out
    text = substr(text, 1, length(text) - 3)
  }
  return text out
}
