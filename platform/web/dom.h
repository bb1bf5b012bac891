// The calls into the page's side of the backend (platform/web/*.js): every
// element of a window or control has an id there; the program's objects
// keep it.
#pragma once

#include <cstdint>

extern "C" {

// kind: page::Kind; extra: page::Extra's flags (page_numbers.h).
int ombrelix_dom_create(void* native, int kind, int parent, const char* text, int left, int top,
                        int width, int height, std::uint32_t color, int extra);
void ombrelix_dom_destroy(int id);
void ombrelix_dom_set_shown(int id, int shown, int modal, int active);
void ombrelix_dom_activate(int id);
int ombrelix_dom_is_active(int id);
void ombrelix_dom_set_bounds(int id, int left, int top, int width, int height);
// The window's outer size, frame and caption included: width << 16 | height.
int ombrelix_dom_frame_size(int id);
void ombrelix_dom_set_text(int id, const char* text);
char* ombrelix_dom_get_text(int id);  // malloc'd
// role: page::Role.
void ombrelix_dom_describe(int id, int role, const char* name, const char* value,
                           const char* description);
// The month grid's rows: header, 7 day abbreviations \x1E-separated;
// cells, 42 entries \x1E-separated, each "day\x1Fname" or empty; current:
// the selected cell's index; month: year * 12 + month, new cells when it
// changes; the cells' size and the lines between them.
void ombrelix_dom_grid(int id, const char* header, const char* cells, int current, int month,
                       int columnWidth, int rowHeight, int lineWidth);
void ombrelix_dom_label_for(int label, int edit);
void ombrelix_dom_set_enabled(int id, int enabled);
// The text shown while the pointer rests on the element.
void ombrelix_dom_set_hint(int id, const char* hint);
// A field's most characters, its read-only state, its selection: start,
// end and 1 where the caret is at the start, into PARTS[3].
void ombrelix_dom_set_max_length(int id, int length);
void ombrelix_dom_set_read_only(int id, int readOnly);
void ombrelix_dom_get_selection(int id, int* parts);
void ombrelix_dom_set_selection(int id, int anchor, int caret);
// align: page::Align.
void ombrelix_dom_style(int id, const char* face, int height, int bold, int italic,
                        std::uint32_t color, int align, int tabIndex, int readOnly);
void ombrelix_dom_label_layout(int id, int wrap, int transparent, std::uint32_t color);
void ombrelix_dom_focus(int id);
int ombrelix_dom_has_focus(int id);
void ombrelix_dom_select_all(int id);

int ombrelix_dom_begin_paint(int id);
void ombrelix_dom_fill_rect(int l, int t, int r, int b, std::uint32_t color);
void ombrelix_dom_frame_rect(int l, int t, int r, int b, std::uint32_t color);
void ombrelix_dom_line(int x0, int y0, int x1, int y1, std::uint32_t color);
void ombrelix_dom_polygon(const int* points, int count, std::uint32_t color);
void ombrelix_dom_focus_rect(int l, int t, int r, int b);
void ombrelix_dom_text(int l, int t, int r, int b, const char* text, const char* face, int height,
                       int bold, int italic, std::uint32_t color, int align, int wrap,
                       int vcenter, std::uint32_t background, int transparent);
// width << 16 | height
int ombrelix_dom_measure(const char* text, const char* face, int height, int bold, int italic,
                         int maxWidth);
void ombrelix_dom_program_icon(int l, int t, int r, int b);
void ombrelix_dom_set_icon(const std::int32_t* pixels);

// captions, checks, enabled and unavailable: \x1E-separated; checks "1",
// "0" or "" (not checkable); enabled "1" or "0"; unavailable: why an item
// cannot be chosen, or empty.
void ombrelix_dom_open_menu(int owner, const char* captions, const char* checks,
                            const char* enabled, const char* unavailable, int x, int y);
void ombrelix_dom_message_box(const char* caption, const char* text);
// A system colour of the page's table, as 0xRRGGBB.
int ombrelix_dom_system_color(int index);
int ombrelix_dom_topmost_supported();
void ombrelix_dom_enter_topmost(int id);
void ombrelix_dom_leave_topmost(int id);
int ombrelix_dom_is_topmost(int id);

void ombrelix_dom_start_timer(int id, int ms);
void ombrelix_dom_stop_timer(int id);
void ombrelix_dom_capture(int id);
void ombrelix_dom_release(int id);
void ombrelix_dom_post();
void ombrelix_dom_beep();
int ombrelix_dom_file_exists(const char* path);
void ombrelix_dom_open_document(const char* path);
void ombrelix_dom_ended();
int ombrelix_dom_screen_width();
int ombrelix_dom_screen_height();
// Year, month, day, hour, minute, second, millisecond into PARTS[7].
void ombrelix_dom_now(int* parts);
double ombrelix_dom_ticks();
void ombrelix_dom_start(const char* close, const char* language);
// The page's title, which the browser's tab shows.
void ombrelix_dom_set_title(const char* title);
void ombrelix_dom_wait_for_paint();
}
extern "C" int ombrelix_dom_anchor(int id);  // x << 16 | y
void ombrelix_dom_link();
