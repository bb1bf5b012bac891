// The numbers the program and its page side pass each other, each written
// once: the backend's files read them here as page::Group::Name, and the
// build writes them for the page as its first piece (page_numbers.cmake:
// var Group = { Name: value, ... }), so the two sides cannot drift.
//   Kind       the kinds of element; the page names each in lower case
//   Extra      flags of an element made: painted by the program; of a
//              window: the main one, borderless, with a close box
//   Role       what a screen reader is told an element is (AccessibleRole)
//   Align      a text's alignment (TAlignment)
//   GridKey    the month grid's keys (GridKey's first eight)
//   Held       the modifiers held with a grid key
//   DialogKey  the keys a window hears first (DialogKey)
//   Action     a screen reader's step of a value (AccessibleAction)
// Entries are GROUP(Name, X(Name, digits) ...), as page_numbers.cmake reads
// them.
#pragma once

#define OMBRELIX_PAGE_NUMBERS(GROUP, X)                                                    \
  GROUP(Kind, X(Form, 1) X(Edit, 2) X(Label, 3) X(Panel, 4) X(Button, 5) X(BitBtn, 6)      \
                  X(Calendar, 7) X(Spin, 8))                                               \
  GROUP(Extra, X(Painted, 1) X(MainWindow, 2) X(Borderless, 4) X(CloseBox, 8))             \
  GROUP(Role, X(Text, 1) X(PushButton, 2) X(SpinButton, 3) X(Table, 4))                    \
  GROUP(Align, X(Left, 0) X(Center, 1) X(Right, 2))                                        \
  GROUP(GridKey, X(Left, 0) X(Right, 1) X(Up, 2) X(Down, 3) X(Home, 4) X(End, 5)           \
                     X(PageUp, 6) X(PageDown, 7))                                          \
  GROUP(Held, X(Shift, 1) X(Ctrl, 2) X(AltOrMeta, 4))                                      \
  GROUP(DialogKey, X(Tab, 0) X(Enter, 1) X(Escape, 2))                                     \
  GROUP(Action, X(Increase, 0) X(Decrease, 1))

namespace ombrelix::page {

#define OMBRELIX_PAGE_GROUP(group, entries) \
  struct group {                            \
    entries                                 \
  };
#define OMBRELIX_PAGE_ENTRY(name, value) static constexpr int name = value;
OMBRELIX_PAGE_NUMBERS(OMBRELIX_PAGE_GROUP, OMBRELIX_PAGE_ENTRY)
#undef OMBRELIX_PAGE_GROUP
#undef OMBRELIX_PAGE_ENTRY

}  // namespace ombrelix::page
