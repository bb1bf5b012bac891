// The bridge to the page side (platform/web/*.js, joined into dom.js):
// each call passes its numbers and texts on.
#include "platform/web/dom.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, ombrelix_dom_create, (void* native, int kind, int parent, const char* text, int left,
                                 int top, int width, int height, std::uint32_t color, int extra), {
  return OmbrelixDom.create(native, kind, parent, UTF8ToString(text), left, top, width, height,
                            color, extra);
});
EM_JS(void, ombrelix_dom_destroy, (int id), { OmbrelixDom.destroy(id); });
EM_JS(int, ombrelix_dom_system_color, (int index), { return OmbrelixDom.systemColor(index); });
EM_JS(void, ombrelix_dom_set_shown, (int id, int shown, int modal, int active), {
  OmbrelixDom.setShown(id, !!shown, !!modal, !!active);
});
EM_JS(void, ombrelix_dom_activate, (int id), { OmbrelixDom.activate(id); });
EM_JS(int, ombrelix_dom_is_active, (int id), { return OmbrelixDom.isActive(id) ? 1 : 0; });
EM_JS(void, ombrelix_dom_set_bounds, (int id, int left, int top, int width, int height), {
  OmbrelixDom.setBounds(id, left, top, width, height);
});
EM_JS(int, ombrelix_dom_frame_size, (int id), {
  var size = OmbrelixDom.frameSize(id);
  return (size[0] << 16) | size[1];
});
EM_JS(void, ombrelix_dom_set_text, (int id, const char* text), {
  OmbrelixDom.setText(id, UTF8ToString(text));
});
EM_JS(char*, ombrelix_dom_get_text, (int id), {
  var text = OmbrelixDom.getText(id);
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, ombrelix_dom_describe,
      (int id, int role, const char* name, const char* value, const char* description), {
  OmbrelixDom.describe(id, role, UTF8ToString(name), UTF8ToString(value),
                       UTF8ToString(description));
});
EM_JS(void, ombrelix_dom_grid,
      (int id, const char* header, const char* cells, int current, int month, int columnWidth,
       int rowHeight, int lineWidth), {
  OmbrelixDom.grid(id, UTF8ToString(header), UTF8ToString(cells), current, month, columnWidth,
                   rowHeight, lineWidth);
});
EM_JS(void, ombrelix_dom_label_for, (int label, int edit), { OmbrelixDom.labelFor(label, edit); });
EM_JS(void, ombrelix_dom_set_enabled, (int id, int enabled), {
  OmbrelixDom.setEnabled(id, !!enabled);
});
EM_JS(void, ombrelix_dom_set_hint, (int id, const char* hint), {
  OmbrelixDom.setHint(id, UTF8ToString(hint));
});
EM_JS(void, ombrelix_dom_set_max_length, (int id, int length), {
  OmbrelixDom.setMaxLength(id, length);
});
EM_JS(void, ombrelix_dom_set_read_only, (int id, int readOnly), {
  OmbrelixDom.setReadOnly(id, !!readOnly);
});
EM_JS(void, ombrelix_dom_get_selection, (int id, int* parts), {
  HEAP32.set(OmbrelixDom.selection(id), parts >> 2);
});
EM_JS(void, ombrelix_dom_set_selection, (int id, int anchor, int caret), {
  OmbrelixDom.setSelection(id, anchor, caret);
});
EM_JS(void, ombrelix_dom_style, (int id, const char* face, int height, int bold, int italic,
                                 std::uint32_t color, int align, int tabIndex, int readOnly), {
  OmbrelixDom.style(id, UTF8ToString(face), height, bold, italic, color, align, tabIndex,
                    readOnly);
});
EM_JS(void, ombrelix_dom_label_layout, (int id, int wrap, int transparent, std::uint32_t color), {
  OmbrelixDom.labelLayout(id, wrap, transparent, color);
});
EM_JS(void, ombrelix_dom_focus, (int id), { OmbrelixDom.focus(id); });
EM_JS(int, ombrelix_dom_has_focus, (int id), { return OmbrelixDom.hasFocus(id) ? 1 : 0; });
EM_JS(void, ombrelix_dom_select_all, (int id), { OmbrelixDom.select(id); });

EM_JS(int, ombrelix_dom_begin_paint, (int id), { return OmbrelixDom.beginPaint(id) ? 1 : 0; });
EM_JS(void, ombrelix_dom_fill_rect, (int l, int t, int r, int b, std::uint32_t color), {
  OmbrelixDom.fillRect(l, t, r, b, color);
});
EM_JS(void, ombrelix_dom_frame_rect, (int l, int t, int r, int b, std::uint32_t color), {
  OmbrelixDom.frameRect(l, t, r, b, color);
});
EM_JS(void, ombrelix_dom_line, (int x0, int y0, int x1, int y1, std::uint32_t color), {
  OmbrelixDom.line(x0, y0, x1, y1, color);
});
EM_JS(void, ombrelix_dom_polygon, (const int* points, int count, std::uint32_t color), {
  OmbrelixDom.polygon(points, count, color);
});
EM_JS(void, ombrelix_dom_focus_rect, (int l, int t, int r, int b), {
  OmbrelixDom.focusRect(l, t, r, b);
});
EM_JS(void, ombrelix_dom_text, (int l, int t, int r, int b, const char* text, const char* face,
                                int height, int bold, int italic, std::uint32_t color, int align,
                                int wrap, int vcenter, std::uint32_t background,
                                int transparent), {
  OmbrelixDom.text(l, t, r, b, UTF8ToString(text), UTF8ToString(face), height, bold, italic,
                   color, align, wrap, vcenter, background, transparent);
});
EM_JS(int, ombrelix_dom_measure, (const char* text, const char* face, int height, int bold,
                                  int italic, int maxWidth), {
  var size = OmbrelixDom.measure(UTF8ToString(text), UTF8ToString(face), height, bold, italic,
                                 maxWidth);
  return (size[0] << 16) | size[1];
});
EM_JS(void, ombrelix_dom_program_icon, (int l, int t, int r, int b), {
  OmbrelixDom.programIcon(l, t, r, b);
});
EM_JS(void, ombrelix_dom_set_icon, (const std::int32_t* pixels), { OmbrelixDom.setIcon(pixels); });

EM_JS(void, ombrelix_dom_open_menu, (int owner, const char* captions, const char* checks,
                                     const char* enabled, const char* unavailable, int x, int y), {
  var record = String.fromCharCode(30);
  var c = UTF8ToString(captions).split(record);
  var k = UTF8ToString(checks).split(record).map(function(s) {
    return s === "" ? null : s === '1';
  });
  var why = UTF8ToString(unavailable).split(record);
  var e = UTF8ToString(enabled).split(record).map(function(s, i) {
    return { on: s === '1', why: why[i] || "" };
  });
  OmbrelixDom.openMenu(owner, c, k, e, x, y);
});
EM_JS(void, ombrelix_dom_message_box, (const char* caption, const char* text), {
  OmbrelixDom.messageBox(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(int, ombrelix_dom_topmost_supported, (), {
  return OmbrelixDom.topmostSupported() ? 1 : 0;
});
EM_JS(void, ombrelix_dom_enter_topmost, (int id), { OmbrelixDom.enterTopmost(id); });
EM_JS(void, ombrelix_dom_leave_topmost, (int id), { OmbrelixDom.leaveTopmost(id); });
EM_JS(int, ombrelix_dom_is_topmost, (int id), { return OmbrelixDom.isTopmost(id) ? 1 : 0; });

EM_JS(void, ombrelix_dom_start_timer, (int id, int ms), { OmbrelixDom.startTimer(id, ms); });
EM_JS(void, ombrelix_dom_stop_timer, (int id), { OmbrelixDom.stopTimer(id); });
EM_JS(void, ombrelix_dom_capture, (int id), { OmbrelixDom.capture(id); });
EM_JS(void, ombrelix_dom_release, (int id), { OmbrelixDom.release(id); });
EM_JS(void, ombrelix_dom_post, (), { OmbrelixDom.post(); });
EM_JS(void, ombrelix_dom_after_start, (), {
  OmbrelixDom.afterPaint(function() {
    Module._ombrelix_web_started();
    OmbrelixDom.started();
  });
});
EM_JS(void, ombrelix_dom_beep, (), { OmbrelixDom.beep(); });
EM_JS(int, ombrelix_dom_file_exists, (const char* path), {
  return OmbrelixDom.fileExists(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, ombrelix_dom_open_document, (const char* path), {
  OmbrelixDom.openDocument(UTF8ToString(path));
});
EM_JS(void, ombrelix_dom_ended, (), { OmbrelixDom.ended(); });
EM_JS(int, ombrelix_dom_screen_width, (), { return OmbrelixDom.screenSize()[0]; });
EM_JS(int, ombrelix_dom_screen_height, (), { return OmbrelixDom.screenSize()[1]; });
EM_JS(void, ombrelix_dom_now, (int* parts), { HEAP32.set(OmbrelixDom.now(), parts >> 2); });
EM_JS(double, ombrelix_dom_ticks, (), { return performance.now(); });
EM_JS(void, ombrelix_dom_start, (const char* close, const char* language), {
  OmbrelixDom.start(UTF8ToString(close), UTF8ToString(language));
});
EM_JS(void, ombrelix_dom_set_title, (const char* title), {
  OmbrelixDom.setTitle(UTF8ToString(title));
});
// Start-up only: returns once the page has painted what is shown.
EM_JS(void, ombrelix_dom_wait_for_paint, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    OmbrelixDom.afterPaint(function() {
      // The start goes on to its end, which leaves the runtime live.
      try { wakeUp(); } catch (e) { if (e !== 'unwind') throw e; }
    });
  });
});
EM_JS(int, ombrelix_dom_anchor, (int id), {
  var at = OmbrelixDom.anchor(id);
  return (at[0] << 16) | (at[1] & 0xFFFF);
});
// clang-format on

// The calls above live in this object's JavaScript section, which the link
// takes only with an object it needs: the backend calls this at its start.
void ombrelix_dom_link() {}
